// Painting requests. A window wants a WM_PAINT while part of it is invalid (until it
// validates it) or while an internal paint is asked for (taken with the message). WM_PAINT
// comes after every posted message of the thread, as in Win32. BeginPaint gives a context
// over the window's raster (WinLayeredWindow.h), which EndPaint keeps and shows.
#pragma once

#include "platform/win/WinGdi.h"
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

struct PAINTSTRUCT {
    HDC hdc;
    BOOL fErase;
    RECT rcPaint;
    BOOL fRestore;
    BOOL fIncUpdate;
    uint8_t rgbReserved[32];
};

// The whole window is painted: the raster starts from the class's stock background brush
// (erased) or, without one, from what the last paint left. Null for a stale window.
HDC BeginPaint(HWND window, PAINTSTRUCT* paint);
// Keeps the raster, validates the window and shows the raster on its X window.
BOOL EndPaint(HWND window, const PAINTSTRUCT* paint);
// A window that wants painting is painted now on its own thread; another thread's window is
// woken to paint.
BOOL UpdateWindow(HWND window);

}  // namespace win
