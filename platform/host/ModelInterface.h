// The host's interface to the project: selection, elements and their memos, the 3D
// model, attributes, library parts and libraries. Like the rest of the add-on interface
// these calls go through the host's function table (its `model` part); a function the
// host left unset answers APIERR_MISSINGFUNC and does nothing.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/host/AddOnInterface.h"
#include "platform/host/HostRecords.h"

struct HostModelFunctions {
    GSErrCode (*selectionGet)(API_SelectionInfo* info, std::vector<API_Guid>* selection, bool onlyEditable,
                              bool ignorePartial, int32_t further) = nullptr;
    GSErrCode (*elementGet)(API_Element* element) = nullptr;
    GSErrCode (*elementGetMemo)(const API_Guid* guid, API_ElementMemo* memo, uint64_t mask) = nullptr;
    GSErrCode (*elementTypeName)(const API_Element* element, GS::UniString* name) = nullptr;
    GSErrCode (*elementGet3DInfo)(const API_Elem_Head* head, API_ElemInfo3D* info) = nullptr;
    GSErrCode (*get3DComponent)(API_Component3D* component) = nullptr;
    // A handle of int32: -(sub-polygon count), then per sub-polygon -(vertex count) and
    // its vertex numbers. The caller frees it.
    GSErrCode (*decomposePgon)(int32_t ipgon, GSHandle* cpoly) = nullptr;
    GSErrCode (*textureCoord)(const API_TexCoordPars* pars, API_UVCoord* uv) = nullptr;
    GSErrCode (*attributeGet)(API_AttributeRecord* attribute) = nullptr;
    GSErrCode (*attributeGetNum)(int16_t typeID, int32_t* count) = nullptr;
    GSErrCode (*attributeSearch)(API_Attr_Head* head) = nullptr;
    GSErrCode (*attributeCreate)(API_AttributeRecord* attribute) = nullptr;
    GSErrCode (*attributeModify)(API_AttributeRecord* attribute) = nullptr;
    GSErrCode (*libPartGet)(API_LibPart* part) = nullptr;
    GSErrCode (*libPartSearch)(API_LibPart* part) = nullptr;
    GSErrCode (*libPartRegister)(API_LibPart* part) = nullptr;
    // The part being built gets a section holding the handle's bytes.
    GSErrCode (*libPartAddSection)(const API_LibPartSection* section, GSConstHandle data) = nullptr;
    // A handle of API_AddParType records, which the caller frees, and its count.
    GSErrCode (*libPartGetParams)(int32_t libInd, double* a, double* b, int32_t* count, GSHandle* params) = nullptr;
    GSErrCode (*disposeMemo)(API_ElementMemo* memo) = nullptr;
    // The element of the record's GUID changed: with APIMemoMask_AddParsOnly its parameter
    // list becomes the memo's.
    GSErrCode (*elementChange)(API_Element* element, const API_Element* mask, const API_ElementMemo* memo,
                               uint64_t memoMask, bool withDelete) = nullptr;
    // The tool's default for new elements: the masked fields of the record and the memo's list.
    GSErrCode (*elementChangeDefaults)(API_Element* element, API_ElementMemo* memo, const API_Element* mask) = nullptr;
    // The commands of ModelCommands.h.
    GSErrCode (*elementGetDefaults)(API_Element* element, API_ElementMemo* memo) = nullptr;
    GSErrCode (*elementGetList)(int32_t typeID, std::vector<API_Guid>* list) = nullptr;
    GSErrCode (*callUndoableCommand)(const GS::UniString* title, const std::function<GSErrCode()>* command) = nullptr;
};

// 'GSTO' storeys (par1 API_StoryInfo*), 'GLIB' (par1 std::vector<API_LibraryInfo>*, par2
// int32_t* embedded library index) and 'SLIB' (par1 const std::vector<API_LibraryInfo>*)
// go through ACAPI_Interface.
constexpr uint32_t APIEnv_GetStorySettingsID = HostCode("GSTO");
constexpr uint32_t APIEnv_GetLibrariesID = HostCode("GLIB");
constexpr uint32_t APIEnv_SetLibrariesID = HostCode("SLIB");
constexpr uint32_t APIAny_OpenParametersID = HostCode("OPAR");
constexpr uint32_t APIAny_GetActParametersID = HostCode("GPAR");
constexpr uint32_t APIAny_ChangeAParameterID = HostCode("CHGP");
constexpr uint32_t APIAny_CloseParametersID = HostCode("CPAR");

GSErrCode ACAPI_Selection_Get(API_SelectionInfo* info, std::vector<API_Guid>* selection, bool onlyEditable,
                              bool ignorePartial, int32_t further);
GSErrCode ACAPI_Element_Get(API_Element* element);
GSErrCode ACAPI_Element_GetMemo(const API_Guid& guid, API_ElementMemo* memo, uint64_t mask);
GSErrCode ACAPI_Element_GetTypeName(const API_Element& element, GS::UniString* name);
GSErrCode ACAPI_Element_Get3DInfo(const API_Elem_Head& head, API_ElemInfo3D* info);
GSErrCode ACAPI_3D_GetComponent(API_Component3D* component);
GSErrCode ACAPI_3D_DecomposePgon(int32_t ipgon, GSHandle* cpoly);
GSErrCode ACAPI_3D_GetTextureCoord(const API_TexCoordPars& pars, API_UVCoord* uv);
GSErrCode ACAPI_Attribute_Get(API_AttributeRecord* attribute);
GSErrCode ACAPI_Attribute_GetNum(int16_t typeID, int32_t* count);
GSErrCode ACAPI_Attribute_Search(API_Attr_Head* head);
GSErrCode ACAPI_Attribute_Create(API_AttributeRecord* attribute);
GSErrCode ACAPI_Attribute_Modify(API_AttributeRecord* attribute);
GSErrCode ACAPI_LibPart_Get(API_LibPart* part);
GSErrCode ACAPI_LibPart_SearchRecord(API_LibPart* part);
GSErrCode ACAPI_LibPart_Register(API_LibPart* part);
GSErrCode ACAPI_LibPart_AddSection(const API_LibPartSection& section, GSConstHandle data);
GSErrCode ACAPI_LibPart_GetParams(int32_t libInd, double* a, double* b, int32_t* count, GSHandle* params);
GSErrCode ACAPI_DisposeElemMemoHdls(API_ElementMemo* memo);
GSErrCode ACAPI_Element_Change(API_Element* element, const API_Element* mask, const API_ElementMemo* memo,
                               uint64_t memoMask, bool withDelete);
GSErrCode ACAPI_Element_ChangeDefaults(API_Element* element, API_ElementMemo* memo, const API_Element* mask);

// The upper-case 8-4-4-4-12 text of a GUID, as GS::Guid::ToUniString gives it.
std::string APIGuidToText(const API_Guid& guid);
