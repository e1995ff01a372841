// Window tests over the platform's desktop calls.
#include "foundation/DesktopWindows.h"

#include "platform/win/WinDesktop.h"

namespace tutil {

bool HasFocus(win::HWND window) { return win::GetFocus() == window; }

bool IsForeground(win::HWND window) { return win::GetForegroundWindow() == window; }

bool BringToForeground(win::HWND window) { return win::SetForegroundWindow(window) != 0; }

namespace {

// Shifts [low, high] to lie margin inside [edgeLow, edgeHigh]; the low side is tested first.
bool KeepInside(win::LONG& low, win::LONG& high, win::LONG edgeLow, win::LONG edgeHigh, int32_t margin)
{
    win::LONG shift = 0;
    if (low - margin < edgeLow) {
        shift = edgeLow + margin - low;
    } else if (high + margin > edgeHigh) {
        shift = edgeHigh - margin - high;
    }
    low += shift;
    high += shift;
    return shift != 0;
}

}  // namespace

bool KeepRectOnMonitor(win::RECT& rect, int32_t margin)
{
    win::MONITORINFO info{};
    info.cbSize = sizeof(info);
    if (!win::GetMonitorInfoW(win::MonitorFromRect(&rect, win::MONITOR_DEFAULTTONEAREST), &info)) return false;
    const bool movedX = KeepInside(rect.left, rect.right, info.rcMonitor.left, info.rcMonitor.right, margin);
    const bool movedY = KeepInside(rect.top, rect.bottom, info.rcMonitor.top, info.rcMonitor.bottom, margin);
    return movedX || movedY;
}

}  // namespace tutil
