// achost Object tool helpers: the tool's default element, switching the host's toolbox to
// the tool, the placed objects of the project and a titled host undoable command.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/host/HostRecords.h"

namespace achost {

// The Object tool's default element record; the host's result.
GSErrCode GetObjectToolDefault(API_Element& element);
// Makes the Object tool the active tool of the host's toolbox; the host's result.
GSErrCode ActivateObjectTool();
// The GUIDs of every placed object; `result` is the host's answer to the request.
std::vector<API_Guid> PlacedObjects(GSErrCode& result);
// Runs the command as one step of the host's undo history titled `title`; its result.
GSErrCode RunUndoableCommand(const std::string& title, const std::function<GSErrCode()>& command);

}  // namespace achost
