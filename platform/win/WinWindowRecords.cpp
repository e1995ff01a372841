// The window table, the display connection and the paths by which messages reach a
// window's own thread.
#include "platform/win/WinWindowRecords.h"

#include <X11/Xlib.h>

#include <new>
#include <vector>

#include "platform/win/WinLayeredWindow.h"
#include "platform/win/WinWindow.h"
#include "platform/win/WinMessageLoop.h"
#include "platform/win/WinThreads.h"

namespace win {

namespace {

// Windows destroyed with their parent leave stale X ids behind: the errors they cause are
// expected and must not end the process, as Xlib's default handler would.
int IgnoreXError(Display*, XErrorEvent*) { return 0; }

}  // namespace

WindowTable& Windows()
{
    // Never destroyed, so that it outlives every thread's last message; held in static storage
    // rather than on the heap, so that a module that carries this layer and is unloaded leaves
    // nothing behind once its windows and classes are gone.
    alignas(WindowTable) static unsigned char storage[sizeof(WindowTable)];
    static WindowTable* table = new (storage) WindowTable;
    return *table;
}

WindowRecord* FindRecord(WindowTable& table, HWND window)
{
    auto* record = reinterpret_cast<WindowRecord*>(window);
    return record && table.windows.count(record) ? record : nullptr;
}

POINT ClientOrigin(WindowTable& table, const WindowRecord& record)
{
    POINT origin{record.x, record.y};
    for (WindowRecord* up = FindRecord(table, record.parent); up; up = FindRecord(table, up->parent)) {
        origin.x += up->x;
        origin.y += up->y;
    }
    return origin;
}

HWND WindowAtPoint(WindowTable& table, POINT screen)
{
    WindowRecord* best = nullptr;
    int bestDepth = -1;
    for (WindowRecord* record : table.windows) {
        if (!record->visible || record->minimised || record->destroying) continue;
        if (record->exStyle & WS_EX_TRANSPARENT) continue;  // the pointer passes through it
        const POINT origin = ClientOrigin(table, *record);
        if (screen.x < origin.x || screen.y < origin.y || screen.x >= origin.x + record->width ||
            screen.y >= origin.y + record->height)
            continue;
        int depth = 0;
        bool shown = true;
        for (WindowRecord* up = FindRecord(table, record->parent); up; up = FindRecord(table, up->parent)) {
            ++depth;
            shown = shown && up->visible && !up->minimised;
        }
        if (!shown) continue;
        // At one depth the topmost band lies above the others, each in its order.
        const auto above = [](const WindowRecord* a, const WindowRecord* b) {
            const bool aTop = (a->exStyle & WS_EX_TOPMOST) != 0, bTop = (b->exStyle & WS_EX_TOPMOST) != 0;
            return aTop != bTop ? aTop : a->z > b->z;
        };
        if (depth > bestDepth || (depth == bestDepth && above(record, best))) {
            best = record;
            bestDepth = depth;
        }
    }
    return HandleOf(best);
}

ATOM AddWindowClass(LPCWSTR name, WNDPROC proc, UINT style, HBRUSH background)
{
    WindowTable& table = Windows();
    std::lock_guard<std::mutex> guard(table.lock);
    auto [entry, added] = table.classes.emplace(name, WindowClassEntry{proc, style, table.nextAtom, background});
    if (!added) return 0;
    ++table.nextAtom;
    return entry->second.atom;
}

ClassRemoval RemoveWindowClass(LPCWSTR name)
{
    WindowTable& table = Windows();
    std::lock_guard<std::mutex> guard(table.lock);
    auto found = table.classes.find(name);
    if (found == table.classes.end()) return ClassRemoval::unknown;
    for (WindowRecord* record : table.windows) {
        if (record->className == found->first) return ClassRemoval::hasWindows;
    }
    table.classes.erase(found);
    return ClassRemoval::removed;
}

void SendOrPost(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    WindowTable& table = Windows();
    WNDPROC proc = nullptr;
    DWORD owner = 0;
    {
        std::lock_guard<std::mutex> guard(table.lock);
        WindowRecord* record = FindRecord(table, window);
        if (!record) return;
        proc = record->proc;
        owner = record->threadId;
    }
    if (owner != GetCurrentThreadId()) {
        PostMessageToThread(owner, window, message, wParam, lParam);
    } else if (proc) {
        proc(window, message, wParam, lParam);
    }
}

HWND TakePaintWindow(DWORD threadId, bool take)
{
    WindowTable& table = Windows();
    std::lock_guard<std::mutex> guard(table.lock);
    for (WindowRecord* record : table.windows) {
        if (record->threadId != threadId || record->destroying || !record->proc) continue;
        if (!record->invalid && !record->internalPaint) continue;
        if (take) record->internalPaint = false;  // an invalid area stays until the window validates it
        return HandleOf(record);
    }
    return nullptr;
}

void ForgetThreadWindows(DWORD threadId)
{
    WindowTable& table = Windows();
    std::vector<WindowRecord*> gone;
    {
        std::lock_guard<std::mutex> guard(table.lock);
        for (WindowRecord* record : table.windows) {
            if (record->threadId == threadId) gone.push_back(record);
        }
        for (WindowRecord* record : gone) {
            table.windows.erase(record);
            const HWND handle = HandleOf(record);
            ForgetRawInputTarget(handle);
            if (table.capture == handle) table.capture = nullptr;
            if (table.focus == handle) table.focus = nullptr;
            if (table.pointerWindow == handle) table.pointerWindow = nullptr;
        }
    }
    for (WindowRecord* record : gone) {
        DestroyXWindow(*record);
        delete record;
    }
}

void DestroyXWindow(const WindowRecord& record)
{
    Display* display = SharedDisplay();
    if (!display || !record.xWindow) return;
    XDestroyWindow(display, record.xWindow);
    if (record.xColormap) XFreeColormap(display, record.xColormap);
    XSync(display, False);
}

Display* SharedDisplay()
{
    static Display* display = [] {
        XInitThreads();  // view windows use the connection from their own threads
        Display* opened = XOpenDisplay(nullptr);
        if (opened) {
            XSetErrorHandler(IgnoreXError);
            StartXEventReader(opened);
        }
        return opened;
    }();
    return display;
}

void InvalidateWindow(HWND window)
{
    WindowTable& table = Windows();
    DWORD owner = 0;
    {
        std::lock_guard<std::mutex> guard(table.lock);
        WindowRecord* record = FindRecord(table, window);
        if (!record) return;
        record->invalid = true;
        owner = record->threadId;
    }
    WakeMessageLoop(owner);
}

}  // namespace win
