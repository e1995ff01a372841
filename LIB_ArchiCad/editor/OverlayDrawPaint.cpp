// The overlay's paint step: every command of the list in order, under the list's lock, into
// the window's pixels. Black is the window's colour key, so whatever is drawn black, and
// whatever nothing covers, stays see-through.
#include <string>

#include "LIB_ArchiCad/editor/OverlayDrawParts.h"
#include "foundation/WideText.h"
#include "platform/win/WinGdi.h"
#include "platform/win/WinGdiText.h"
#include "platform/win/WinPaint.h"

namespace tui {

namespace {

// Masking wraps out-of-range components: 300 becomes 44 and -1 becomes 255. A red of 256 with no
// green or blue becomes black, and so see-through.
win::COLORREF ColourOf(const OverlayDraw::Command& command)
{
    return win::RGB(static_cast<uint8_t>(command.red & 0xFF), static_cast<uint8_t>(command.green & 0xFF),
                    static_cast<uint8_t>(command.blue & 0xFF));
}

int PenStyle(int32_t style)
{
    // GDI honours dots and dashes only for pens up to one pixel wide; wider ones come out solid.
    switch (style) {
    case OverlayDraw::kDotted: return win::PS_DOT;
    case OverlayDraw::kDashed: return win::PS_DASH;
    case OverlayDraw::kFilled: return win::PS_NULL;  // filled rectangles have no outline
    default: return win::PS_SOLID;
    }
}

void DrawText(win::HDC dc, win::HFONT font, const OverlayDraw::Command& command)
{
    const win::HGDIOBJ previousFont = win::SelectObject(dc, font);
    win::SetTextColor(dc, ColourOf(command));
    // TextOutW takes UTF-16 units, one to a wide character.
    const std::u16string units = tutil::Utf8ToUtf16(command.text);
    // A character outside the basic plane takes two units, and TextOutW's length counts units, so
    // the size is taken from this string and not from the UTF-8 text.
    const std::wstring text(units.begin(), units.end());
    win::TextOutW(dc, command.x0, command.y0, text.c_str(), static_cast<int>(text.size()));
    win::SelectObject(dc, previousFont);
}

void DrawShape(win::HDC dc, const OverlayDraw::Command& command)
{
    const win::COLORREF colour = ColourOf(command);
    const win::HPEN pen = win::CreatePen(PenStyle(command.style), command.width, colour);
    const win::HGDIOBJ previousPen = win::SelectObject(dc, pen);
    win::HGDIOBJ previousBrush = nullptr;
    if (command.style == OverlayDraw::kFilled) {
        // The stock brush takes its colour from the device context, so no brush has to be created
        // or deleted.
        previousBrush = win::SelectObject(dc, win::GetStockObject(win::DC_BRUSH));
        win::SetDCBrushColor(dc, colour);
    } else {
        // The null brush leaves the inside of an outlined rectangle untouched.
        previousBrush = win::SelectObject(dc, win::GetStockObject(win::NULL_BRUSH));
    }
    if (command.type == OverlayDraw::kLine) {
        win::MoveToEx(dc, command.x0, command.y0, nullptr);
        win::LineTo(dc, command.x1, command.y1);
    } else {
        // Right and bottom edges are exclusive: x from 10 to 20 covers pixels 10 to 19. Without an
        // outline, as for filled rectangles, GDI draws one pixel less, 10 to 18. LineTo likewise
        // leaves out its end point.
        win::Rectangle(dc, command.x0, command.y0, command.x1, command.y1);
    }
    // The old objects go back first, because a pen still selected into a device context must not
    // be deleted.
    win::SelectObject(dc, previousBrush);
    win::SelectObject(dc, previousPen);
    win::DeleteObject(pen);
}

}  // namespace

void OverlayDraw::Painter::Paint(OverlayDraw& overlay, win::HWND window)
{
    win::PAINTSTRUCT paint{};
    // BeginPaint limits drawing to the invalid region and erases it with the class's black brush
    // when an erase is due, which is how Invalidate makes old commands disappear.
    const win::HDC dc = win::BeginPaint(window, &paint);
    if (!dc) return;
    win::SetBkMode(dc, win::TRANSPARENT);
    {
        // Held across the whole loop, so a writer's clear and refill is never painted half done.
        // Long drawing therefore keeps writers waiting.
        tutil::ScopedLock guard(overlay.commandsLock);
        for (const Command& command : overlay.commands) {
            switch (command.type) {
            case kText: DrawText(dc, overlay.font, command); break;
            case kPixel: win::SetPixel(dc, command.x0, command.y0, ColourOf(command)); break;
            case kLine:
            case kRectangle: DrawShape(dc, command); break;
            default: break;
            }
        }
    }
    win::EndPaint(window, &paint);
}

}  // namespace tui
