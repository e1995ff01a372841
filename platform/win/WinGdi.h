// GDI drawing, stood in for: stock objects, pens and rectangles drawn into a device context
// over a caller's pixels (the host hands such a context to a dialog's background paint). A
// handle that is not live is refused; deleting an object that a context still has selected
// leaves the context drawing as the object did.
#pragma once

#include <cstdint>

#include "platform/win/WinTypes.h"

namespace win {

struct HDC__;
using HDC = HDC__*;
struct HPEN__;
using HPEN = HPEN__*;
using HGDIOBJ = void*;
using COLORREF = DWORD;  // 0x00BBGGRR

constexpr COLORREF RGB(uint8_t red, uint8_t green, uint8_t blue)
{
    return COLORREF{red} | COLORREF{green} << 8 | COLORREF{blue} << 16;
}

// Stock objects. DC_BRUSH fills with the colour SetDCBrushColor gave the context.
constexpr int WHITE_BRUSH = 0;
constexpr int BLACK_BRUSH = 4;
constexpr int NULL_BRUSH = 5;
constexpr int BLACK_PEN = 7;
constexpr int NULL_PEN = 8;
constexpr int DC_BRUSH = 18;

// Pen styles.
constexpr int PS_SOLID = 0;
constexpr int PS_DASH = 1;
constexpr int PS_DOT = 2;
constexpr int PS_NULL = 5;

// Null for a stock object the stand-in does not have.
HGDIOBJ GetStockObject(int object);
HPEN CreatePen(int style, int width, COLORREF colour);
// The object of the same kind that was selected before; null for a handle that is not live.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
// The outline in the selected pen (inside the rectangle, whose right and bottom edges lie
// outside it, as in GDI) and the inside filled with the selected brush.
BOOL Rectangle(HDC dc, int left, int top, int right, int bottom);
// Stock objects are never deleted.
BOOL DeleteObject(HGDIOBJ object);

// The previous colour; CLR_INVALID for a context that is not live.
constexpr COLORREF CLR_INVALID = 0xFFFFFFFFu;
COLORREF SetDCBrushColor(HDC dc, COLORREF colour);
// Lines in the selected pen from the current position, which LineTo leaves at the end point;
// the end point itself is not drawn, as in GDI.
BOOL MoveToEx(HDC dc, int x, int y, POINT* previous);
BOOL LineTo(HDC dc, int x, int y);
// The colour set, or -1 outside the pixels.
COLORREF SetPixel(HDC dc, int x, int y, COLORREF colour);

// The stand-in's own: a context over `width` x `height` pixels 0xAARRGGBB, rows top first,
// as a memory context with a bitmap of those pixels selected; the white brush and the black
// pen are selected.
HDC CreatePixelDC(uint32_t* pixels, int width, int height);
BOOL DeleteDC(HDC dc);

// A window's device context, kept until ReleaseDC; it draws nothing (the stand-in's windows
// have no pixels for GDI). WindowFromDC answers its window, null for a context over pixels
// or a handle that is not live.
HDC GetDC(HWND window);
int ReleaseDC(HWND window, HDC dc);
HWND WindowFromDC(HDC dc);

}  // namespace win
