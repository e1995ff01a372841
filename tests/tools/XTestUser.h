// A person at an X display, played by a test through the XTEST extension: the pointer's
// clicks and drags, the wheel and typed keys as the server's own input, the top-level windows
// found by their names, the keyboard focus waited for, and a window's pixels read back.
#pragma once

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tsltest {

struct ShownWindow {
    Window window = 0;
    int x = 0, y = 0, width = 0, height = 0;
};

// The display's pixels of a window, 0x00RRGGBB, rows top first (its child windows' too).
struct WindowPixels {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;
    uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
    // The pixels of the box (x, y, width, height) for which `test` holds.
    int Count(int x, int y, int w, int h, const std::function<bool(uint32_t)>& test) const
    {
        int count = 0;
        for (int row = y; row < y + h && row < height; ++row)
            for (int column = x; column < x + w && column < width; ++column) count += test(At(column, row)) ? 1 : 0;
        return count;
    }
};

class XTestUser {
public:
    // A window that went while the test looked at it is an error of the request, not of the
    // test process: Xlib's default handler would end the process.
    XTestUser() : display_(XOpenDisplay(nullptr)) { XSetErrorHandler(&IgnoreError); }
    ~XTestUser()
    {
        if (display_) XCloseDisplay(display_);
    }
    XTestUser(const XTestUser&) = delete;
    XTestUser& operator=(const XTestUser&) = delete;

    bool Open() const { return display_ != nullptr; }

    // The shown top-level windows with that name ("" : without one), oldest first.
    std::vector<ShownWindow> Windows(const std::string& name) const
    {
        std::vector<ShownWindow> found;
        Window root = 0, parent = 0, *children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count)) return found;
        for (unsigned index = 0; index < count; ++index) {
            XWindowAttributes attributes;
            if (!XGetWindowAttributes(display_, children[index], &attributes) || attributes.map_state != IsViewable)
                continue;
            char* title = nullptr;
            XFetchName(display_, children[index], &title);
            const std::string shown = title ? title : "";
            if (title) XFree(title);
            if (shown == name)
                found.push_back({children[index], attributes.x, attributes.y, attributes.width, attributes.height});
        }
        if (children) XFree(children);
        return found;
    }

    // Asks again until `ready` holds or the seconds have passed (by default a minute: a shared
    // machine can be slow); false then.
    static bool WaitFor(const std::function<bool()>& ready, int seconds = 60)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (!ready()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            usleep(50 * 1000);
        }
        return true;
    }

    // The newest shown window of the name, once there is one other than `other`.
    bool WaitForWindow(const std::string& name, ShownWindow& window, Window other = 0) const
    {
        return WaitFor([&] {
            const std::vector<ShownWindow> shown = Windows(name);
            for (auto it = shown.rbegin(); it != shown.rend(); ++it)
                if (it->window != other) {
                    window = *it;
                    return true;
                }
            return false;
        });
    }

    // The window with the keyboard focus (PointerRoot: the one under the pointer).
    Window Focus() const
    {
        Window focus = 0;
        int revert = 0;
        XGetInputFocus(display_, &focus, &revert);
        return focus;
    }
    bool WaitForFocus(Window window) const
    {
        return WaitFor([&] { return Focus() == window; });
    }

    void MoveTo(int x, int y) { Flush(XTestFakeMotionEvent(display_, -1, x, y, 0)); }
    // A click at a person's pace: the pointer comes to rest before the press, and the hand
    // lingers after the release, so that a view takes it as one click and not part of a drag
    // or a double click. The left button, unless another is given (3: the right one).
    void Click(int x, int y, unsigned button = 1)
    {
        MoveTo(x, y);
        usleep(100 * 1000);
        Flush(XTestFakeButtonEvent(display_, button, True, 0));
        usleep(50 * 1000);
        Flush(XTestFakeButtonEvent(display_, button, False, 0));
        usleep(300 * 1000);
    }
    // Two clicks well within the double-click time, the pointer at rest.
    void DoubleClick(int x, int y)
    {
        MoveTo(x, y);
        usleep(100 * 1000);
        for (int click = 0; click < 2; ++click) {
            Flush(XTestFakeButtonEvent(display_, 1, True, 0));
            usleep(50 * 1000);
            Flush(XTestFakeButtonEvent(display_, 1, False, 0));
            usleep(50 * 1000);
        }
        usleep(300 * 1000);
    }
    // The left button held down from x, y along a line to x + dx, y + dy, at a person's pace:
    // the pointer rests a moment where the drag starts, as a hand does before it presses.
    void Drag(int x, int y, int dx, int dy)
    {
        MoveTo(x, y);
        usleep(100 * 1000);
        Flush(XTestFakeButtonEvent(display_, 1, True, 0));
        usleep(50 * 1000);
        constexpr int kSteps = 15;
        for (int step = 1; step <= kSteps; ++step) {
            Flush(XTestFakeMotionEvent(display_, -1, x + dx * step / kSteps, y + dy * step / kSteps, 0));
            usleep(30 * 1000);
        }
        Flush(XTestFakeButtonEvent(display_, 1, False, 0));
    }
    void Key(KeySym symbol, bool shift = false)
    {
        const KeyCode code = XKeysymToKeycode(display_, symbol);
        const KeyCode shiftCode = XKeysymToKeycode(display_, XK_Shift_L);
        if (shift) XTestFakeKeyEvent(display_, shiftCode, True, 0);
        XTestFakeKeyEvent(display_, code, True, 0);
        XTestFakeKeyEvent(display_, code, False, 0);
        if (shift) XTestFakeKeyEvent(display_, shiftCode, False, 0);
        XSync(display_, False);
    }
    // Each character as the key that types it, Shift held where the keyboard needs it.
    void Type(const std::string& text)
    {
        for (const char character : text) {
            const char name[2] = {character, 0};
            KeySym symbol = XStringToKeysym(name);
            if (character == '/') symbol = XK_slash;
            if (character == '.') symbol = XK_period;
            if (character == '_') symbol = XK_underscore;
            if (character == '-') symbol = XK_minus;
            const KeyCode code = XKeysymToKeycode(display_, symbol);
            Key(symbol, XkbKeycodeToKeysym(display_, code, 0, 0) != symbol);
        }
    }
    // What a window manager sends when the user closes the window.
    void Close(Window window)
    {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
        XSendEvent(display_, window, False, NoEventMask, &event);
        XSync(display_, False);
    }

    // The part of the window on the screen (the server keeps no pixels of the rest), at the
    // size and place it has now.
    WindowPixels Pixels(const ShownWindow& window) const
    {
        WindowPixels read;
        XWindowAttributes now;
        if (!XGetWindowAttributes(display_, window.window, &now) || now.map_state != IsViewable) return read;
        const int screen = DefaultScreen(display_);
        const int width = std::min(now.width, DisplayWidth(display_, screen) - now.x);
        const int height = std::min(now.height, DisplayHeight(display_, screen) - now.y);
        if (width <= 0 || height <= 0) return read;
        XImage* image = XGetImage(display_, window.window, 0, 0, static_cast<unsigned>(width),
                                  static_cast<unsigned>(height), AllPlanes, ZPixmap);
        if (!image) return read;
        read.width = width;
        read.height = height;
        read.pixels.resize(static_cast<size_t>(read.width) * read.height);
        for (int y = 0; y < read.height; ++y)
            for (int x = 0; x < read.width; ++x)
                read.pixels[static_cast<size_t>(y) * read.width + x] =
                    static_cast<uint32_t>(XGetPixel(image, x, y)) & 0xFFFFFFu;
        XDestroyImage(image);
        return read;
    }

private:
    static int IgnoreError(Display*, XErrorEvent*) { return 0; }
    void Flush(int) { XSync(display_, False); }

    Display* display_;
};

}  // namespace tsltest
