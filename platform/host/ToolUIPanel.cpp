// The panel handler installation through the host's function table.
#include "platform/host/ToolUIPanel.h"

#include "platform/host/AddOnInterface.h"

GSErrCode ACAPI_Install_PanelHandler(int32_t refCon, APIPanelCreateProc createProc, APIPanelDestroyProc destroyProc)
{
    auto* function = HostFunctions().installPanelHandler;
    return function ? function(refCon, createProc, destroyProc) : APIERR_MISSINGFUNC;
}
