// The host's requests around its Object tool and its undoable model commands: the tool's
// default element, the toolbox switch, the list of placed elements of a type and a titled
// command that the host records as one step of its own undo history. They go through the
// model part of the function table ('STBX' through ACAPI_Interface).
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/gs/UniString.h"
#include "platform/host/AddOnInterface.h"
#include "platform/host/HostRecords.h"

// The toolbox item the host switches to; the add-on zeroes it and names the element type.
struct API_ToolBoxItem {
    API_ElemType type;
    int32_t reserved[4] = {};
};
// 'STBX' the active tool of the toolbox: par1 const API_ToolBoxItem*
constexpr uint32_t APIEnv_SetToolBoxModeID = HostCode("STBX");

// The tool's default element of the record's header type and, when `memo` is given, its
// default parameter list (a handle the caller frees).
GSErrCode ACAPI_Element_GetDefaults(API_Element* element, API_ElementMemo* memo);
// The GUIDs of every placed element of the type, in project order.
GSErrCode ACAPI_Element_GetElemList(int32_t typeID, std::vector<API_Guid>* list);
// Runs the command as one step of the host's undo history, shown under the title; the
// command's own result.
GSErrCode ACAPI_CallUndoableCommand(const GS::UniString& title, const std::function<GSErrCode()>& command);
