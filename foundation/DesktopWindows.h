// Window tests used by the dialog layer: focus, foreground, and keeping a rectangle on
// its monitor.
#pragma once

#include <cstdint>

#include "platform/win/WinTypes.h"

namespace tutil {

bool HasFocus(win::HWND window);
bool IsForeground(win::HWND window);
bool BringToForeground(win::HWND window);
// Shifts the rectangle (screen pixels; size unchanged) to lie `margin` inside the full
// rectangle of its nearest monitor; left and top win when both sides stick out. True when moved.
bool KeepRectOnMonitor(win::RECT& rect, int32_t margin);

}  // namespace tutil
