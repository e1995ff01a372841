// The host's notification interface and the stand-in's record of it: the project-event,
// selection-change and object-context handlers an add-on installs, and two further
// catchers. Passing a null handler removes one. Tests fire the recorded handlers.
#pragma once

#include <cstdint>

#include "platform/host/AddOnInterface.h"
#include "platform/host/ParameterEditing.h"

using APIProjectEventHandler = GSErrCode (*)(int32_t eventKind);
using APISelectionChangeHandler = GSErrCode (*)();
// The object hook hands over the parameter-editing context of a placed object's settings.
using APIObjectContextSetHandler = GSErrCode (*)(const API_ParamEditingContext* context);
using APIObjectContextClearHandler = GSErrCode (*)();
using APIGeneralHandler = GSErrCode (*)();

GSErrCode ACAPI_Notify_CatchObjectContext(const ElemTypeArgument& type, APIObjectContextSetHandler set,
                                          APIObjectContextClearHandler clear);
GSErrCode ACAPI_Notify_CatchProjectEvent(uint32_t eventMask, APIProjectEventHandler handler);
GSErrCode ACAPI_Notify_CatchSelectionChange(APISelectionChangeHandler handler);
GSErrCode ACAPI_Notify_CatchDefaultsChange(int32_t flags, APIGeneralHandler handler);
GSErrCode ACAPI_Notify_CatchAttributeChange(APIGeneralHandler handler);

namespace host {

// What is installed now; null when removed or never installed.
struct NotificationRecord {
    int32_t objectTypeID = 0, objectVariationID = 0;
    APIObjectContextSetHandler objectSet = nullptr;
    APIObjectContextClearHandler objectClear = nullptr;
    uint32_t projectEventMask = 0;
    APIProjectEventHandler projectEvent = nullptr;
    APISelectionChangeHandler selectionChange = nullptr;
    APIGeneralHandler defaultsChange = nullptr;
    APIGeneralHandler attributeChange = nullptr;
};

NotificationRecord& HostNotifications();

}  // namespace host
