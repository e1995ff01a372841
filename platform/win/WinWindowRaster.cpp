// Window rasters: the pixels BeginPaint hands out and EndPaint keeps, the layered windows'
// colour key and alpha over them, and their showing on X windows.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>

#include "platform/win/WinLayeredWindow.h"
#include "platform/win/WinPaint.h"
#include "platform/win/WinThreads.h"
#include "platform/win/WinWindow.h"
#include "platform/win/WinWindowRecords.h"

namespace win {

namespace {

// A paint in progress: its pixels live here, not in the window record, so that a window
// resized by another thread while it paints cannot pull them away.
struct PaintBuffer {
    HWND window = nullptr;
    std::vector<uint32_t> pixels;
    LONG width = 0, height = 0;
};

struct PaintTable {
    std::mutex lock;  // guards paints; taken without the window table's lock held
    std::map<HDC, std::unique_ptr<PaintBuffer>> paints;
};

PaintTable& Paints()
{
    static PaintTable table;
    return table;
}

// The colour a stock background brush erases with; false for none.
bool BackgroundColour(HBRUSH brush, uint32_t* argb)
{
    if (!brush) return false;
    if (brush == static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))) {
        *argb = 0xFF000000u;
        return true;
    }
    if (brush == static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH))) {
        *argb = 0xFFFFFFFFu;
        return true;
    }
    return false;
}

// Puts the raster into the X window; an X window that is gone by now only costs an
// ignored error.
void ShowOnDisplay(unsigned long xWindow, std::vector<uint32_t> pixels, LONG width, LONG height)
{
    Display* display = SharedDisplay();
    if (!display || !xWindow || width <= 0 || height <= 0) return;
    const int screen = DefaultScreen(display);
    Visual* visual = DefaultVisual(display, screen);
    const int depth = DefaultDepth(display, screen);
    if (depth != 24 && depth != 32) return;  // the raster's layout is the 24-bit TrueColor one
    auto* data = static_cast<char*>(std::malloc(pixels.size() * sizeof(uint32_t)));
    if (!data) return;
    std::memcpy(data, pixels.data(), pixels.size() * sizeof(uint32_t));
    XImage* image = XCreateImage(display, visual, static_cast<unsigned>(depth), ZPixmap, 0, data,
                                 static_cast<unsigned>(width), static_cast<unsigned>(height), 32, 0);
    if (!image) {
        std::free(data);
        return;
    }
    XPutImage(display, xWindow, DefaultGC(display, screen), image, 0, 0, 0, 0, static_cast<unsigned>(width),
              static_cast<unsigned>(height));
    XDestroyImage(image);  // frees data
    XFlush(display);
}

}  // namespace

HDC BeginPaint(HWND window, PAINTSTRUCT* paint)
{
    if (!paint) return nullptr;
    auto buffer = std::make_unique<PaintBuffer>();
    buffer->window = window;
    uint32_t erase = 0;
    bool erased = false;
    {
        WindowTable& table = Windows();
        std::lock_guard<std::mutex> guard(table.lock);
        WindowRecord* record = FindRecord(table, window);
        if (!record) return nullptr;
        buffer->width = std::max<LONG>(record->width, 1);
        buffer->height = std::max<LONG>(record->height, 1);
        erased = BackgroundColour(record->background, &erase);
        buffer->pixels.assign(static_cast<size_t>(buffer->width) * static_cast<size_t>(buffer->height), erase);
        if (!erased && record->rasterWidth == buffer->width && record->rasterHeight == buffer->height)
            buffer->pixels = record->raster;
    }
    HDC dc = CreatePixelDC(buffer->pixels.data(), buffer->width, buffer->height);
    if (!dc) return nullptr;
    *paint = PAINTSTRUCT{dc, erased ? TRUE : FALSE, RECT{0, 0, buffer->width, buffer->height}, FALSE, FALSE, {}};
    PaintTable& paints = Paints();
    std::lock_guard<std::mutex> guard(paints.lock);
    paints.paints[dc] = std::move(buffer);
    return dc;
}

BOOL EndPaint(HWND window, const PAINTSTRUCT* paint)
{
    if (!paint) return FALSE;
    std::unique_ptr<PaintBuffer> buffer;
    {
        PaintTable& paints = Paints();
        std::lock_guard<std::mutex> guard(paints.lock);
        auto found = paints.paints.find(paint->hdc);
        if (found == paints.paints.end() || found->second->window != window) return FALSE;
        buffer = std::move(found->second);
        paints.paints.erase(found);
    }
    DeleteDC(paint->hdc);
    unsigned long xWindow = 0;
    {
        WindowTable& table = Windows();
        std::lock_guard<std::mutex> guard(table.lock);
        WindowRecord* record = FindRecord(table, window);
        if (!record) return FALSE;
        record->raster = buffer->pixels;
        record->rasterWidth = buffer->width;
        record->rasterHeight = buffer->height;
        record->invalid = false;
        xWindow = record->xWindow;
    }
    ShowOnDisplay(xWindow, std::move(buffer->pixels), buffer->width, buffer->height);
    return TRUE;
}

BOOL UpdateWindow(HWND window) { return RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW); }

BOOL SetLayeredWindowAttributes(HWND window, COLORREF key, uint8_t alpha, DWORD flags)
{
    WindowTable& table = Windows();
    std::lock_guard<std::mutex> guard(table.lock);
    WindowRecord* record = FindRecord(table, window);
    if (!record || !(record->exStyle & WS_EX_LAYERED)) return FALSE;
    record->colourKey = key & 0xFFFFFF;
    record->alpha = alpha;
    record->layeredFlags = flags;
    return TRUE;
}

BOOL WindowPixelsForTest(HWND window, std::vector<uint32_t>* pixels, int* width, int* height)
{
    if (!pixels || !width || !height) return FALSE;
    WindowTable& table = Windows();
    std::lock_guard<std::mutex> guard(table.lock);
    const WindowRecord* record = FindRecord(table, window);
    if (!record || record->raster.empty()) return FALSE;
    const bool layered = (record->exStyle & WS_EX_LAYERED) != 0;
    const uint32_t alpha = layered && (record->layeredFlags & LWA_ALPHA) ? record->alpha : 255u;
    const bool keyed = layered && (record->layeredFlags & LWA_COLORKEY);
    // The raster holds 0x00RRGGBB colours, the key 0x00BBGGRR.
    const uint32_t key =
        (record->colourKey & 0xFF) << 16 | (record->colourKey & 0xFF00) | (record->colourKey >> 16 & 0xFF);
    pixels->resize(record->raster.size());
    for (size_t i = 0; i < record->raster.size(); ++i) {
        const uint32_t colour = record->raster[i] & 0xFFFFFFu;
        (*pixels)[i] = keyed && colour == key ? 0u : alpha << 24 | colour;
    }
    *width = record->rasterWidth;
    *height = record->rasterHeight;
    return TRUE;
}

}  // namespace win
