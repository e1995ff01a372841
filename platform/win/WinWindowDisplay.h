// A window's face on the display when its owner draws it itself: a block of pixels put at its
// top left, its title, the sizes a window manager may give it, and the keyboard's input, which
// a window manager would give it. The
// host's dialog manager shows its dialogs this way where a display is open.
#pragma once

#include <cstdint>

#include "platform/win/WinTypes.h"

namespace win {

// Puts the pixels (0xAARRGGBB, rows top first, `width` by `height`) at the window's top
// left, clipped to the window and leaving its child windows as they are; FALSE for a stale
// window, an off-screen one or an empty block.
BOOL ShowWindowPixels(HWND window, const uint32_t* pixels, int width, int height);

// The window's title (a top-level X window's name too); FALSE for a stale window.
BOOL SetWindowTextW(HWND window, LPCWSTR text);

// The display's keyboard input goes to the window (and the child under the pointer), as a
// window manager gives it to a window clicked or a dialog that opens; FALSE off-screen or
// for a stale window.
BOOL TakeKeyboardInput(HWND window);

// The sizes a window manager lets the person give a top-level window (its X window's normal
// hints): from the least up to the largest, a largest side of 0 having no bound; the place
// the program gave it is its own. FALSE off-screen, for a child or a stale window.
BOOL SetWindowSizeLimits(HWND window, int minWidth, int minHeight, int maxWidth, int maxHeight);

// The size of the display's screen in pixels; FALSE where no display is open.
BOOL GetScreenSize(int* width, int* height);

}  // namespace win
