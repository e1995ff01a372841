// Painting requests. A window wants a WM_PAINT while part of it is invalid (until it
// validates it) or while an internal paint is asked for (taken with the message). WM_PAINT
// comes after every posted message of the thread, as in Win32.
#pragma once

#include "platform/win/WinTypes.h"

namespace win {

constexpr UINT RDW_INVALIDATE = 0x0001;
constexpr UINT RDW_INTERNALPAINT = 0x0002;
constexpr UINT RDW_ERASE = 0x0004;
constexpr UINT RDW_UPDATENOW = 0x0100;

struct HRGN__;
using HRGN = HRGN__*;

// RDW_UPDATENOW paints at once when called on the window's own thread and a paint is due;
// from another thread the window's thread is woken to paint. The area is always the whole
// window here.
BOOL RedrawWindow(HWND window, const RECT* update, HRGN region, UINT flags);
BOOL InvalidateRect(HWND window, const RECT* rect, BOOL erase);
BOOL ValidateRect(HWND window, const RECT* rect);

}  // namespace win
