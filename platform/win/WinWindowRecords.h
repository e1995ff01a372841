// Internal to the stand-in's window layer: the table of window classes and windows, the
// process-wide input state (capture, focus, cursor position, keys) and the X connection.
// Lock order: a thread queue's lock may be held when the table's lock is taken, never the
// other way round; no Xlib call and no message-loop call is made while the table is locked.
#pragma once

#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "platform/win/WinGdi.h"
#include "platform/win/WinMessageLoop.h"
#include "platform/win/WinWindowMessages.h"

struct _XDisplay;

namespace win {

struct WindowRecord {
    std::wstring className;  // empty for the hidden windows of CreateHiddenWindow
    std::wstring title;
    WNDPROC proc = nullptr;
    DWORD style = 0;
    DWORD exStyle = 0;   // WS_EX_TOPMOST follows SetWindowPos
    DWORD threadId = 0;  // the creating thread, whose loop gets the window's messages
    HWND parent = nullptr;
    LONG x = 0, y = 0;  // in the parent's client area, or on the screen
    LONG width = 0, height = 0;
    bool visible = false;
    bool minimised = false;
    bool shown = false;  // shown at least once: the first show reports the size
    bool invalid = false;
    bool internalPaint = false;
    bool destroying = false;
    LONG_PTR userData = 0;
    uint64_t z = 0;                // higher is nearer the top
    unsigned long xWindow = 0;     // 0 for an off-screen window
    int xDepth = 0;                // 32 for a layered X window of an ARGB visual; 0 the screen's own
    unsigned long xColormap = 0;   // that window's colormap, freed with it
    UINT dpi = 0;                  // an off-screen window's dots per inch set by a test; 0 none
    HBRUSH background = nullptr;   // the class's
    std::vector<uint32_t> raster;  // the last paint's pixels, rasterWidth x rasterHeight
    LONG rasterWidth = 0, rasterHeight = 0;
    COLORREF colourKey = 0;
    uint8_t alpha = 255;
    DWORD layeredFlags = 0;
};

struct WindowClassEntry {
    WNDPROC proc = nullptr;
    UINT style = 0;
    ATOM atom = 0;
    HBRUSH background = nullptr;
};

struct WindowTable {
    std::mutex lock;  // guards everything below
    std::map<std::wstring, WindowClassEntry> classes;
    std::set<WindowRecord*> windows;
    ATOM nextAtom = 0xC000;
    uint64_t nextZ = 1;
    HWND capture = nullptr;
    HWND focus = nullptr;
    HWND pointerWindow = nullptr;  // the window the pointer was last over
    POINT cursorPosition{0, 0};
    KeyStates keysDown;      // as the input arrived
    WPARAM buttonsDown = 0;  // MK_ button flags
};

WindowTable& Windows();
// The record of a live window; null for a stale or foreign handle. Under the table's lock.
WindowRecord* FindRecord(WindowTable& table, HWND window);
inline HWND HandleOf(WindowRecord* record) { return reinterpret_cast<HWND>(record); }
// The screen position of the window's client origin. Under the table's lock.
POINT ClientOrigin(WindowTable& table, const WindowRecord& record);
// The deepest visible window at a screen point, the topmost of equals. Under the table's lock.
HWND WindowAtPoint(WindowTable& table, POINT screen);

ATOM AddWindowClass(LPCWSTR name, WNDPROC proc, UINT style, HBRUSH background);
enum class ClassRemoval { removed, unknown, hasWindows };
ClassRemoval RemoveWindowClass(LPCWSTR name);

// Calls the procedure at once on the window's own thread; from another thread the message
// is posted (the stand-in's sent messages between threads do not wait).
void SendOrPost(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Input as the X reader and the test injection deliver it: capture redirects the mouse,
// and the key and button state follows.
void DeliverMouse(HWND target, UINT message, POINT screen, int wheelDelta);
void DeliverKey(HWND target, UINT message, UINT virtualKey);
void SetModifiers(bool shift, bool control, bool alt);
// The raw input records of that input, for the windows registered for it; called without the
// table's lock, only for input over the process's own windows. A window's registrations go
// with it (called under the table's lock).
void RawInputFromMouse(UINT message, POINT screen, int wheelDelta);
void RawInputFromKey(UINT message, UINT virtualKey);
void ForgetRawInputTarget(HWND window);

// For the message loop: a window of the thread that wants painting (its internal-paint
// request is taken when `take`), or null; the windows of a thread that ends; and the request by which
// another thread's DestroyWindow reaches the window's own thread.
HWND TakePaintWindow(DWORD threadId, bool take);
void ForgetThreadWindows(DWORD threadId);
constexpr UINT kDestroyRequest = 0x7FF0;
// Another thread's SendMessageW, carried out by the fetching calls on the window's thread
// before they answer; lParam is the request.
constexpr UINT kSendRequest = 0x7FF1;
void CarryOutSendRequest(HWND window, LPARAM request);

// The process's display connection, opened at the first call; null when none can be opened.
_XDisplay* SharedDisplay();
// The X side of a window that has left the table, with its colormap; waits until the server
// has carried it out.
void DestroyXWindow(const WindowRecord& record);
// Starts the thread that turns X events into the owning threads' messages.
void StartXEventReader(_XDisplay* display);
// Marks a window as needing paint and wakes its thread.
void InvalidateWindow(HWND window);

}  // namespace win
