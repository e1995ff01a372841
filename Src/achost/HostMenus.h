// achost menu helper: the flags of one add-on menu item.
#pragma once

#include <cstdint>

#include "platform/host/AddOnInterface.h"

namespace achost {

// 'SMIF' with the item of that menu resource (items count from 1) and the flag word
// (0 plain, 1 disabled, 2 checked) unchanged; the host's result.
GSErrCode SetMenuItemFlags(int16_t menuResId, int32_t itemIndex, int32_t flags);

}  // namespace achost
