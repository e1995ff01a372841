// The four entry points through which the host runs the add-on, in the order it calls
// them, and the receipt of the host's function table that they depend on. No exception
// leaves an entry point: it is logged, and the entry answers APIERR_GENERAL
// (CheckEnvironment: APIAddon_DontRegister).
#pragma once

#include <cstdint>

#include "platform/host/AddOnEntry.h"

namespace plugin {

// Copies the host's table; every host call of the add-on goes through it.
void ReceiveHostFunctions(const HostFunctionTable& table);
bool HostFunctionsReceived();

// The add-on's name and description when the caller is the host application
// (application code 1): APIAddon_Normal; otherwise 0 with the record untouched.
int32_t CheckEnvironment(API_EnvirParams* envir);
// Menus, panels, the followed element type, and the preferences read once.
GSErrCode RegisterInterface();
// Class numbering, the global state's start, menu handler, page opener, palettes and
// the detail-level marks; the result of the last menu handler installation.
GSErrCode Initialize();
// Ends the add-on's work in the process and saves the preferences; once only.
GSErrCode FreeData();

// Fills the exported record with the entry points of this build.
void FillExportedFuncs(API_ExportedFuncs& record);

}  // namespace plugin
