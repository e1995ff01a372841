// The add-on's side of the model part of the host function table.
#include "platform/host/ModelInterface.h"

namespace {

// Forwards selection, element, 3D, attribute and library-part requests to the model section of the
// host's function table, and turns a GUID into text. The wrappers below go through this template,
// which answers APIERR_MISSINGFUNC for a null section or entry and otherwise returns the host's
// result. Arguments are taken by value, so wrappers that receive a reference pass its address, and
// outputs stay unwritten when the entry is missing.
template <typename Function, typename... Args>
GSErrCode Call(Function HostModelFunctions::*member, Args... args)
{
    const HostModelFunctions* model = HostFunctions().model;
    if (!model || !(model->*member)) return APIERR_MISSINGFUNC;
    return (model->*member)(args...);
}

}  // namespace

GSErrCode ACAPI_Selection_Get(API_SelectionInfo* info, std::vector<API_Guid>* selection, bool onlyEditable,
                              bool ignorePartial, int32_t further)
{
    return Call(&HostModelFunctions::selectionGet, info, selection, onlyEditable, ignorePartial, further);
}
GSErrCode ACAPI_Element_Get(API_Element* element) { return Call(&HostModelFunctions::elementGet, element); }
GSErrCode ACAPI_Element_GetMemo(const API_Guid& guid, API_ElementMemo* memo, uint64_t mask)
{
    return Call(&HostModelFunctions::elementGetMemo, &guid, memo, mask);
}
GSErrCode ACAPI_Element_GetTypeName(const API_Element& element, GS::UniString* name)
{
    return Call(&HostModelFunctions::elementTypeName, &element, name);
}
GSErrCode ACAPI_Element_Get3DInfo(const API_Elem_Head& head, API_ElemInfo3D* info)
{
    return Call(&HostModelFunctions::elementGet3DInfo, &head, info);
}
// The record carries the request in and the answer out. Query a body before its polygons, edges or
// vertices, because their indexes count within the body queried last.
GSErrCode ACAPI_3D_GetComponent(API_Component3D* component)
{
    return Call(&HostModelFunctions::get3DComponent, component);
}
GSErrCode ACAPI_3D_DecomposePgon(int32_t ipgon, GSHandle* cpoly)
{
    return Call(&HostModelFunctions::decomposePgon, ipgon, cpoly);
}
GSErrCode ACAPI_3D_GetTextureCoord(const API_TexCoordPars& pars, API_UVCoord* uv)
{
    return Call(&HostModelFunctions::textureCoord, &pars, uv);
}
GSErrCode ACAPI_Attribute_Get(API_AttributeRecord* attribute)
{
    return Call(&HostModelFunctions::attributeGet, attribute);
}
GSErrCode ACAPI_Attribute_GetNum(int16_t typeID, int32_t* count)
{
    return Call(&HostModelFunctions::attributeGetNum, typeID, count);
}
GSErrCode ACAPI_Attribute_Search(API_Attr_Head* head) { return Call(&HostModelFunctions::attributeSearch, head); }
GSErrCode ACAPI_Attribute_Create(API_AttributeRecord* attribute)
{
    return Call(&HostModelFunctions::attributeCreate, attribute);
}
GSErrCode ACAPI_Attribute_Modify(API_AttributeRecord* attribute)
{
    return Call(&HostModelFunctions::attributeModify, attribute);
}
GSErrCode ACAPI_LibPart_Get(API_LibPart* part) { return Call(&HostModelFunctions::libPartGet, part); }
GSErrCode ACAPI_LibPart_SearchRecord(API_LibPart* part) { return Call(&HostModelFunctions::libPartSearch, part); }
GSErrCode ACAPI_LibPart_Register(API_LibPart* part) { return Call(&HostModelFunctions::libPartRegister, part); }
GSErrCode ACAPI_LibPart_AddSection(const API_LibPartSection& section, GSConstHandle data)
{
    return Call(&HostModelFunctions::libPartAddSection, &section, data);
}
GSErrCode ACAPI_LibPart_GetParams(int32_t libInd, double* a, double* b, int32_t* count, GSHandle* params)
{
    return Call(&HostModelFunctions::libPartGetParams, libInd, a, b, count, params);
}
// If the entry is missing nothing is released, and the memo still owns its handles.
GSErrCode ACAPI_DisposeElemMemoHdls(API_ElementMemo* memo) { return Call(&HostModelFunctions::disposeMemo, memo); }

// The mask comes before the memo here but after it in ACAPI_Element_ChangeDefaults; the differing
// pointer types let the compiler catch a swap.
GSErrCode ACAPI_Element_Change(API_Element* element, const API_Element* mask, const API_ElementMemo* memo,
                               uint64_t memoMask, bool withDelete)
{
    return Call(&HostModelFunctions::elementChange, element, mask, memo, memoMask, withDelete);
}
GSErrCode ACAPI_Element_ChangeDefaults(API_Element* element, API_ElementMemo* memo, const API_Element* mask)
{
    return Call(&HostModelFunctions::elementChangeDefaults, element, memo, mask);
}

// Writes the 16 bytes in stored order, without swapping any group, as 32 uppercase hex digits and
// 4 dashes, 36 characters in all.
std::string APIGuidToText(const API_Guid& guid)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string text;
    for (size_t i = 0; i < guid.bytes.size(); ++i) {
        // A dash goes before bytes 4, 6, 8 and 10, which gives groups of 8, 4, 4, 4 and 12 digits.
        if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
        // The high half comes first: byte 0x3F gives index 3 and then 15, so "3F". The bytes are
        // unsigned, which keeps both indexes within 0 to 15.
        text += digits[guid.bytes[i] >> 4];
        text += digits[guid.bytes[i] & 15];
    }
    return text;
}
