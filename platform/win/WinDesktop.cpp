// The desktop model behind the monitor and foreground queries.
#include "platform/win/WinDesktop.h"

#include <algorithm>
#include <cstdint>
#include <mutex>

namespace win {

namespace {

// Keeps a list of monitors and one foreground window in memory and answers the desktop queries
// from them. SetMonitors replaces the list that MonitorFromRect and GetMonitorInfoW search, and a
// monitor handle is just a position in that list. The list is never empty, so a non-null rectangle
// always finds a monitor. One mutex guards all of this changeable state.
const std::vector<MonitorModel> defaultMonitors = {{{0, 0, 1920, 1080}, {0, 0, 1920, 1040}}};

std::mutex desktopLock;  // guards everything below
std::vector<MonitorModel> monitors = defaultMonitors;
HWND foreground = nullptr;
bool foregroundRefused = false;

// Shared area of two rectangles; those that only touch give 0. The 64-bit type keeps the
// differences and the product from overflowing.
int64_t Overlap(const RECT& a, const RECT& b)
{
    const int64_t w = std::min<int64_t>(a.right, b.right) - std::max<int64_t>(a.left, b.left);
    const int64_t h = std::min<int64_t>(a.bottom, b.bottom) - std::max<int64_t>(a.top, b.top);
    return w > 0 && h > 0 ? w * h : 0;
}

// Distance between two ranges on one axis, 0 when they meet or overlap: 100 to 200 and 250 to 300
// give 50.
int64_t Gap(int64_t lowA, int64_t highA, int64_t lowB, int64_t highB)
{
    if (highA < lowB) return lowB - highA;
    if (highB < lowA) return lowA - highB;
    return 0;
}

// Monitor handles are 1-based indexes into the model.
HMONITOR HandleOf(size_t index) { return reinterpret_cast<HMONITOR>(static_cast<uintptr_t>(index + 1)); }

}  // namespace

HMONITOR MonitorFromRect(const RECT* rect, DWORD)
{
    if (rect == nullptr) return nullptr;
    std::lock_guard<std::mutex> guard(desktopLock);
    // Largest overlap wins; without any, the nearest monitor.
    size_t best = 0;
    // Below any real overlap, so the first monitor is always taken; on a tie the earlier one
    // stays.
    int64_t bestOverlap = -1;
    for (size_t i = 0; i < monitors.size(); ++i) {
        const int64_t overlap = Overlap(*rect, monitors[i].monitor);
        if (overlap > bestOverlap) {
            bestOverlap = overlap;
            best = i;
        }
    }
    // Also reached by an empty rectangle; inside a monitor its distance is 0, so it still finds
    // that one.
    if (bestOverlap == 0) {
        int64_t bestDistance = INT64_MAX;
        for (size_t i = 0; i < monitors.size(); ++i) {
            const RECT& m = monitors[i].monitor;
            const int64_t dx = Gap(rect->left, rect->right, m.left, m.right);
            const int64_t dy = Gap(rect->top, rect->bottom, m.top, m.bottom);
            // Squared distances order the same as real ones. A rectangle starting at x = 2000
            // beside the default monitor gives 80 * 80 = 6400.
            if (dx * dx + dy * dy < bestDistance) {
                bestDistance = dx * dx + dy * dy;
                best = i;
            }
        }
    }
    return HandleOf(best);
}

BOOL GetMonitorInfoW(HMONITOR monitor, MONITORINFO* info)
{
    // The caller must set cbSize before the call.
    if (info == nullptr || info->cbSize != sizeof(MONITORINFO)) return FALSE;
    const uintptr_t index = reinterpret_cast<uintptr_t>(monitor);
    std::lock_guard<std::mutex> guard(desktopLock);
    // Handles are checked against the present list: after SetMonitors, an old one may be refused
    // or mean the monitor now at that position.
    if (index == 0 || index > monitors.size()) return FALSE;
    info->rcMonitor = monitors[index - 1].monitor;
    info->rcWork = monitors[index - 1].work;
    info->dwFlags = index == 1 ? 1u : 0u;  // MONITORINFOF_PRIMARY
    return TRUE;
}

HWND GetForegroundWindow()
{
    std::lock_guard<std::mutex> guard(desktopLock);
    return foreground;
}

// A refusal leaves the earlier foreground window in place. The handle is stored without checking
// that such a window exists.
BOOL SetForegroundWindow(HWND window)
{
    std::lock_guard<std::mutex> guard(desktopLock);
    if (window == nullptr || foregroundRefused) return FALSE;
    foreground = window;
    return TRUE;
}

void SetMonitors(const std::vector<MonitorModel>& model)
{
    std::lock_guard<std::mutex> guard(desktopLock);
    monitors = model.empty() ? defaultMonitors : model;
}

void SetForegroundRefused(bool refused)
{
    std::lock_guard<std::mutex> guard(desktopLock);
    foregroundRefused = refused;
}

}  // namespace win
