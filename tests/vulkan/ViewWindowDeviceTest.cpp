// Tests of the view window on the device, off the display: the swapchain made at creation
// and removed with the window, a minimised window leaving it alone, and painting that never
// waits for the device lock but comes back once the lock is free.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/win/WinCursor.h"
#include "platform/win/WinInput.h"
#include "platform/win/WinWindow.h"
#include "tests/vulkan/TestDevice.h"
#include "tests/vulkan/ViewWindowFixture.h"
#include "vulkan/VulkanSwapchain.h"

namespace {

using tsltest::NotingWindow;

class ViewWindowOnDevice : public tsltest::DeviceTest {
protected:
    void SetUp() override
    {
        unsetenv("DISPLAY");
        DeviceTest::SetUp();
    }
};

TEST_F(ViewWindowOnDevice, CreationAddsTheSwapchainAndDestructionRemovesIt)
{
    NotingWindow window(vulkan);
    window.noted.drawFrames = true;  // drawn into the off-screen swapchain
    ASSERT_TRUE(window.Create(nullptr, 1, 1));
    ASSERT_NE(window.swapchain, nullptr);
    ASSERT_TRUE(window.Fence());  // the thread has shown the window, which sizes the swapchain
    EXPECT_TRUE(window.swapchain->HasSurface());
    EXPECT_TRUE(window.swapchain->HasSwapchain());
    EXPECT_NE(window.key.colorFormat, VK_FORMAT_UNDEFINED);
    ASSERT_EQ(vulkan->windows.size(), 1u);
    EXPECT_EQ(vulkan->windows[0], &window);
    EXPECT_TRUE(window.notes.WaitFor([&] { return window.noted.frameCounter > 0; }));  // the first show paints
    window.Redraw(1);
    EXPECT_TRUE(window.notes.WaitFor([&] { return window.noted.frameCounter > 1; }));

    EXPECT_TRUE(window.Destroy());
    EXPECT_EQ(window.swapchain, nullptr);
    EXPECT_TRUE(vulkan->windows.empty());
    EXPECT_TRUE(vulkan->views.empty());
}

TEST_F(ViewWindowOnDevice, MinimisedSizeLeavesTheSwapchainAlone)
{
    NotingWindow window(vulkan);
    ASSERT_TRUE(window.Create(nullptr, 1, 1));
    ASSERT_NE(window.swapchain, nullptr);
    // Showing the window sizes its swap chain under the lock: the thread is past that once
    // its loop answers.
    ASSERT_TRUE(window.Fence());
    // With the device lock held here, a rebuild on the window's thread would stop it before
    // the fence; the minimised size must pass without the lock.
    vulkan->deviceLock.Lock();
    ASSERT_TRUE(win::PostMessageW(window.handle, win::WM_SIZE, win::SIZE_MINIMIZED, 0));
    const bool passed = window.Fence();
    vulkan->deviceLock.Unlock();
    EXPECT_TRUE(passed);
}

TEST_F(ViewWindowOnDevice, PaintWhileTheLockIsHeldDrawsNothingAndIsRetried)
{
    NotingWindow window(vulkan);
    ASSERT_TRUE(window.Create(nullptr, 1, 1));
    ASSERT_TRUE(window.notes.WaitFor([&] { return window.noted.frameCounter > 0; }));
    // The pointer over the window makes every paint show the window's cursor first, which
    // tells when a paint ran.
    ASSERT_TRUE(win::InjectMouse(window.handle, win::WM_MOUSEMOVE, 20, 20, 0));
    ASSERT_TRUE(window.Fence());
    ASSERT_EQ(window.noted.pointerInside, 1);

    vulkan->deviceLock.Lock();
    const uint32_t framesBefore = window.noted.frameCounter;
    int begunBefore = 0;
    window.notes.Note([&] { begunBefore = window.notes.framesBegun; });
    win::SetCursor(nullptr);
    window.Redraw(0);
    const bool painted = window.notes.WaitFor([&] { return win::GetCursor() == window.currentCursor; });
    const uint32_t framesWhileLocked = window.noted.frameCounter;
    int begunWhileLocked = 0;
    window.notes.Note([&] { begunWhileLocked = window.notes.framesBegun; });
    vulkan->deviceLock.Unlock();
    EXPECT_TRUE(painted);
    EXPECT_EQ(framesWhileLocked, framesBefore);
    EXPECT_EQ(begunWhileLocked, begunBefore);
    // No new request: the skipped paint asked for the next one itself.
    EXPECT_TRUE(window.notes.WaitFor([&] { return window.noted.frameCounter > framesBefore; }));
}

}  // namespace
