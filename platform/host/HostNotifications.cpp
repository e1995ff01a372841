// The stand-in host's notification record. UI thread only, as in the host.
#include "platform/host/HostNotifications.h"

namespace host {

// Holds the installed handlers in one process-wide record, created with null handlers on first
// use. The ACAPI_Notify_Catch functions write into it and answer NoError; a new handler replaces
// the previous one of its kind, so handlers do not stack.
NotificationRecord& HostNotifications()
{
    static NotificationRecord record;
    return record;
}

}  // namespace host

GSErrCode ACAPI_Notify_CatchObjectContext(const ElemTypeArgument& type, APIObjectContextSetHandler set,
                                          APIObjectContextClearHandler clear)
{
    host::NotificationRecord& record = host::HostNotifications();
    // An attached record takes precedence over the argument's own ids. The ids are stored even
    // when both handlers are null, so test the handlers to learn whether a hook is installed.
    record.objectTypeID = type.record ? type.record->typeID : type.typeID;
    record.objectVariationID = type.record ? type.record->variationID : type.variationID;
    record.objectSet = set;
    record.objectClear = clear;
    return NoError;
}

GSErrCode ACAPI_Notify_CatchProjectEvent(uint32_t eventMask, APIProjectEventHandler handler)
{
    // Removing the handler also clears the mask, whatever mask was passed.
    host::HostNotifications().projectEventMask = handler ? eventMask : 0;
    host::HostNotifications().projectEvent = handler;
    return NoError;
}

GSErrCode ACAPI_Notify_CatchSelectionChange(APISelectionChangeHandler handler)
{
    host::HostNotifications().selectionChange = handler;
    return NoError;
}

// The flags are ignored here.
GSErrCode ACAPI_Notify_CatchDefaultsChange(int32_t, APIGeneralHandler handler)
{
    host::HostNotifications().defaultsChange = handler;
    return NoError;
}

GSErrCode ACAPI_Notify_CatchAttributeChange(APIGeneralHandler handler)
{
    host::HostNotifications().attributeChange = handler;
    return NoError;
}
