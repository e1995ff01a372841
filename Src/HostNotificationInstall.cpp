// Registration of the host notification handlers at start and their removal at stop.
#include "Src/HostNotifications.h"
#include "Src/HostVersion.h"
#include "platform/host/HostNotifications.h"

namespace {

// The two further notifications are only caught, never acted on.
GSErrCode IgnoreNotification() { return NoError; }

}  // namespace

GSErrCode InstallHostNotifications(bool install)
{
    ACAPI_Notify_CatchObjectContext(plugin::ObjectElemType(), install ? &OnObjectContextSet : nullptr,
                                    install ? &OnObjectContextClear : nullptr);
    ACAPI_Notify_CatchProjectEvent(0xFFFFFFFFu, install ? &OnProjectEvent : nullptr);
    ACAPI_Notify_CatchSelectionChange(install ? &OnSelectionChanged : nullptr);
    ACAPI_Notify_CatchDefaultsChange(0, install ? &IgnoreNotification : nullptr);
    return ACAPI_Notify_CatchAttributeChange(install ? &IgnoreNotification : nullptr);
}
