// Internal to the stand-in's GDI: what the text drawing needs of a device context, and the
// fonts' side of selecting and deleting objects. Fonts have their own table and lock, taken
// after the GDI table's lock and never before it.
#pragma once

#include <cstdint>

#include "platform/win/WinGdi.h"

namespace win {

struct TextTarget {
    uint32_t* pixels = nullptr;  // null for a window's context, which has none
    int width = 0, height = 0;
    HGDIOBJ font = nullptr;
    COLORREF colour = 0;
    int backgroundMode = 0;
};

// FALSE for a context that is not live.
BOOL TextTargetOf(HDC dc, TextTarget* target);

bool IsLiveFont(HGDIOBJ object);
bool DeleteFontObject(HGDIOBJ object);

}  // namespace win
