// Swapchains of windows without a view: the surface check, the swapchain and its
// attachments at the window's size, a zero size, a surface made anew, and the off-screen
// swapchain's acquire and present order.
#include <gtest/gtest.h>

#include "platform/win/WinWindow.h"
#include "tests/common/XvfbDisplay.h"
#include "tests/vulkan/TestDevice.h"
#include "vulkan/VulkanCalls.h"
#include "vulkan/VulkanSwapchain.h"

namespace {

class Swapchain : public tsltest::DeviceTest {
protected:
    void SetUp() override
    {
        tsltest::DeviceTest::SetUp();
        // A fatal assertion in the base leaves just the base's SetUp, so without this test the
        // lines below would go on without a usable device.
        if (HasFatalFailure()) return;
        window = win::CreateHiddenWindow(120, 90);
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(record.CreateSurface(vulkan->instance, window));
        ASSERT_TRUE(record.HasSurface());
        EXPECT_EQ(record.offscreenSurface, win::SurfaceExtensionName() == nullptr);
    }
    void TearDown() override
    {
        // The order matters: the surface belongs to the window and to the instance, so it goes
        // before both. This also runs when SetUp stopped early, hence the null test on the window.
        record.Destroy();
        if (window) win::DestroyWindow(window);
        tsltest::DeviceTest::TearDown();
    }
    // The position arguments are ignored because of the no-move flag. A failed assertion here ends
    // this helper, not the test that called it.
    void Resize(int width, int height)
    {
        ASSERT_TRUE(win::SetWindowPos(window, win::HWND_TOP, 0, 0, width, height, win::SWP_NOMOVE | win::SWP_NOZORDER));
    }

    win::HWND window = nullptr;
    tgl::VulkanSwapchain record;
};

TEST_F(Swapchain, SurfaceCheckAsksForTheDevicesFamiliesAndFormats)
{
    // A copy, so the formats and the family can be altered without touching the fixture's device.
    tgl::VulkanDevice other = vulkan->device;
    other.depthFormat = VK_FORMAT_D32_SFLOAT;  // depth without stencil
    // The two flags ask for depth and for stencil. D32 has no stencil part, so it fails with both
    // set and passes with depth alone; an undefined format passes once neither is asked for.
    EXPECT_FALSE(record.CheckSurface(other, true, true));
    EXPECT_TRUE(record.CheckSurface(other, true, false));
    other.depthFormat = VK_FORMAT_UNDEFINED;
    EXPECT_FALSE(record.CheckSurface(other, true, false));
    EXPECT_TRUE(record.CheckSurface(other, false, false));
    other.surfaceFormat = VK_FORMAT_R16G16B16A16_SFLOAT;  // not offered by the surface
    EXPECT_FALSE(record.CheckSurface(other, false, false));
    // Restored first, so that the changed present family is the one thing left that can make the
    // check fail.
    other = vulkan->device;
    other.presentFamily += 1;
    EXPECT_FALSE(record.CheckSurface(other, false, false));

    // Cleared to show that a successful check stores the device. The record keeps the address it
    // was given, so that device has to outlive its use by the record.
    record.device = nullptr;
    ASSERT_TRUE(record.CheckSurface(vulkan->device, true, true));
    EXPECT_EQ(record.device, &vulkan->device);
}

TEST_F(Swapchain, MadeAtTheWindowsSizeWithDepthAndThreeImages)
{
    ASSERT_TRUE(record.CheckSurface(vulkan->device, true, true));
    // The 200 × 400 request loses to the window's own 120 × 90, and three images are asked for.
    ASSERT_TRUE(record.CreateSwapchain(vulkan->device, 200, 400, 3));
    EXPECT_TRUE(record.HasSwapchain());
    EXPECT_EQ(record.extent.width, 120u);
    EXPECT_EQ(record.extent.height, 90u);
    // A real surface may cap or raise the image count, so just two are demanded; the off-screen
    // one has to give exactly three.
    EXPECT_GE(record.imageViews.size(), 2u);
    if (record.offscreenSurface) {
        EXPECT_EQ(record.imageViews.size(), 3u);
        EXPECT_EQ(record.presentMode, VK_PRESENT_MODE_FIFO_KHR);
    }
    for (VkImageView view : record.imageViews) EXPECT_NE(view, VK_NULL_HANDLE);
    EXPECT_NE(record.depthView, VK_NULL_HANDLE);
    EXPECT_EQ(record.colorView, VK_NULL_HANDLE);  // one sample without a window
    // Fences and semaphores are counted by frames in flight, not by swapchain images.
    for (uint32_t i = 0; i < tgl::VulkanSwapchain::kFramesInFlight; ++i) {
        EXPECT_NE(record.inFlight[i], VK_NULL_HANDLE);
        EXPECT_NE(record.imageAvailable[i], VK_NULL_HANDLE);
        EXPECT_NE(record.renderFinished[i], VK_NULL_HANDLE);
    }
    // Without a render pass the framebuffers stay empty, and nothing draws into them.
    ASSERT_TRUE(record.CreateFramebuffers(vulkan->device.logicalDevice));
    for (VkFramebuffer framebuffer : record.framebuffers) EXPECT_EQ(framebuffer, VK_NULL_HANDLE);
}

TEST_F(Swapchain, AZeroSizeDestroysTheSwapchainAndKeepsTheFrameObjects)
{
    ASSERT_TRUE(record.CheckSurface(vulkan->device, true, true));
    ASSERT_TRUE(record.CreateSwapchain(vulkan->device, 200, 400, 3));
    // Kept to compare after the swapchain is made again. Different slots are taken for the fence
    // and the semaphore, so slot 1 is covered too.
    const VkFence fence = record.inFlight[0];
    const VkSemaphore available = record.imageAvailable[1];
    if (!record.offscreenSurface) GTEST_SKIP() << "an X window cannot be made 0 × 0";

    // The views and framebuffers refer to the old images, so they go before the swapchain is
    // replaced.
    record.DestroyAttachments();
    Resize(0, 0);
    // False means here that no swapchain exists at this size, not that the device failed; the same
    // record recovers below without another CheckSurface.
    EXPECT_FALSE(record.CreateSwapchain(vulkan->device, 200, 400, 3));
    EXPECT_FALSE(record.HasSwapchain());
    EXPECT_EQ(record.swapchain, VK_NULL_HANDLE);

    Resize(64, 48);
    ASSERT_TRUE(record.CreateSwapchain(vulkan->device, 200, 400, 3));
    EXPECT_TRUE(record.HasSwapchain());
    EXPECT_EQ(record.extent.width, 64u);
    EXPECT_EQ(record.extent.height, 48u);
    // Equal handles show that the frame objects were kept through the zero size and not made
    // again.
    EXPECT_EQ(record.inFlight[0], fence);
    EXPECT_EQ(record.imageAvailable[1], available);
}

TEST_F(Swapchain, ASurfaceThatWentIsMadeAgainBeforeItIsAsked)
{
    ASSERT_TRUE(record.CheckSurface(vulkan->device, true, true));
    ASSERT_TRUE(record.CreateSwapchain(vulkan->device, 200, 400, 3));
    record.Destroy();  // as after a lost surface: no surface, no swapchain
    EXPECT_FALSE(record.HasSurface());
    EXPECT_FALSE(record.HasSwapchain());

    // CreateSwapchain has to make the missing surface itself, as CreateSurface is not called
    // again. The width of 120 shows that it belongs to the same window.
    ASSERT_TRUE(record.CreateSwapchain(vulkan->device, 200, 400, 3));
    EXPECT_TRUE(record.HasSurface());
    EXPECT_TRUE(record.HasSwapchain());
    EXPECT_EQ(record.extent.width, 120u);
}

TEST_F(Swapchain, OffscreenImagesAreAcquiredInTurnAndPresentedAfterTheirSemaphore)
{
    tgl::VulkanDevice& device = vulkan->device;
    tgl::OffscreenSwapchain offscreen;
    // Used directly, without a window or a record, so the acquire and present order is seen alone.
    ASSERT_TRUE(offscreen.Create(device, device.surfaceFormat, {16, 16}, 3));
    ASSERT_EQ(offscreen.images.size(), 3u);
    VkSemaphoreCreateInfo info{};
    info.sType = VK_STRUCTURE_TYPE_SEMAPHORE_CREATE_INFO;
    VkSemaphore semaphore = VK_NULL_HANDLE;
    ASSERT_EQ(tgl::Vk().vkCreateSemaphore(device.logicalDevice, &info, nullptr, &semaphore), VK_SUCCESS);
    std::vector<uint32_t> order;
    for (int frame = 0; frame < 4; ++frame) {
        // No valid index, so an Acquire that left it unset would show up in the order.
        uint32_t index = 99;
        // Acquire signals the semaphore and Present waits on it. That pairing lets one semaphore
        // serve all four frames, because a binary semaphore must be waited on before it is
        // signalled again.
        ASSERT_EQ(offscreen.Acquire(device.graphicsQueue, semaphore, index), VK_SUCCESS);
        order.push_back(index);
        ASSERT_EQ(offscreen.Present(device.presentQueue, semaphore, index), VK_SUCCESS);
        EXPECT_EQ(offscreen.lastPresented, index);
    }
    // Three images in turn, so the fourth frame is back at image 0.
    EXPECT_EQ(order, (std::vector<uint32_t>{0, 1, 2, 0}));
    EXPECT_EQ(offscreen.presentCount, 4u);
    uint32_t index = 0;
    // An index past the three images is refused with the same result a real swapchain gives when
    // it no longer fits.
    EXPECT_EQ(offscreen.Present(device.presentQueue, semaphore, 7), VK_ERROR_OUT_OF_DATE_KHR);
    tgl::Vk().vkQueueWaitIdle(device.graphicsQueue);
    tgl::Vk().vkDestroySemaphore(device.logicalDevice, semaphore, nullptr);
    offscreen.Destroy(device);
    // After Destroy there are no images left to hand out, and the caller sees an out-of-date
    // swapchain.
    EXPECT_EQ(offscreen.Acquire(device.graphicsQueue, VK_NULL_HANDLE, index), VK_ERROR_OUT_OF_DATE_KHR);
}

TEST_F(Swapchain, OffscreenOffersComeFromTheDevice)
{
    const VkPhysicalDevice physical = vulkan->device.physicalDevice;
    const std::vector<VkSurfaceFormatKHR> formats = tgl::OffscreenSwapchain::Formats(physical);
    ASSERT_FALSE(formats.empty());
    bool surfaceFormatOffered = false;
    for (const VkSurfaceFormatKHR& format : formats)
        surfaceFormatOffered = surfaceFormatOffered || format.format == vulkan->device.surfaceFormat;
    EXPECT_TRUE(surfaceFormatOffered);
    EXPECT_TRUE(tgl::OffscreenSwapchain::PresentSupport(physical, vulkan->device.graphicsFamily));
    // A family index far beyond the device's list has to give false rather than be looked up.
    EXPECT_FALSE(tgl::OffscreenSwapchain::PresentSupport(physical, 1000));
    const VkSurfaceCapabilitiesKHR capabilities = tgl::OffscreenSwapchain::Capabilities(vulkan->device, {30, 20});
    EXPECT_EQ(capabilities.currentExtent.width, 30u);
    // 4096 is the 2D image size that Vulkan requires each implementation to support at least.
    EXPECT_GE(capabilities.maxImageExtent.width, 4096u);
    EXPECT_EQ(capabilities.minImageCount, 2u);
}

// The same on a real X display, with the surface the window layer makes for an X window.
class XvfbSwapchain : public Swapchain {
protected:
    // Both conditions are tested before the base SetUp, as that is where the window and surface
    // are made. A skip leaves the window null, which TearDown allows for.
    void SetUp() override
    {
        TSL_REQUIRE_XVFB_DISPLAY();
        if (!win::WindowsOnDisplay()) GTEST_SKIP() << "this process chose off-screen windows before the display ran";
        Swapchain::SetUp();
    }
};

TEST_F(XvfbSwapchain, MadeForAnXWindowAtItsSize)
{
    ASSERT_FALSE(record.offscreenSurface);
    ASSERT_NE(record.surface, VK_NULL_HANDLE);
    ASSERT_TRUE(record.CheckSurface(vulkan->device, true, true));
    ASSERT_TRUE(record.CreateSwapchain(vulkan->device, 200, 400, 3));
    ASSERT_NE(record.swapchain, VK_NULL_HANDLE);
    EXPECT_EQ(record.extent.width, 120u);
    EXPECT_EQ(record.extent.height, 90u);
    EXPECT_GE(record.imageViews.size(), 2u);

    record.DestroyAttachments();
    // The old swapchain is still there when the window changes size, so CreateSwapchain has to
    // replace it and read the new size from the surface.
    Resize(150, 70);
    ASSERT_TRUE(record.CreateSwapchain(vulkan->device, 200, 400, 3));
    EXPECT_EQ(record.extent.width, 150u);
    EXPECT_EQ(record.extent.height, 70u);
}

}  // namespace
