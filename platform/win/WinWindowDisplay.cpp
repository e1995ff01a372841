// A window's pixels, title, size limits and keyboard input on its X window.
#include "platform/win/WinWindowDisplay.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/win/WinWindowRecords.h"

namespace win {

namespace {

::Window XWindowOfRecord(HWND window)
{
    // Answers 0 for a stale window and an off-screen one alike. The table's lock is released on
    // return, so callers make their X calls without holding it.
    WindowTable& table = Windows();
    std::lock_guard<std::mutex> guard(table.lock);
    const WindowRecord* record = FindRecord(table, window);
    return record ? record->xWindow : 0;
}

}  // namespace

BOOL ShowWindowPixels(HWND window, const uint32_t* pixels, int width, int height)
{
    if (!pixels || width <= 0 || height <= 0) return FALSE;
    Display* display = SharedDisplay();
    const ::Window xWindow = XWindowOfRecord(window);
    if (!display || !xWindow) return FALSE;
    const int screen = DefaultScreen(display);
    Visual* visual = DefaultVisual(display, screen);
    const int depth = DefaultDepth(display, screen);
    // ZPixmap at 32 bits per pixel of a 24-bit TrueColor screen holds 0x00RRGGBB words, the
    // layout of the pixels given; another screen is not ours to convert for.
    if (depth != 24 && depth != 32) return FALSE;
    // Widened before multiplying, because the byte count can exceed an int: 30000 by 30000 pixels
    // take 3,600,000,000 bytes.
    const size_t bytes = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
    char* data = static_cast<char*>(std::malloc(bytes));  // XDestroyImage frees it
    if (!data) return FALSE;
    // The image takes over its data pointer, so it gets a copy and the caller keeps its own
    // pixels.
    std::memcpy(data, pixels, bytes);
    // Rows are packed without padding, width * 4 bytes each: a row of 100 pixels takes 400.
    XImage* image = XCreateImage(display, visual, static_cast<unsigned>(depth), ZPixmap, 0, data,
                                 static_cast<unsigned>(width), static_cast<unsigned>(height), 32, width * 4);
    // No image took ownership of the block, so it is freed here.
    if (!image) {
        std::free(data);
        return FALSE;
    }
    XPutImage(display, xWindow, DefaultGC(display, screen), image, 0, 0, 0, 0, static_cast<unsigned>(width),
              static_cast<unsigned>(height));
    XDestroyImage(image);
    // Shown once this returns: what reads the screen next (a person's screenshot, another
    // client) finds the pixels there.
    XSync(display, False);
    return TRUE;
}

// The title is kept in the record for off-screen and child windows too, and FindWindowA compares
// against it.
BOOL SetWindowTextW(HWND window, LPCWSTR text)
{
    ::Window xWindow = 0;
    std::string name;
    {
        WindowTable& table = Windows();
        std::lock_guard<std::mutex> guard(table.lock);
        WindowRecord* record = FindRecord(table, window);
        if (!record) return FALSE;
        record->title = text ? text : L"";
        // Only the X name is narrowed: each character from 128 up becomes one '?', while the
        // record keeps the full text.
        for (wchar_t c : record->title) name.push_back(c < 0x80 ? static_cast<char>(c) : '?');
        // A child leaves xWindow at 0, which skips the X call below and still answers TRUE.
        xWindow = record->parent ? 0 : record->xWindow;
    }
    if (Display* display = SharedDisplay(); display && xWindow) {
        XStoreName(display, xWindow, name.c_str());
        XFlush(display);
    }
    return TRUE;
}

BOOL TakeKeyboardInput(HWND window)
{
    Display* display = SharedDisplay();
    const ::Window xWindow = XWindowOfRecord(window);
    if (!display || !xWindow) return FALSE;
    // The X server accepts focus only for a viewable window and reports a refusal later as an
    // error, so TRUE means the request was sent. If the window stops being viewable, focus reverts
    // to the pointer root.
    XSetInputFocus(display, xWindow, RevertToPointerRoot, CurrentTime);
    XFlush(display);
    return TRUE;
}

BOOL SetWindowSizeLimits(HWND window, int minWidth, int minHeight, int maxWidth, int maxHeight)
{
    constexpr int kUnbounded = 32767;  // the largest a window side can be
    ::Window xWindow = 0;
    {
        WindowTable& table = Windows();
        std::lock_guard<std::mutex> guard(table.lock);
        const WindowRecord* record = FindRecord(table, window);
        if (!record || record->parent) return FALSE;
        xWindow = record->xWindow;
    }
    Display* display = SharedDisplay();
    if (!display || !xWindow) return FALSE;
    XSizeHints hints{};
    // PPosition marks the position as chosen by the program; without it a window manager may place
    // the window itself.
    hints.flags = PPosition | PMinSize | PMaxSize;
    hints.min_width = std::max(minWidth, 1);
    hints.min_height = std::max(minHeight, 1);
    // The largest side never falls below the least: a minimum of 300 with a maximum of 200 gives
    // 300 for both, fixing that side. A maximum of 0 or less gives 32767.
    hints.max_width = maxWidth > 0 ? std::max(maxWidth, hints.min_width) : kUnbounded;
    hints.max_height = maxHeight > 0 ? std::max(maxHeight, hints.min_height) : kUnbounded;
    // This replaces the window's whole hints property, so each call must carry every limit;
    // nothing from an earlier call is merged in.
    XSetWMNormalHints(display, xWindow, &hints);
    XFlush(display);
    return TRUE;
}

BOOL GetScreenSize(int* width, int* height)
{
    Display* display = SharedDisplay();
    // On failure neither output is written, so callers must not read them after FALSE.
    if (!display || !width || !height) return FALSE;
    *width = DisplayWidth(display, DefaultScreen(display));
    *height = DisplayHeight(display, DefaultScreen(display));
    return TRUE;
}

}  // namespace win
