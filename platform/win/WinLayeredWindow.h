// Layered windows of the stand-in: a window's pixels are the raster its last paint drew
// (BeginPaint/EndPaint, WinPaint.h), shown through a colour key and an alpha. Where a display
// is open the raster is put into the X window as it is; off-screen the raster alone exists.
// A WS_EX_TRANSPARENT window lets the pointer through to the windows beneath it, and a
// WS_EX_TOOLWINDOW or WS_EX_LAYERED top-level window is kept above the others on X (override
// redirect: no window manager places or frames it).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/win/WinGdi.h"

namespace win {

constexpr DWORD WS_EX_TRANSPARENT = 0x00000020;
constexpr DWORD WS_EX_TOOLWINDOW = 0x00000080;
constexpr DWORD WS_EX_LAYERED = 0x00080000;

constexpr DWORD LWA_COLORKEY = 0x00000001;
constexpr DWORD LWA_ALPHA = 0x00000002;

// FALSE for a window without WS_EX_LAYERED.
BOOL SetLayeredWindowAttributes(HWND window, COLORREF key, uint8_t alpha, DWORD flags);

// Test aid: the window's pixels 0xAARRGGBB as they are shown, rows top first: a pixel of the
// colour key is fully transparent, every other one has the window's alpha (255 for a window
// that is not layered). FALSE for a stale window or one that has not painted yet.
BOOL WindowPixelsForTest(HWND window, std::vector<uint32_t>* pixels, int* width, int* height);

}  // namespace win
