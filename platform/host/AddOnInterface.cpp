// The add-on's side of the host function table.
#include "platform/host/AddOnInterface.h"

HostFunctionTable& HostFunctions()
{
    static HostFunctionTable table;
    return table;
}

GSErrCode ACAPI_Interface(uint32_t code, void* par1, void* par2)
{
    auto* function = HostFunctions().interfaceCall;
    return function ? function(code, par1, par2) : APIERR_MISSINGFUNC;
}

GSErrCode ACAPI_LibPart_GetSection(int32_t libInd, const API_LibPartSection* section, GSHandle* data)
{
    auto* function = HostFunctions().libPartGetSection;
    return function ? function(libInd, section, data) : APIERR_MISSINGFUNC;
}

GSErrCode ACAPI_LibPart_Search(const std::string& name, int32_t* libInd)
{
    auto* function = HostFunctions().libPartSearch;
    return function ? function(&name, libInd) : APIERR_MISSINGFUNC;
}

int16_t DGAlert(int16_t kind, const std::string& title, const std::string& largeText, const std::string& smallText,
                const std::string& button1, const std::string& button2, const std::string& button3)
{
    auto* function = HostFunctions().alert;
    return function ? function(kind, title, largeText, smallText, button1, button2, button3) : 0;
}
