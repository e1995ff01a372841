// Window rasters: the pixels BeginPaint hands out and EndPaint keeps, the layered windows'
// colour key and alpha over them, and their showing on X windows.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/shape.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <new>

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
    // Never destroyed, as the window table: a window thread still ending at exit may paint.
    alignas(PaintTable) static unsigned char storage[sizeof(PaintTable)];
    static PaintTable* table = new (storage) PaintTable;
    return *table;
}

// The raster holds 0x00RRGGBB colours, a COLORREF is 0x00BBGGRR.
uint32_t RasterColour(COLORREF colour) { return (colour & 0xFF) << 16 | (colour & 0xFF00) | (colour >> 16 & 0xFF); }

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

// The pixels of a colour-keyed window that are not the key, as rectangles of runs in rows,
// top to bottom and left to right.
std::vector<XRectangle> UnkeyedRuns(const std::vector<uint32_t>& pixels, LONG width, LONG height, uint32_t key)
{
    std::vector<XRectangle> runs;
    for (LONG y = 0; y < height; ++y) {
        const uint32_t* row = pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(width);
        for (LONG x = 0; x < width;) {
            if ((row[x] & 0xFFFFFFu) == key) {
                ++x;
                continue;
            }
            const LONG start = x;
            while (x < width && (row[x] & 0xFFFFFFu) != key) ++x;
            runs.push_back(XRectangle{static_cast<short>(start), static_cast<short>(y),
                                      static_cast<unsigned short>(x - start), 1});
        }
    }
    return runs;
}

// How a window's raster is shown on its X window, read from its record under the lock.
struct Showing {
    unsigned long xWindow = 0;
    int depth = 0;       // 32 for a window of an ARGB visual, else the screen's
    bool keyed = false;  // colour-keyed: shaped to the other pixels
    uint32_t key = 0;    // as a raster colour
    uint32_t alpha = 255;
};

Showing ShowingOf(const WindowRecord& record)
{
    Showing showing;
    showing.xWindow = record.xWindow;
    showing.depth = record.xDepth;
    const bool layered = (record.exStyle & WS_EX_LAYERED) != 0;
    showing.keyed = layered && (record.layeredFlags & LWA_COLORKEY);
    showing.key = RasterColour(record.colourKey);
    showing.alpha = layered && (record.layeredFlags & LWA_ALPHA) ? record.alpha : 255u;
    return showing;
}

// Premultiplied alpha for an ARGB visual: the key and the window's alpha in every pixel.
void ApplyAlpha(std::vector<uint32_t>& pixels, const Showing& showing)
{
    for (uint32_t& pixel : pixels) {
        const uint32_t colour = pixel & 0xFFFFFFu;
        const uint32_t alpha = showing.keyed && colour == showing.key ? 0u : showing.alpha;
        auto channel = [&](int shift) { return ((colour >> shift & 0xFF) * alpha / 255) << shift; };
        pixel = alpha << 24 | channel(16) | channel(8) | channel(0);
    }
}

// Puts the raster into the X window; a colour-keyed window is shaped to the pixels that are
// not the key, so that what lies beneath shows through the rest, and a window of an ARGB
// visual carries the alpha for a compositing manager. An X window that is gone by now only
// costs an ignored error.
void ShowOnDisplay(const Showing& showing, std::vector<uint32_t> pixels, LONG width, LONG height)
{
    Display* display = SharedDisplay();
    if (!display || !showing.xWindow || width <= 0 || height <= 0) return;
    const int screen = DefaultScreen(display);
    const bool argb = showing.depth == 32;
    const int depth = argb ? 32 : DefaultDepth(display, screen);
    if (depth != 24 && depth != 32) return;  // the raster's layout is the TrueColor one of 32 bits a pixel
    // Shaped first: the area a new shape uncovers is cleared by the server, which would wipe
    // the picture put before it.
    if (showing.keyed) {
        std::vector<XRectangle> runs = UnkeyedRuns(pixels, width, height, showing.key);
        XShapeCombineRectangles(display, showing.xWindow, ShapeBounding, 0, 0, runs.data(),
                                static_cast<int>(runs.size()), ShapeSet, YXBanded);
    }
    if (argb) ApplyAlpha(pixels, showing);
    auto* data = static_cast<char*>(std::malloc(pixels.size() * sizeof(uint32_t)));
    if (!data) return;
    std::memcpy(data, pixels.data(), pixels.size() * sizeof(uint32_t));
    XImage* image = XCreateImage(display, argb ? nullptr : DefaultVisual(display, screen), static_cast<unsigned>(depth),
                                 ZPixmap, 0, data, static_cast<unsigned>(width), static_cast<unsigned>(height), 32, 0);
    if (!image) {
        std::free(data);
        return;
    }
    // A drawable of another depth than the screen's needs a context of its own.
    GC context = argb ? XCreateGC(display, showing.xWindow, 0, nullptr) : DefaultGC(display, screen);
    XPutImage(display, showing.xWindow, context, image, 0, 0, 0, 0, static_cast<unsigned>(width),
              static_cast<unsigned>(height));
    if (argb) XFreeGC(display, context);
    XDestroyImage(image);  // frees data
    // Carried out before the paint ends: whoever looks at the screen through another
    // connection once the window has painted finds the picture there.
    XSync(display, False);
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
    Showing showing;
    {
        WindowTable& table = Windows();
        std::lock_guard<std::mutex> guard(table.lock);
        WindowRecord* record = FindRecord(table, window);
        if (!record) return FALSE;
        record->raster = buffer->pixels;
        record->rasterWidth = buffer->width;
        record->rasterHeight = buffer->height;
        record->invalid = false;
        showing = ShowingOf(*record);
    }
    ShowOnDisplay(showing, std::move(buffer->pixels), buffer->width, buffer->height);
    return TRUE;
}

BOOL UpdateWindow(HWND window) { return RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW); }

BOOL SetLayeredWindowAttributes(HWND window, COLORREF key, uint8_t alpha, DWORD flags)
{
    Showing showing;
    std::vector<uint32_t> raster;
    LONG width = 0, height = 0;
    {
        WindowTable& table = Windows();
        std::lock_guard<std::mutex> guard(table.lock);
        WindowRecord* record = FindRecord(table, window);
        if (!record || !(record->exStyle & WS_EX_LAYERED)) return FALSE;
        record->colourKey = key & 0xFFFFFF;
        record->alpha = alpha;
        record->layeredFlags = flags;
        showing = ShowingOf(*record);
        raster = record->raster;
        width = record->rasterWidth;
        height = record->rasterHeight;
    }
    // The picture shows through the new key and alpha at once, as a layered window's does.
    if (!raster.empty()) ShowOnDisplay(showing, std::move(raster), width, height);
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
