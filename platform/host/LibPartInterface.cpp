// The add-on's side of the library-part building part of the host function table.
#include "platform/host/LibPartInterface.h"

namespace {

// Forwards library-part requests to the libPart section of the host's function table. The table is
// looked up again on each call, a null section or entry answers APIERR_MISSINGFUNC, and otherwise
// the host's result comes back unchanged. A build runs from create through its sections to save,
// and the host keeps the state between these calls, so their order matters.
template <typename Function, typename... Args>
GSErrCode Call(Function HostLibPartFunctions::*member, Args... args)
{
    const HostLibPartFunctions* functions = HostFunctions().libPart;
    if (!functions || !(functions->*member)) return APIERR_MISSINGFUNC;
    return (functions->*member)(args...);
}

}  // namespace

GSErrCode ACAPI_LibPart_Search(API_LibPart* part, bool warnings, bool noMissing)
{
    return Call(&HostLibPartFunctions::search, part, warnings, noMissing);
}
GSErrCode ACAPI_LibPart_Create(const API_LibPart* part) { return Call(&HostLibPartFunctions::create, part); }
GSErrCode ACAPI_LibPart_NewSection(const API_LibPartSectionHeader* header)
{
    return Call(&HostLibPartFunctions::sectionBegin, header);
}
GSErrCode ACAPI_LibPart_WriteSection(int32_t size, const char* data)
{
    return Call(&HostLibPartFunctions::sectionWrite, size, data);
}
GSErrCode ACAPI_LibPart_EndSection() { return Call(&HostLibPartFunctions::sectionEnd); }
// Delivers a section in one call, where NewSection, WriteSection and EndSection take several.
GSErrCode ACAPI_LibPart_AddSectionHandle(const API_LibPartSectionHeader* header, GSConstHandle data, const char* text)
{
    return Call(&HostLibPartFunctions::addSection, header, data, text);
}
// With a missing entry the section pointer is not written, so set the handle to null beforehand if
// it is freed without checking the result.
GSErrCode ACAPI_LibPart_GetSect_ParamDef(const API_LibPart* part, GSConstHandle records, double a, double b,
                                         GSHandle* section)
{
    return Call(&HostLibPartFunctions::buildParamSection, part, records, a, b, section);
}
GSErrCode ACAPI_LibPart_SetDetails_ParamDef(const API_LibPart* part, GSConstHandle section,
                                            const API_LibPartDetails* details)
{
    return Call(&HostLibPartFunctions::setParamDetails, part, section, details);
}
GSErrCode ACAPI_LibPart_SetUpSect_2DDrawHdl() { return Call(&HostLibPartFunctions::setUp2DDrawing); }
// Overloaded on the argument list: this one serves drawing elements through libPart, while the
// API_Element and memo form goes to the model section.
GSErrCode ACAPI_Element_GetDefaults(API_ElementRecord* element)
{
    return Call(&HostLibPartFunctions::elementDefaults, element);
}
GSErrCode ACAPI_Element_Create(API_ElementRecord* element)
{
    // The host only reads the record here, whereas elementDefaults fills it in.
    return Call(&HostLibPartFunctions::elementCreate, static_cast<const API_ElementRecord*>(element));
}
GSErrCode ACAPI_LibPart_GetSect_2DDrawHdl(GSHandle* drawing)
{
    return Call(&HostLibPartFunctions::get2DDrawing, drawing);
}
GSErrCode ACAPI_LibPart_Save(API_LibPart* part) { return Call(&HostLibPartFunctions::save, part); }
