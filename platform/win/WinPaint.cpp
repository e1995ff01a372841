// Paint requests and their immediate form.
#include "platform/win/WinPaint.h"

#include "platform/win/WinMessageLoop.h"
#include "platform/win/WinThreads.h"
#include "platform/win/WinWindowRecords.h"

namespace win {

// Turns redraw and validate calls into two flags on the window's record, invalid and
// internalPaint, both guarded by the window table's lock. The painting is left to the owner
// thread's loop, which is woken for it, or is done directly through the window's procedure when
// RDW_UPDATENOW comes from that thread. A stale window gets FALSE.
BOOL RedrawWindow(HWND window, const RECT*, HRGN, UINT flags)
{
    WindowTable& table = Windows();
    DWORD owner = 0;
    WNDPROC paintNow = nullptr;
    {
        std::lock_guard<std::mutex> guard(table.lock);
        WindowRecord* record = FindRecord(table, window);
        if (!record) return FALSE;
        if (flags & RDW_INVALIDATE) record->invalid = true;
        if (flags & RDW_INTERNALPAINT) record->internalPaint = true;
        owner = record->threadId;
        if ((flags & RDW_UPDATENOW) && owner == GetCurrentThreadId() && (record->invalid || record->internalPaint)) {
            // An internal paint is used up by this call, while invalid stays set until the
            // procedure validates the window.
            record->internalPaint = false;
            paintNow = record->proc;
        }
    }
    // Called with the lock released, because the procedure may call ValidateRect, which takes the
    // same lock.
    if (paintNow) {
        paintNow(window, WM_PAINT, 0, 0);
    } else {
        WakeMessageLoop(owner);
    }
    return TRUE;
}

BOOL InvalidateRect(HWND window, const RECT*, BOOL)
{
    if (!window) return FALSE;
    return RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE);
}

BOOL ValidateRect(HWND window, const RECT*)
{
    WindowTable& table = Windows();
    std::lock_guard<std::mutex> guard(table.lock);
    WindowRecord* record = FindRecord(table, window);
    if (!record) return FALSE;
    record->invalid = false;
    return TRUE;
}

}  // namespace win
