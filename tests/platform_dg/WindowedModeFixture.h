// The dialog manager's windowed mode for a test, on the process's own Xvfb display, with a
// second connection to that display through which the test reads the windows as the screen
// shows them (and moves and sizes them as a window manager would).
#pragma once

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/dg/DGState.h"
#include "platform/dg/DGWindowed.h"
#include "platform/win/WinMessageLoop.h"
#include "platform/win/WinWindow.h"
#include "tests/common/XvfbDisplay.h"

namespace tsltest {

// Carries out every message waiting for the calling thread.
inline void PumpMessages()
{
    win::MSG message;
    while (win::PeekMessageW(&message, nullptr, 0, 0, win::PM_REMOVE)) win::DispatchMessageW(&message);
}

class WindowedModeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string why;
        if (!StartXvfbDisplay(why)) GTEST_SKIP() << why;
        dg::Reset();
        ASSERT_TRUE(dg::StartWindowedMode());
        screen = XOpenDisplay(nullptr);
        ASSERT_NE(screen, nullptr);
    }
    void TearDown() override
    {
        if (screen) XCloseDisplay(screen);
        dg::StopWindowedMode();
        dg::Reset();
    }
    // The window's pixel (0xRRGGBB) as a screenshot reads it; 0 when it cannot be read.
    uint32_t Pixel(win::HWND window, int x, int y) const
    {
        XImage* image = XGetImage(screen, win::XWindowOf(window), x, y, 1, 1, AllPlanes, ZPixmap);
        if (!image) return 0;
        const uint32_t pixel = static_cast<uint32_t>(XGetPixel(image, 0, 0)) & 0xFFFFFF;
        XDestroyImage(image);
        return pixel;
    }

    Display* screen = nullptr;
};

}  // namespace tsltest
