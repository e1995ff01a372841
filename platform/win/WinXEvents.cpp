// The X event reader: one thread pulls the shared connection's events and turns each into
// a message for the thread that owns its window, waking that thread's loop.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <poll.h>

#include <atomic>
#include <thread>

#include "platform/win/WinInput.h"
#include "platform/win/WinMessageLoop.h"
#include "platform/win/WinWindowRecords.h"

namespace win {

namespace {

// Stops and joins the reader when the process ends. When the reader itself ends the
// process (Xlib exits on a lost connection) it cannot wait for itself.
struct Reader {
    std::atomic<bool> stop{false};
    std::thread thread;
    ~Reader()
    {
        stop = true;
        if (!thread.joinable()) return;
        if (thread.get_id() == std::this_thread::get_id()) {
            thread.detach();
        } else {
            thread.join();
        }
    }
};

Reader reader;

struct Target {
    HWND window = nullptr;
    DWORD owner = 0;
    bool topLevel = false;
};

Target TargetOf(::Window xWindow)
{
    WindowTable& table = Windows();
    std::lock_guard<std::mutex> guard(table.lock);
    for (WindowRecord* record : table.windows) {
        if (record->xWindow == xWindow && !record->destroying)
            return Target{HandleOf(record), record->threadId, record->parent == nullptr};
    }
    return {};
}

UINT VirtualKey(KeySym symbol)
{
    if (symbol >= XK_a && symbol <= XK_z) return static_cast<UINT>('A' + (symbol - XK_a));
    if (symbol >= XK_A && symbol <= XK_Z) return static_cast<UINT>('A' + (symbol - XK_A));
    if (symbol >= XK_0 && symbol <= XK_9) return static_cast<UINT>('0' + (symbol - XK_0));
    switch (symbol) {
    case XK_Escape: return VK_ESCAPE;
    case XK_space: return VK_SPACE;
    case XK_Delete: return VK_DELETE;
    case XK_BackSpace: return VK_BACK;
    case XK_Tab: return VK_TAB;
    case XK_Return: return VK_RETURN;
    case XK_Home: return VK_HOME;
    case XK_End: return VK_END;
    case XK_Left: return VK_LEFT;
    case XK_Up: return VK_UP;
    case XK_Right: return VK_RIGHT;
    case XK_Down: return VK_DOWN;
    case XK_Control_L:
    case XK_Control_R: return VK_CONTROL;
    case XK_Shift_L:
    case XK_Shift_R: return VK_SHIFT;
    case XK_Alt_L:
    case XK_Alt_R: return VK_MENU;
    default: return 0;
    }
}

void Modifiers(unsigned int state)
{
    SetModifiers((state & ShiftMask) != 0, (state & ControlMask) != 0, (state & Mod1Mask) != 0);
}

UINT ButtonMessage(unsigned int button, bool press)
{
    switch (button) {
    case Button1: return press ? WM_LBUTTONDOWN : WM_LBUTTONUP;
    case Button2: return press ? WM_MBUTTONDOWN : WM_MBUTTONUP;
    case Button3: return press ? WM_RBUTTONDOWN : WM_RBUTTONUP;
    default: return 0;
    }
}

// Where a top-level window now lies on the screen. The server's own notice gives the place in
// the parent, which under a reparenting window manager is the manager's frame; the manager's
// synthetic notice gives it on the root; false for a window that is gone meanwhile.
bool ScreenPlace(Display* display, const XConfigureEvent& configure, POINT& place)
{
    if (configure.send_event) {
        place = POINT{configure.x, configure.y};
        return true;
    }
    int x = 0, y = 0;
    ::Window child = 0;
    if (!XTranslateCoordinates(display, configure.window, DefaultRootWindow(display), 0, 0, &x, &y, &child))
        return false;
    place = POINT{x, y};
    return true;
}

void Moved(const Target& target, POINT place)
{
    bool changed = false;
    {
        WindowTable& table = Windows();
        std::lock_guard<std::mutex> guard(table.lock);
        WindowRecord* record = FindRecord(table, target.window);
        if (record && (record->x != place.x || record->y != place.y)) {
            record->x = place.x;
            record->y = place.y;
            changed = true;
        }
    }
    if (changed) PostMessageToThread(target.owner, target.window, WM_MOVE, 0, MAKELPARAM(place.x, place.y));
}

void Resized(const Target& target, int width, int height)
{
    bool changed = false;
    {
        WindowTable& table = Windows();
        std::lock_guard<std::mutex> guard(table.lock);
        WindowRecord* record = FindRecord(table, target.window);
        if (record && (record->width != width || record->height != height)) {
            record->width = width;
            record->height = height;
            changed = true;
        }
    }
    if (changed) PostMessageToThread(target.owner, target.window, WM_SIZE, SIZE_RESTORED, MAKELPARAM(width, height));
}

// The printable characters a key press types (Latin-1, as the keyboard's map gives them),
// each as a character message after the key's own; control characters stay key messages.
void DeliverTypedCharacters(const Target& target, XKeyEvent& key)
{
    char typed[8];
    KeySym symbol = 0;
    const int count = XLookupString(&key, typed, sizeof typed, &symbol, nullptr);
    for (int index = 0; index < count; ++index) {
        const auto character = static_cast<unsigned char>(typed[index]);
        if (character >= 0x20 && character != 0x7F)
            PostMessageToThread(target.owner, target.window, WM_CHAR, character, 1);
    }
}

void Translate(Display* display, XEvent& event)
{
    const Target target = TargetOf(event.xany.window);
    if (!target.window) return;
    switch (event.type) {
    case Expose: InvalidateWindow(target.window); break;
    case ConfigureNotify:
        // Only a top-level window is moved by a window manager; a child's place is its owner's.
        if (POINT place{}; target.topLevel && ScreenPlace(display, event.xconfigure, place)) Moved(target, place);
        Resized(target, event.xconfigure.width, event.xconfigure.height);
        break;
    case MotionNotify:
        Modifiers(event.xmotion.state);
        DeliverMouse(target.window, WM_MOUSEMOVE, POINT{event.xmotion.x_root, event.xmotion.y_root}, 0);
        break;
    case ButtonPress:
    case ButtonRelease: {
        Modifiers(event.xbutton.state);
        const POINT screen{event.xbutton.x_root, event.xbutton.y_root};
        if (event.xbutton.button == Button4 || event.xbutton.button == Button5) {
            // A wheel notch comes as a press and a release; the press is the step.
            if (event.type == ButtonPress)
                DeliverMouse(target.window, WM_MOUSEWHEEL, screen,
                             event.xbutton.button == Button4 ? WHEEL_DELTA : -WHEEL_DELTA);
        } else if (const UINT message = ButtonMessage(event.xbutton.button, event.type == ButtonPress)) {
            DeliverMouse(target.window, message, screen, 0);
        }
        break;
    }
    case KeyPress:
    case KeyRelease:
        if (const UINT key = VirtualKey(XLookupKeysym(&event.xkey, 0)))
            DeliverKey(target.window, event.type == KeyPress ? WM_KEYDOWN : WM_KEYUP, key);
        if (event.type == KeyPress) DeliverTypedCharacters(target, event.xkey);
        break;
    case FocusOut: PostMessageToThread(target.owner, target.window, WM_KILLFOCUS, 0, 0); break;
    case ClientMessage:
        if (static_cast<Atom>(event.xclient.data.l[0]) == XInternAtom(display, "WM_DELETE_WINDOW", False))
            PostMessageToThread(target.owner, target.window, WM_CLOSE, 0, 0);
        break;
    default: break;
    }
}

void Read(Display* display)
{
    pollfd connection{ConnectionNumber(display), POLLIN, 0};
    while (!reader.stop) {
        while (!reader.stop && XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            Translate(display, event);
        }
        // Replies read by other threads can queue events without the socket turning
        // readable, so the wait is short.
        poll(&connection, 1, 10);
    }
}

}  // namespace

void StartXEventReader(Display* display) { reader.thread = std::thread(Read, display); }

}  // namespace win
