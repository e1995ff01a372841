// The handler of every menu command of the add-on, and the opener of pages by name that
// the UI context calls.
#pragma once

#include <cstdint>
#include <string>

#include "platform/host/AddOnInterface.h"

namespace plugin {

// 0; APIERR_GENERAL when the command ended in an exception, which is logged.
GSErrCode HandleMenuCommand(const API_MenuParams* params);
// Whether the opener knows the page (exact, case-sensitive names).
bool IsPageName(const std::string& name);
// The modal dialog's result for "preferences", otherwise 0; unknown names do nothing.
int16_t OpenPageByName(const std::string& name, void* argument);

}  // namespace plugin
