// Internal to the stand-in dialog manager: the scripted user's hand on a dialog's window,
// given as the window layer's mouse and key input of that window.
#pragma once

#include <cstdint>

#include "platform/dg/DGScriptedUser.h"

namespace dg::detail {

// A click at a client point or a key pressed and released on the dialog's window; false for
// another action or a dialog without a window.
bool PerformWindowInput(const UserAction& action, int16_t dialogId);

}  // namespace dg::detail
