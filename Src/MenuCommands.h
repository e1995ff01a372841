// The handler of every menu command of the add-on.
#pragma once

#include <cstdint>

#include "platform/host/AddOnInterface.h"

namespace plugin {

// 0; APIERR_GENERAL when the command ended in an exception, which is logged.
GSErrCode HandleMenuCommand(const API_MenuParams* params);

}  // namespace plugin
