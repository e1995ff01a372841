// Tests of the window tests: focus, foreground and keeping a rectangle on its monitor.
#include "foundation/DesktopWindows.h"

#include <gtest/gtest.h>

#include "platform/win/WinDesktop.h"

namespace {

win::HWND FakeWindow(uintptr_t n) { return reinterpret_cast<win::HWND>(n); }

TEST(DesktopWindows, FocusAndForegroundFollowTheDesktop)
{
    win::SetFocus(FakeWindow(1));
    EXPECT_TRUE(tutil::HasFocus(FakeWindow(1)));
    EXPECT_FALSE(tutil::HasFocus(FakeWindow(2)));
    EXPECT_TRUE(tutil::BringToForeground(FakeWindow(2)));
    EXPECT_TRUE(tutil::IsForeground(FakeWindow(2)));
    win::SetForegroundRefused(true);
    EXPECT_FALSE(tutil::BringToForeground(FakeWindow(3)));
    EXPECT_TRUE(tutil::IsForeground(FakeWindow(2)));
    win::SetForegroundRefused(false);
}

TEST(DesktopWindows, KeepRectOnMonitorShiftsInsideTheMarginWithoutResizing)
{
    win::SetMonitors({{{0, 0, 1000, 800}, {0, 0, 1000, 760}}, {{1000, 0, 2000, 800}, {1000, 0, 2000, 800}}});
    struct Case {
        win::RECT in;
        win::RECT out;
        bool moved;
    };
    for (const Case& c : {
             Case{{930, 100, 1030, 200}, {890, 100, 990, 200}, true},       // 30 over the right edge of monitor 1
             Case{{100, 100, 200, 200}, {100, 100, 200, 200}, false},       // inside
             Case{{-50, 750, 50, 850}, {10, 690, 110, 790}, true},          // left and bottom
             Case{{-10, -10, 1100, 100}, {10, 10, 1120, 120}, true},        // wider than the monitor: left wins
             Case{{1500, 780, 1600, 900}, {1500, 670, 1600, 790}, true},    // the second monitor
             Case{{1700, 2000, 1800, 2100}, {1700, 690, 1800, 790}, true},  // off every monitor: nearest
         }) {
        win::RECT rect = c.in;
        EXPECT_EQ(tutil::KeepRectOnMonitor(rect, 10), c.moved) << c.in.left << "," << c.in.top;
        EXPECT_EQ(rect.left, c.out.left);
        EXPECT_EQ(rect.top, c.out.top);
        EXPECT_EQ(rect.right, c.out.right);
        EXPECT_EQ(rect.bottom, c.out.bottom);
    }
    win::SetMonitors({});
}

}  // namespace
