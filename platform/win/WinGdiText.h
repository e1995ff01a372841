// GDI text, stood in for: fonts made from the Windows font files the Fonts folder maps onto
// Debian's, and text drawn through stb_truetype into a context over pixels.
#pragma once

#include "platform/win/WinGdi.h"

namespace win {

struct HFONT__;
using HFONT = HFONT__*;

constexpr int FW_NORMAL = 400;
constexpr int FW_BOLD = 700;
constexpr DWORD ANSI_CHARSET = 0;
constexpr DWORD OUT_DEVICE_PRECIS = 5;
constexpr DWORD CLIP_DEFAULT_PRECIS = 0;
constexpr DWORD ANTIALIASED_QUALITY = 4;
constexpr DWORD VARIABLE_PITCH = 2;

// Background modes of text.
constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;

// `height` is the character cell height in pixels (a negative one the em height). The face
// is chosen by name, weight and italic; a face whose file cannot be read still gives a font,
// which draws nothing. Width, escapement, orientation, underline, strike-out and the
// precision, quality and pitch arguments are kept only as given.
HFONT CreateFontW(int height, int width, int escapement, int orientation, int weight, DWORD italic, DWORD underline,
                  DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision, DWORD quality,
                  DWORD pitchAndFamily, LPCWSTR faceName);

// The previous value; CLR_INVALID and 0 for a context that is not live.
COLORREF SetTextColor(HDC dc, COLORREF colour);
int SetBkMode(HDC dc, int mode);

// `length` UTF-16 units of `text` with the cell's top left at x, y, in the selected font and
// the text colour, antialiased over the pixels; an opaque background mode first fills each
// character's cell white.
BOOL TextOutW(HDC dc, int x, int y, LPCWSTR text, int length);

}  // namespace win
