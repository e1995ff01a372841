// GDI objects and device contexts over pixels: a table of live handles under one lock, so
// that a stale or foreign handle is refused instead of followed.
#include "platform/win/WinGdi.h"

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <set>

#include "platform/win/WinGdiContext.h"
#include "platform/win/WinGdiText.h"

namespace win {

namespace {

// Draws lines, rectangles and single pixels into 32-bit pixel memory through GDI-style handles. A
// handle is the address of its object, looked up in a shared table of live pens and contexts
// before it is followed; stock objects are static and recognised by address. SelectObject copies a
// pen or brush into the context, and the drawing calls work from that copy with the table's lock
// held. Text drawing gets its target and settings from TextTargetOf. Created pens and contexts
// live until their delete or release call takes them out of the table.
enum class ObjectKind { pen, brush };

struct GdiObject {
    ObjectKind kind = ObjectKind::pen;
    int style = PS_SOLID;  // a brush: 0 solid, 1 hollow, 2 the context's DC brush colour
    int width = 1;
    COLORREF colour = 0;
    bool stock = false;
};

// The state of one device context. CreatePixelDC and GetDC fill it by position, so the order of
// the fields up to `window` must stay in step with them.
struct PixelContext {
    uint32_t* pixels = nullptr;
    int width = 0, height = 0;
    HGDIOBJ pen = nullptr, brush = nullptr;
    GdiObject penState, brushState;  // copies: drawing never follows a deleted object
    HWND window = nullptr;           // a window's context: it has no pixels of its own
    HGDIOBJ font = nullptr;
    COLORREF textColour = RGB(0, 0, 0);
    int backgroundMode = OPAQUE;
    COLORREF dcBrushColour = RGB(255, 255, 255);
    POINT position{0, 0};  // where the next LineTo starts
};

constexpr int kHollowBrush = 1, kDcBrush = 2;
// Cosmetic dashed and dotted pens: this many pixels drawn, then this many left out.
constexpr int kDashOn = 18, kDashOff = 6;
constexpr int kDotOn = 3, kDotOff = 3;

// The stock objects are never entered in the table, so DeleteObject does not free them.
GdiObject gWhiteBrush{ObjectKind::brush, 0, 0, RGB(255, 255, 255), true};
GdiObject gBlackBrush{ObjectKind::brush, 0, 0, RGB(0, 0, 0), true};
GdiObject gNullBrush{ObjectKind::brush, kHollowBrush, 0, 0, true};
GdiObject gDcBrush{ObjectKind::brush, kDcBrush, 0, 0, true};
GdiObject gBlackPen{ObjectKind::pen, PS_SOLID, 1, RGB(0, 0, 0), true};
GdiObject gNullPen{ObjectKind::pen, PS_NULL, 1, 0, true};

// The lock guards both sets and also the contents of the contexts, so a context cannot be deleted
// while another thread draws into it.
struct Table {
    std::mutex lock;
    std::set<const void*> objects;   // created pens
    std::set<const void*> contexts;  // created device contexts
};

Table& Live()
{
    static Table table;
    return table;
}

// The object behind a handle; null when it is neither a stock object nor live. Call with
// the table's lock held.
GdiObject* FindObject(Table& table, HGDIOBJ handle)
{
    for (GdiObject* stock : {&gWhiteBrush, &gBlackBrush, &gNullBrush, &gDcBrush, &gBlackPen, &gNullPen})
        if (handle == stock) return stock;
    return table.objects.count(handle) ? static_cast<GdiObject*>(handle) : nullptr;
}

PixelContext* FindContext(Table& table, HDC dc)
{
    // The handle is only compared as an address here, so a deleted one is not read. The table's
    // lock must be held for as long as the result is used.
    return table.contexts.count(dc) ? reinterpret_cast<PixelContext*>(dc) : nullptr;
}

uint32_t Argb(COLORREF colour)
{
    // A COLORREF has red in its lowest byte, the pixels have blue there, so the two swap places:
    // RGB(255, 128, 0), 0x000080FF, becomes 0xFFFF8000, fully opaque.
    return 0xFF000000u | (colour & 0xFF) << 16 | (colour & 0xFF00) | (colour >> 16 & 0xFF);
}

void Plot(PixelContext& context, int x, int y, uint32_t argb)
{
    // Clips each pixel. A window's context has width and height 0, so its null pixel pointer is
    // never written through.
    if (x < 0 || y < 0 || x >= context.width || y >= context.height) return;
    context.pixels[static_cast<size_t>(y) * static_cast<size_t>(context.width) + static_cast<size_t>(x)] = argb;
}

// Whether the pen draws the step-th pixel of its run.
bool PenDraws(const GdiObject& pen, int step)
{
    // A dash repeats every 24 steps: 0 to 17 are drawn, 18 to 23 are left out.
    if (pen.style == PS_DASH) return step % (kDashOn + kDashOff) < kDashOn;
    if (pen.style == PS_DOT) return step % (kDotOn + kDotOff) < kDotOn;
    return pen.style != PS_NULL;
}

// One ring of the outline, clockwise from the top left corner, the dash pattern running on
// along it.
void Ring(PixelContext& context, int left, int top, int right, int bottom, int& step)
{
    const GdiObject& pen = context.penState;
    const uint32_t argb = Argb(pen.colour);
    auto dot = [&](int x, int y) {
        if (PenDraws(pen, step)) Plot(context, x, y, argb);
        // Counted for pixels left out or clipped too, so the pattern does not shift when part of
        // the shape lies outside.
        ++step;
    };
    // Rings of a pen thicker than the shape shrink to nothing and are skipped.
    if (right <= left || bottom <= top) return;
    // Each side leaves out the corner already drawn, so no pixel is counted twice: a ring 4 wide
    // and 3 high takes 4 + 2 + 3 + 1 = 10 steps. The two conditions below keep a shape one pixel
    // high or wide from being drawn back over itself.
    for (int x = left; x < right; ++x) dot(x, top);
    for (int y = top + 1; y < bottom; ++y) dot(right - 1, y);
    if (bottom - 1 > top)
        for (int x = right - 2; x >= left; --x) dot(x, bottom - 1);
    if (right - 1 > left)
        for (int y = bottom - 2; y > top; --y) dot(left, y);
}

}  // namespace

HGDIOBJ GetStockObject(int object)
{
    switch (object) {
    case WHITE_BRUSH: return &gWhiteBrush;
    case BLACK_BRUSH: return &gBlackBrush;
    case NULL_BRUSH: return &gNullBrush;
    case DC_BRUSH: return &gDcBrush;
    case BLACK_PEN: return &gBlackPen;
    case NULL_PEN: return &gNullPen;
    default: return nullptr;
    }
}

HPEN CreatePen(int style, int width, COLORREF colour)
{
    // A width of 0 or less becomes one pixel. The pen belongs to the caller until DeleteObject.
    auto* pen = new GdiObject{ObjectKind::pen, style, std::max(width, 1), colour, false};
    Table& table = Live();
    std::lock_guard<std::mutex> guard(table.lock);
    table.objects.insert(pen);
    return reinterpret_cast<HPEN>(pen);
}

HGDIOBJ SelectObject(HDC dc, HGDIOBJ object)
{
    Table& table = Live();
    std::lock_guard<std::mutex> guard(table.lock);
    PixelContext* context = FindContext(table, dc);
    // Fonts are kept outside this table, so they are asked for first. A context starts without a
    // font, so the first font selected answers null although it succeeds.
    if (context && IsLiveFont(object)) {
        HGDIOBJ previous = context->font;
        context->font = object;
        return previous;
    }
    const GdiObject* chosen = FindObject(table, object);
    if (!context || !chosen) return nullptr;
    // The slot keeps the handle to give back on the next selection, while the state beside it
    // keeps the values to draw with.
    HGDIOBJ& slot = chosen->kind == ObjectKind::pen ? context->pen : context->brush;
    (chosen->kind == ObjectKind::pen ? context->penState : context->brushState) = *chosen;
    HGDIOBJ previous = slot;
    slot = object;
    return previous;
}

BOOL Rectangle(HDC dc, int left, int top, int right, int bottom)
{
    Table& table = Live();
    std::lock_guard<std::mutex> guard(table.lock);
    PixelContext* context = FindContext(table, dc);
    if (!context) return FALSE;
    // Corners may come in either order; afterwards right and bottom are the first column and row
    // outside the shape.
    if (right < left) std::swap(left, right);
    if (bottom < top) std::swap(top, bottom);
    const GdiObject& pen = context->penState;
    // The border grows inwards. Rectangle(0, 0, 10, 8) with a pen 2 wide draws two rings and fills
    // x 2 to 7 and y 2 to 5; a null pen leaves the whole area to the brush.
    const int border = pen.style == PS_NULL ? 0 : pen.width;
    if (context->brushState.style != kHollowBrush) {
        const uint32_t argb =
            Argb(context->brushState.style == kDcBrush ? context->dcBrushColour : context->brushState.colour);
        for (int y = top + border; y < bottom - border; ++y)
            for (int x = left + border; x < right - border; ++x) Plot(*context, x, y, argb);
    }
    // Shared by all rings, so the dash pattern runs on from one ring into the next.
    int step = 0;
    for (int ring = 0; ring < border; ++ring)
        Ring(*context, left + ring, top + ring, right - ring, bottom - ring, step);
    return TRUE;
}

BOOL DeleteObject(HGDIOBJ object)
{
    if (DeleteFontObject(object)) return TRUE;
    Table& table = Live();
    std::lock_guard<std::mutex> guard(table.lock);
    // Erased before it is freed, so a second call with the same handle finds nothing and answers
    // FALSE. A context that had the pen selected goes on drawing with its copy.
    if (!table.objects.erase(object)) return FALSE;
    delete static_cast<GdiObject*>(object);
    return TRUE;
}

namespace {

// Sets one of a context's drawing values and answers the one before; `refused` for a context
// that is not live.
template <typename Value>
Value Exchange(HDC dc, Value PixelContext::*member, Value value, Value refused)
{
    Table& table = Live();
    std::lock_guard<std::mutex> guard(table.lock);
    PixelContext* context = FindContext(table, dc);
    if (!context) return refused;
    const Value previous = context->*member;
    context->*member = value;
    return previous;
}

}  // namespace

COLORREF SetDCBrushColor(HDC dc, COLORREF colour)
{
    return Exchange(dc, &PixelContext::dcBrushColour, colour, CLR_INVALID);
}

BOOL MoveToEx(HDC dc, int x, int y, POINT* previous)
{
    Table& table = Live();
    std::lock_guard<std::mutex> guard(table.lock);
    PixelContext* context = FindContext(table, dc);
    if (!context) return FALSE;
    if (previous) *previous = context->position;
    context->position = POINT{x, y};
    return TRUE;
}

BOOL LineTo(HDC dc, int x, int y)
{
    Table& table = Live();
    std::lock_guard<std::mutex> guard(table.lock);
    PixelContext* context = FindContext(table, dc);
    if (!context) return FALSE;
    const GdiObject& pen = context->penState;
    const uint32_t argb = Argb(pen.colour);
    // A wide pen is a square of its width around each point of the one-pixel line.
    const int before = (pen.width - 1) / 2, after = pen.width / 2;
    // The square around a point is uneven for even widths: a pen 4 wide reaches 1 pixel to the
    // left and up and 2 to the right and down.
    int px = context->position.x, py = context->position.y;
    const int dx = std::abs(x - px), dy = -std::abs(y - py);
    const int sx = px < x ? 1 : -1, sy = py < y ? 1 : -1;
    int error = dx + dy;
    // Bresenham's line, which stops before the end point. From (0, 0) to (3, 1) the error starts
    // at 3 - 1 = 2 and the pixels drawn are (0, 0), (1, 0) and (2, 1).
    for (int step = 0; px != x || py != y; ++step) {
        if (PenDraws(pen, step))
            for (int oy = -before; oy <= after; ++oy)
                for (int ox = -before; ox <= after; ++ox) Plot(*context, px + ox, py + oy, argb);
        // Taken once for both tests, so that one step can move in x and y together; reading the
        // error again after the first change would bend the line.
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            px += sx;
        }
        if (twice <= dx) {
            error += dx;
            py += sy;
        }
    }
    // The end point becomes the next start, so a following LineTo draws the pixel left out here.
    // The dash pattern begins afresh with each call.
    context->position = POINT{x, y};
    return TRUE;
}

COLORREF SetPixel(HDC dc, int x, int y, COLORREF colour)
{
    Table& table = Live();
    std::lock_guard<std::mutex> guard(table.lock);
    PixelContext* context = FindContext(table, dc);
    // Plot would drop such a pixel silently; the test is made here so that the caller learns of
    // it.
    if (!context || !context->pixels || x < 0 || y < 0 || x >= context->width || y >= context->height)
        return static_cast<COLORREF>(-1);
    Plot(*context, x, y, Argb(colour));
    return colour;
}

COLORREF SetTextColor(HDC dc, COLORREF colour) { return Exchange(dc, &PixelContext::textColour, colour, CLR_INVALID); }

int SetBkMode(HDC dc, int mode)
{
    // Other modes are refused before the context is touched; 0 reports the failure, as it does for
    // a context that is not live.
    if (mode != TRANSPARENT && mode != OPAQUE) return 0;
    return Exchange(dc, &PixelContext::backgroundMode, mode, 0);
}

// Hands out a copy of the settings, valid after the lock is released. The pixel pointer in it is
// still the context's own, null for a window's context, so the pixel memory must outlive its use.
BOOL TextTargetOf(HDC dc, TextTarget* target)
{
    Table& table = Live();
    std::lock_guard<std::mutex> guard(table.lock);
    const PixelContext* context = FindContext(table, dc);
    if (!context || !target) return FALSE;
    *target = TextTarget{context->pixels, context->width,      context->height,
                         context->font,   context->textColour, context->backgroundMode};
    return TRUE;
}

namespace {

HDC AddContext(PixelContext* context)
{
    Table& table = Live();
    std::lock_guard<std::mutex> guard(table.lock);
    table.contexts.insert(context);
    return reinterpret_cast<HDC>(context);
}

}  // namespace

HDC CreatePixelDC(uint32_t* pixels, int width, int height)
{
    // The pixels stay the caller's and must outlive the context; rows follow each other without
    // padding, `width` pixels apart.
    if (!pixels || width <= 0 || height <= 0) return nullptr;
    return AddContext(new PixelContext{pixels, width, height, &gBlackPen, &gWhiteBrush, gBlackPen, gWhiteBrush});
}

HDC GetDC(HWND window)
{
    if (!window) return nullptr;
    // Without pixels, drawing calls on this context succeed but leave no mark, apart from
    // SetPixel, which reports failure.
    return AddContext(new PixelContext{nullptr, 0, 0, &gBlackPen, &gWhiteBrush, gBlackPen, gWhiteBrush, window});
}

int ReleaseDC(HWND window, HDC dc)
{
    Table& table = Live();
    std::lock_guard<std::mutex> guard(table.lock);
    PixelContext* context = FindContext(table, dc);
    // Only a context made by GetDC for this same window is released; one over pixels has no window
    // and must go through DeleteDC.
    if (!context || !context->window || context->window != window) return 0;
    table.contexts.erase(dc);
    delete context;
    return 1;
}

HWND WindowFromDC(HDC dc)
{
    Table& table = Live();
    std::lock_guard<std::mutex> guard(table.lock);
    const PixelContext* context = FindContext(table, dc);
    // Null means either a context over pixels or a handle that is not live.
    return context ? context->window : nullptr;
}

BOOL DeleteDC(HDC dc)
{
    Table& table = Live();
    std::lock_guard<std::mutex> guard(table.lock);
    // Takes both kinds of context and frees only the context, not the pixels it drew into.
    if (!table.contexts.erase(dc)) return FALSE;
    delete reinterpret_cast<PixelContext*>(dc);
    return TRUE;
}

}  // namespace win
