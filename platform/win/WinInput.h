// Keyboard and mouse state of the stand-in: capture, focus, the key state and the cursor
// position, kept for the whole process. Mouse input goes to the capture window while one
// is set, unless that window is see-through (WS_EX_TRANSPARENT); WM_SETCURSOR comes when the
// pointer moves onto a window.
#pragma once

#include "platform/win/WinTypes.h"

namespace win {

constexpr int VK_BACK = 0x08;
constexpr int VK_TAB = 0x09;
constexpr int VK_RETURN = 0x0D;
constexpr int VK_SHIFT = 0x10;
constexpr int VK_CONTROL = 0x11;
constexpr int VK_MENU = 0x12;
constexpr int VK_ESCAPE = 0x1B;
constexpr int VK_SPACE = 0x20;
constexpr int VK_END = 0x23;
constexpr int VK_HOME = 0x24;
constexpr int VK_LEFT = 0x25;
constexpr int VK_UP = 0x26;
constexpr int VK_RIGHT = 0x27;
constexpr int VK_DOWN = 0x28;
constexpr int VK_DELETE = 0x2E;

// The previous capture window; the window losing the capture gets WM_CAPTURECHANGED.
HWND SetCapture(HWND window);
BOOL ReleaseCapture();
HWND GetCapture();

// The previous focus window (null when none had it, as in Win32); the window losing the
// focus gets WM_KILLFOCUS, the new one WM_SETFOCUS. Handles the layer does not know (the
// desktop model's) are kept as given and get no messages.
HWND SetFocus(HWND window);
HWND GetFocus();

// The high bit is set while the key is down, as of the input message the calling thread took
// last (a key let go since, before that message was handled, still reads down).
SHORT GetKeyState(int virtualKey);

BOOL GetCursorPos(POINT* point);
BOOL ScreenToClient(HWND window, POINT* point);
BOOL ClientToScreen(HWND window, POINT* point);
// The deepest visible window at the screen point; null over none.
HWND WindowFromPoint(POINT point);

// Test aids: input as a user gives it, queued for the window's thread in the same way as
// the X input. A mouse message takes client coordinates of the window (the cursor moves
// there) and, for WM_MOUSEWHEEL, the wheel delta; a key message takes the virtual key.
BOOL InjectMouse(HWND window, UINT message, int x, int y, int wheelDelta);
BOOL InjectKey(HWND window, UINT message, UINT virtualKey);

}  // namespace win
