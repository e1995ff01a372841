// The add-on's side of the host function table.
#include "platform/host/AddOnInterface.h"

// Turns the add-on's ACAPI calls into calls through function pointers held in one shared table.
// Each wrapper fetches its own entry, passes the arguments on and returns the entry's answer
// unchanged, so the table is the only state kept here. An entry has to be filled before the first
// call that needs it.
HostFunctionTable& HostFunctions()
{
    // Built on the first call, with each entry null through its member initialiser, so a wrapper
    // that runs before the table is filled finds null rather than garbage.
    static HostFunctionTable table;
    return table;
}

GSErrCode ACAPI_Interface(uint32_t code, void* par1, void* par2)
{
    // Read once into a local, so the null test and the call use the same pointer.
    auto* function = HostFunctions().interfaceCall;
    return function ? function(code, par1, par2) : APIERR_MISSINGFUNC;
}

GSErrCode ACAPI_LibPart_GetSection(int32_t libInd, const API_LibPartSection* section, GSHandle* data)
{
    auto* function = HostFunctions().libPartGetSection;
    // With the entry unset, data is not written, so the caller must look at the returned code
    // before using or freeing the handle.
    return function ? function(libInd, section, data) : APIERR_MISSINGFUNC;
}

GSErrCode ACAPI_LibPart_Search(const std::string& name, int32_t* libInd)
{
    auto* function = HostFunctions().libPartSearch;
    // The entry gets the address of the caller's own string, which may be a temporary that ends
    // with the calling statement.
    return function ? function(&name, libInd) : APIERR_MISSINGFUNC;
}

GSErrCode ACAPI_Register_Menu(int16_t menuStrResID, int16_t promptStrResID, int32_t menuPosCode, int32_t menuFlags)
{
    auto* function = HostFunctions().registerMenu;
    return function ? function(menuStrResID, promptStrResID, menuPosCode, menuFlags) : APIERR_MISSINGFUNC;
}

GSErrCode ACAPI_Install_MenuHandler(int16_t menuStrResID, APIMenuCommandProc handler)
{
    auto* function = HostFunctions().installMenuHandler;
    return function ? function(menuStrResID, handler) : APIERR_MISSINGFUNC;
}

GSErrCode ACAPI_RegisterSettingsPanel(int32_t refCon, const ElemTypeArgument& type, int16_t iconId, int32_t titleStrId,
                                      int32_t pageId, int32_t growType, bool visibleByDefault)
{
    auto* function = HostFunctions().registerSettingsPanel;
    return function ? function(refCon, &type, iconId, titleStrId, pageId, growType, visibleByDefault)
                    : APIERR_MISSINGFUNC;
}

GSErrCode ACAPI_RegisterInfoBoxPanel(int32_t refCon, const ElemTypeArgument& type, int32_t titleStrId, int32_t pageId,
                                     bool visibleByDefault)
{
    auto* function = HostFunctions().registerInfoBoxPanel;
    return function ? function(refCon, &type, titleStrId, pageId, visibleByDefault) : APIERR_MISSINGFUNC;
}

GSErrCode ACAPI_Register_SupportedElemType(const ElemTypeArgument& type)
{
    auto* function = HostFunctions().registerSupportedElemType;
    return function ? function(&type) : APIERR_MISSINGFUNC;
}

GSErrCode ACAPI_RegisterModelessWindow(int32_t referenceID, uint32_t flags, const std::string& guidText)
{
    auto* function = HostFunctions().registerModelessWindow;
    return function ? function(referenceID, flags, &guidText) : APIERR_MISSINGFUNC;
}

GSErrCode ACAPI_UnregisterModelessWindow(int32_t referenceID)
{
    auto* function = HostFunctions().unregisterModelessWindow;
    return function ? function(referenceID) : APIERR_MISSINGFUNC;
}

GSErrCode ACAPI_WriteReport(const std::string& text, bool show)
{
    auto* function = HostFunctions().writeReport;
    return function ? function(&text, show) : APIERR_MISSINGFUNC;
}
