// Capture, focus, key state and the delivery of mouse and key input to the windows' threads.
#include "platform/win/WinInput.h"

#include "platform/win/WinLayeredWindow.h"
#include "platform/win/WinMessageLoop.h"
#include "platform/win/WinWindow.h"
#include "platform/win/WinWindowRecords.h"

namespace win {

namespace {

// Turns pointer and key events into queued messages and keeps capture, focus, cursor position and
// key state in the shared window table. DeliverMouse and DeliverKey update that state and choose
// the receiver under the table's lock, then post after releasing it. InjectMouse and InjectKey
// check their arguments and take the same path. SetCapture, ReleaseCapture and SetFocus also
// change the table first and notify windows afterwards. Each input message carries a copy of the
// key states, and GetKeyState reads the calling thread's copy rather than the table.
WPARAM ButtonFlag(UINT message)
{
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP: return MK_LBUTTON;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP: return MK_RBUTTON;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP: return MK_MBUTTON;
    // Zero also means "not a button": IsMouseMessage tests for it, and DeliverMouse then clears no
    // button bit.
    default: return 0;
    }
}

// A button known to ButtonFlag but not listed here would be recorded as released when pressed.
bool IsButtonDown(UINT message)
{
    return message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_MBUTTONDOWN;
}

bool IsMouseMessage(UINT message)
{
    return message == WM_MOUSEMOVE || message == WM_MOUSEWHEEL || ButtonFlag(message) != 0;
}

}  // namespace

// The target is the window the event came in for; the capture window may receive the message
// instead. An unknown target drops the event before any state changes.
void DeliverMouse(HWND target, UINT message, POINT screen, int wheelDelta)
{
    WindowTable& table = Windows();
    HWND entered = nullptr, receiver = nullptr;
    DWORD enteredOwner = 0, owner = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    KeyStates keys;
    bool overOwnWindow = false;
    {
        std::lock_guard<std::mutex> guard(table.lock);
        WindowRecord* targetRecord = FindRecord(table, target);
        if (!targetRecord) return;
        table.cursorPosition = screen;
        overOwnWindow = WindowAtPoint(table, screen) != nullptr;
        // Compared with the target, not the capture window, so WM_SETCURSOR follows the pointer
        // even during a capture.
        if (message == WM_MOUSEMOVE && table.pointerWindow != target) {
            table.pointerWindow = target;
            entered = target;
            enteredOwner = targetRecord->threadId;
        }
        // With no live capture window the lookup finds nothing and the target receives the
        // message.
        WindowRecord* record = FindRecord(table, table.capture);
        // A see-through window lets the pointer pass even while it holds the capture.
        if (!record || (record->exStyle & WS_EX_TRANSPARENT)) record = targetRecord;
        receiver = HandleOf(record);
        owner = record->threadId;
        // Updated before the flags are read, so a press includes its own button and a release does
        // not. Moves and wheel turns reach the else branch with a flag of 0 and change nothing.
        if (IsButtonDown(message)) {
            table.buttonsDown |= ButtonFlag(message);
        } else {
            table.buttonsDown &= ~ButtonFlag(message);
        }
        // Copied under the lock, so the message keeps the keys as they were at this event, however
        // late its thread takes it.
        keys = table.keysDown;
        WPARAM flags = table.buttonsDown;
        if (keys[VK_SHIFT]) flags |= MK_SHIFT;
        if (keys[VK_CONTROL]) flags |= MK_CONTROL;
        // As in Win32, the wheel message carries screen coordinates and puts the delta in the high
        // word; the other messages use client coordinates.
        if (message == WM_MOUSEWHEEL) {
            wParam = MAKEWPARAM(static_cast<int>(flags), wheelDelta);
            lParam = MAKELPARAM(screen.x, screen.y);
        } else {
            // The origin is the receiver's, so under capture the coordinates can be negative:
            // origin (100, 50) and screen (90, 60) give (-10, 10).
            const POINT origin = ClientOrigin(table, *record);
            wParam = flags;
            lParam = MAKELPARAM(screen.x - origin.x, screen.y - origin.y);
        }
    }
    // Posted before the mouse message, so a window that receives both sees WM_SETCURSOR first.
    if (entered)
        PostMessageToThread(enteredOwner, entered, WM_SETCURSOR, reinterpret_cast<WPARAM>(entered),
                            MAKELPARAM(static_cast<int>(HTCLIENT), static_cast<int>(WM_MOUSEMOVE)));
    PostInputToThread(owner, receiver, message, wParam, lParam, keys);
    if (overOwnWindow) RawInputFromMouse(message, screen, wheelDelta);
}

// The focus window is not consulted: the key goes to the window the caller names.
void DeliverKey(HWND target, UINT message, UINT virtualKey)
{
    WindowTable& table = Windows();
    DWORD owner = 0;
    KeyStates keys;
    bool overOwnWindow = false;
    {
        std::lock_guard<std::mutex> guard(table.lock);
        WindowRecord* record = FindRecord(table, target);
        if (!record) return;
        // A code of 256 or more has no slot in the key table; it is still posted, but not
        // recorded.
        if (virtualKey < 256) table.keysDown[virtualKey] = message == WM_KEYDOWN;
        keys = table.keysDown;
        owner = record->threadId;
        // Raw key input depends on where the pointer was last delivered, not on the focus.
        overOwnWindow = WindowAtPoint(table, table.cursorPosition) != nullptr;
    }
    // Both values hold a repeat count of 1; a release also sets bits 30 and 31, the previous-state
    // and transition bits.
    const LPARAM lParam = message == WM_KEYUP ? static_cast<LPARAM>(0xC0000001u) : 1;
    PostInputToThread(owner, target, message, virtualKey, lParam, keys);
    if (overOwnWindow) RawInputFromKey(message, virtualKey);
}

// Nothing is posted here, so a thread's GetKeyState shows the change only once it takes a later
// input message.
void SetModifiers(bool shift, bool control, bool alt)
{
    WindowTable& table = Windows();
    std::lock_guard<std::mutex> guard(table.lock);
    table.keysDown[VK_SHIFT] = shift;
    table.keysDown[VK_CONTROL] = control;
    table.keysDown[VK_MENU] = alt;
}

HWND SetCapture(HWND window)
{
    WindowTable& table = Windows();
    HWND previous = nullptr;
    {
        std::lock_guard<std::mutex> guard(table.lock);
        // An unknown window leaves the present capture as it is. The null returned then looks the
        // same as having had no capture before.
        if (!FindRecord(table, window)) return nullptr;
        previous = table.capture;
        table.capture = window;
    }
    // Sent after the lock is released, since the mutex is not recursive and a window procedure may
    // call back into these functions. Capturing the same window again sends nothing.
    if (previous && previous != window) SendOrPost(previous, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(window));
    return previous;
}

BOOL ReleaseCapture()
{
    WindowTable& table = Windows();
    HWND previous = nullptr;
    {
        std::lock_guard<std::mutex> guard(table.lock);
        previous = table.capture;
        table.capture = nullptr;
    }
    // The zero lParam says that no window takes over the capture. Releasing with none set still
    // succeeds.
    if (previous) SendOrPost(previous, WM_CAPTURECHANGED, 0, 0);
    return TRUE;
}

HWND GetCapture()
{
    WindowTable& table = Windows();
    std::lock_guard<std::mutex> guard(table.lock);
    return table.capture;
}

HWND SetFocus(HWND window)
{
    WindowTable& table = Windows();
    HWND previous = nullptr;
    {
        std::lock_guard<std::mutex> guard(table.lock);
        previous = table.focus;
        // Stored without a lookup, unlike the capture; null clears the focus.
        table.focus = window;
    }
    if (previous != window) {
        // The table already names the new window by now, so GetFocus called while handling
        // WM_KILLFOCUS returns it, unless the focus has moved again.
        if (previous) SendOrPost(previous, WM_KILLFOCUS, reinterpret_cast<WPARAM>(window), 0);
        if (window) SendOrPost(window, WM_SETFOCUS, reinterpret_cast<WPARAM>(previous), 0);
    }
    return previous;
}

HWND GetFocus()
{
    WindowTable& table = Windows();
    std::lock_guard<std::mutex> guard(table.lock);
    return table.focus;
}

SHORT GetKeyState(int virtualKey)
{
    // The code indexes the key array, so values outside it read as up.
    if (virtualKey < 0 || virtualKey >= 256) return 0;
    // -0x8000 sets just the high bit, so the result is negative while the key is down; the low
    // toggle bit is never set.
    return ThreadKeyStates()[static_cast<size_t>(virtualKey)] ? static_cast<SHORT>(-0x8000) : 0;
}

BOOL GetCursorPos(POINT* point)
{
    if (!point) return FALSE;
    WindowTable& table = Windows();
    std::lock_guard<std::mutex> guard(table.lock);
    *point = table.cursorPosition;
    return TRUE;
}

BOOL ScreenToClient(HWND window, POINT* point)
{
    WindowTable& table = Windows();
    std::lock_guard<std::mutex> guard(table.lock);
    WindowRecord* record = FindRecord(table, window);
    if (!record || !point) return FALSE;
    // With the client origin at (100, 50), screen point (130, 70) becomes (30, 20); ClientToScreen
    // is the inverse.
    const POINT origin = ClientOrigin(table, *record);
    point->x -= origin.x;
    point->y -= origin.y;
    return TRUE;
}

BOOL ClientToScreen(HWND window, POINT* point)
{
    WindowTable& table = Windows();
    std::lock_guard<std::mutex> guard(table.lock);
    WindowRecord* record = FindRecord(table, window);
    if (!record || !point) return FALSE;
    const POINT origin = ClientOrigin(table, *record);
    point->x += origin.x;
    point->y += origin.y;
    return TRUE;
}

HWND WindowFromPoint(POINT point)
{
    WindowTable& table = Windows();
    std::lock_guard<std::mutex> guard(table.lock);
    return WindowAtPoint(table, point);
}

BOOL InjectMouse(HWND window, UINT message, int x, int y, int wheelDelta)
{
    if (!IsMouseMessage(message)) return FALSE;
    POINT screen{x, y};
    // ClientToScreen takes and releases the table's lock itself, so it must not be called with the
    // lock held. An unknown window fails here, before the cursor moves.
    if (!ClientToScreen(window, &screen)) return FALSE;
    DeliverMouse(window, message, screen, wheelDelta);
    return TRUE;
}

BOOL InjectKey(HWND window, UINT message, UINT virtualKey)
{
    // Other key messages are refused because DeliverKey would record anything but WM_KEYDOWN as a
    // release.
    if ((message != WM_KEYDOWN && message != WM_KEYUP) || !IsWindow(window)) return FALSE;
    DeliverKey(window, message, virtualKey);
    return TRUE;
}

}  // namespace win
