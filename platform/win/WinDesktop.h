// Monitors, keyboard focus and the foreground window, answered from a small model that
// tests and the host program set up. Windows are opaque handles here.
#pragma once

#include <vector>

#include "platform/win/WinTypes.h"

namespace win {

struct HMONITOR__;
using HMONITOR = HMONITOR__*;

constexpr DWORD MONITOR_DEFAULTTONEAREST = 0x2;

struct MONITORINFO {
    DWORD cbSize;
    RECT rcMonitor;
    RECT rcWork;
    DWORD dwFlags;
};

HMONITOR MonitorFromRect(const RECT* rect, DWORD flags);
BOOL GetMonitorInfoW(HMONITOR monitor, MONITORINFO* info);

// The keyboard focus (defined with the window layer's input, WinInput.h).
HWND GetFocus();
HWND SetFocus(HWND window);  // returns the window that had the focus
HWND GetForegroundWindow();
BOOL SetForegroundWindow(HWND window);

struct MonitorModel {
    RECT monitor;
    RECT work;
};
// The monitors of the model; the first is the primary. Default: one 1920 x 1080 monitor
// with a 40-pixel task bar at the bottom. An empty list restores the default.
void SetMonitors(const std::vector<MonitorModel>& monitors);
// Test aid: SetForegroundWindow refuses, as Windows does for a process not in front.
void SetForegroundRefused(bool refused);

}  // namespace win
