// The stand-in project's answers about its Object tool and its undoable commands, which the
// project's part of the function table hands out. Internal to the stand-in.
#pragma once

#include <functional>
#include <vector>

#include "platform/gs/UniString.h"
#include "platform/host/ModelCommands.h"

namespace host {

// The tool's default of an object: the record and parameters the add-on last set.
GSErrCode ObjectToolDefaults(API_Element* element, API_ElementMemo* memo);
GSErrCode PlacedElementList(int32_t typeID, std::vector<API_Guid>* list);
// Records the title and runs the command, as the host does within one undo step.
GSErrCode RunUndoableCommand(const GS::UniString* title, const std::function<GSErrCode()>* command);
// The toolbox switches to the tool of a known element type.
GSErrCode SwitchToolbox(const API_ToolBoxItem& item);

}  // namespace host
