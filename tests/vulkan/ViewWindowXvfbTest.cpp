// Tests of the view window on a real X display (a private Xvfb) with the device: a real
// swapchain on the window's Xlib surface that draws and presents frames, and pointer
// input sent as X events reaching the window's gestures.
#include <X11/Xlib.h>
#include <gtest/gtest.h>

#include "platform/win/WinWindow.h"
#include "tests/common/XvfbDisplay.h"
#include "tests/vulkan/TestDevice.h"
#include "tests/vulkan/ViewWindowFixture.h"
#include "vulkan/VulkanSwapchain.h"

namespace {

using tsltest::NotingWindow;

class ViewWindowOnXvfb : public tsltest::DeviceTest {
protected:
    void SetUp() override
    {
        // The display comes before the device, whose instance then has the Xlib surface.
        TSL_REQUIRE_XVFB_DISPLAY();
        if (!win::WindowsOnDisplay()) GTEST_SKIP() << "an earlier case of this process made its windows off-screen";
        DeviceTest::SetUp();
    }
};

TEST_F(ViewWindowOnXvfb, FramesArePresentedAndSentButtonsBecomeGestures)
{
    NotingWindow window(vulkan);
    window.noted.drawFrames = true;
    ASSERT_TRUE(window.Create(nullptr, 1, 1));
    ASSERT_NE(window.swapchain, nullptr);
    EXPECT_NE(window.swapchain->surface, VK_NULL_HANDLE);
    EXPECT_NE(window.swapchain->swapchain, VK_NULL_HANDLE);
    ASSERT_TRUE(window.notes.WaitFor([&] { return window.noted.frameCounter > 0; }));
    window.Redraw(1);
    ASSERT_TRUE(window.notes.WaitFor([&] { return window.noted.frameCounter > 1; }));

    Display* sender = XOpenDisplay(nullptr);
    ASSERT_NE(sender, nullptr);
    XEvent press{};
    press.xbutton.type = ButtonPress;
    press.xbutton.window = win::XWindowOf(window.handle);
    press.xbutton.button = Button3;
    press.xbutton.x_root = 100 + 30;  // the window stands at (100, 100)
    press.xbutton.y_root = 100 + 40;
    ASSERT_NE(XSendEvent(sender, press.xbutton.window, False, ButtonPressMask, &press), 0);
    XFlush(sender);
    EXPECT_TRUE(window.notes.WaitFor([&] { return !window.notes.gestures.empty(); }));
    {
        std::lock_guard<std::mutex> guard(window.notes.lock);
        ASSERT_FALSE(window.notes.gestures.empty());
        EXPECT_EQ(window.notes.gestures[0].button, 1);
        EXPECT_EQ(window.notes.gestures[0].pressPosition[0], 30.0f);
        EXPECT_EQ(window.notes.gestures[0].pressPosition[1], 40.0f);
    }
    XCloseDisplay(sender);
    EXPECT_TRUE(window.Destroy());
}

}  // namespace
