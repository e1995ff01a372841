// A view's frames through its window's swapchain, registered with the device as a window
// is at its creation: formats and render pass, frames presented, resizes, a zero size, a
// sample-count change, and removal; the presented image read back.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>

#include "platform/win/WinWindow.h"
#include "tests/common/XvfbDisplay.h"
#include "tests/vulkan/OffscreenTarget.h"
#include "tests/vulkan/TestDevice.h"
#include "vulkan/TVView.h"
#include "vulkan/VulkanCalls.h"
#include "vulkan/VulkanSwapchain.h"
#include "vulkan/Window.h"

namespace {

// A view that draws its background and counts its frames.
class BackgroundView : public tgl::TVView {
public:
    explicit BackgroundView(tgl::TVulkan* owner) : TVView(owner)
    {
        // As 8-bit colour these are 0.2 * 255 = 51, 0.4 * 255 = 102 and 0.6 * 255 = 153, the
        // numbers the texel checks expect. Three different values also show up a swap of red and
        // blue.
        background[0] = 0.2f;
        background[1] = 0.4f;
        background[2] = 0.6f;
    }
    // Refuses the frame while the window has no pipeline table; Paint then skips DrawFrame.
    bool BeginFrame(tegl::PipelineTable* table) override { return table != nullptr; }
    void Draw() override
    {
        TVView::Draw();
        ++draws;
        // Set after the base draw, so the request still stands when Draw returns.
        if (keepAsking) redraw = 1;
    }
    int draws = 0;
    bool keepAsking = false;  // asks for another pass from every draw
};

// Joins a view, a window record and a hidden native window by hand. The fixture owns the view and
// the native window; the swapchain is a raw pointer that RemoveWindow destroys and nulls.
class WindowFrames : public tsltest::DeviceTest {
protected:
    void SetUp() override
    {
        tsltest::DeviceTest::SetUp();
        // A fatal failure in the base SetUp returns from that function alone, so it has to be
        // checked again here before the device is used.
        if (HasFatalFailure()) return;
        view = std::make_unique<BackgroundView>(vulkan);
        window.view = view.get();
        // Window and view must point at each other before AddWindow, which sizes the view from the
        // native window: 160 by 120 here.
        view->window = &window;
        handle = win::CreateHiddenWindow(160, 120);
        ASSERT_NE(handle, nullptr);
        window.swapchain = new tgl::VulkanSwapchain;
        vulkan->deviceLock.Lock();
        const bool added = vulkan->AddWindow(*window.swapchain, handle, window, true, true);
        vulkan->deviceLock.Unlock();
        // Asserted after the unlock, because a failing ASSERT returns at once and would leave the
        // device lock held.
        ASSERT_TRUE(added);
    }
    // Runs after a skipped or failed SetUp too, hence the null checks. The order matters: the
    // failure picture needs the view and its swapchain, and the view goes before the device it was
    // made with.
    void TearDown() override
    {
        if (HasFailure() && view) tsltest::SaveViewFrame(*view, "view");
        // Null when the test has removed the window itself.
        if (window.swapchain) {
            EXPECT_TRUE(vulkan->RemoveWindow(window));
        }
        view.reset();
        if (handle) win::DestroyWindow(handle);
        tsltest::DeviceTest::TearDown();
    }
    // One paint as the window's paint step makes it.
    void Paint(int frames)
    {
        for (int i = 0; i < frames; ++i) {
            vulkan->deviceLock.Lock();
            // SetFormats can leave the pass null. It is renewed before BeginFrame, since the
            // pipeline table passed there is renewed with it.
            if (!window.renderPass) window.RefreshRenderPass();
            if (view->BeginFrame(window.pipelineTable)) window.swapchain->DrawFrame();
            vulkan->deviceLock.Unlock();
        }
    }
    void Resize(int width, int height)
    {
        // The two flags make the call ignore the position and stacking arguments, so the size
        // alone changes.
        ASSERT_TRUE(win::SetWindowPos(handle, win::HWND_TOP, 0, 0, width, height, win::SWP_NOMOVE | win::SWP_NOZORDER));
        vulkan->deviceLock.Lock();
        window.swapchain->Rebuild();  // as the window's resize step does
        vulkan->deviceLock.Unlock();
    }
    // Counts for the off-screen surface, so the tests read it after checking offscreenSurface.
    uint32_t Presented() const { return window.swapchain->offscreen.presentCount; }
    // The first texel of the image shown last, as R, G, B, A.
    std::array<uint8_t, 4> ShownTexel();

    std::unique_ptr<BackgroundView> view;
    tgl::Window window;
    win::HWND handle = nullptr;
};

// Copies one pixel of the presented image into a buffer the CPU can map, using the device's upload
// command buffer. A frame must have been presented before the call.
std::array<uint8_t, 4> WindowFrames::ShownTexel()
{
    tgl::VulkanDevice& device = vulkan->device;
    tgl::OneShotCommands& commands = vulkan->uploadCommands;
    const VkImage image = window.swapchain->offscreen.images.at(window.swapchain->offscreen.lastPresented);
    VkBuffer buffer = VK_NULL_HANDLE;
    VmaAllocation allocation = nullptr;
    // Four bytes hold one texel of four 8-bit channels. CPU_ONLY memory is host-visible and
    // coherent, so the mapped read below needs no invalidation.
    EXPECT_TRUE(
        device.CreateBuffer(buffer, allocation, 4, VK_BUFFER_USAGE_TRANSFER_DST_BIT, VMA_MEMORY_USAGE_CPU_ONLY));
    auto copyToBuffer = reinterpret_cast<PFN_vkCmdCopyImageToBuffer>(
        tgl::Vk().vkGetDeviceProcAddr(device.logicalDevice, "vkCmdCopyImageToBuffer"));
    tgl::Vk().vkResetCommandBuffer(commands.commandBuffer, 0);
    VkCommandBufferBeginInfo begin{};
    begin.sType = VK_STRUCTURE_TYPE_COMMAND_BUFFER_BEGIN_INFO;
    tgl::Vk().vkBeginCommandBuffer(commands.commandBuffer, &begin);
    VkImageMemoryBarrier barrier{};
    barrier.sType = VK_STRUCTURE_TYPE_IMAGE_MEMORY_BARRIER;
    // The old layout has to be the one presenting left the image in; naming it keeps the pixels,
    // where an undefined old layout would let the driver discard them.
    barrier.oldLayout = VK_IMAGE_LAYOUT_PRESENT_SRC_KHR;
    barrier.newLayout = VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL;
    barrier.srcAccessMask = VK_ACCESS_COLOR_ATTACHMENT_WRITE_BIT;
    barrier.dstAccessMask = VK_ACCESS_TRANSFER_READ_BIT;
    barrier.srcQueueFamilyIndex = barrier.dstQueueFamilyIndex = VK_QUEUE_FAMILY_IGNORED;
    barrier.image = image;
    barrier.subresourceRange = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 1, 0, 1};
    // Makes the copy wait until the colour writes of the frame are finished and visible to
    // transfer reads.
    tgl::Vk().vkCmdPipelineBarrier(commands.commandBuffer, VK_PIPELINE_STAGE_COLOR_ATTACHMENT_OUTPUT_BIT,
                                   VK_PIPELINE_STAGE_TRANSFER_BIT, 0, 0, nullptr, 0, nullptr, 1, &barrier);
    // Zeroed offsets select the top left pixel, and a zero row length means tightly packed rows.
    VkBufferImageCopy region{};
    region.imageSubresource = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 0, 1};
    region.imageExtent = {1, 1, 1};
    copyToBuffer(commands.commandBuffer, image, VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL, buffer, 1, &region);
    // The copy must have finished before the buffer is mapped.
    EXPECT_EQ(commands.SubmitAndWait(), VK_SUCCESS);
    // Stays all zero if mapping fails, which then fails the colour comparisons of the callers.
    std::array<uint8_t, 4> texel{};
    void* mapped = nullptr;
    if (vmaMapMemory(device.allocator, allocation, &mapped) == VK_SUCCESS) {
        std::memcpy(texel.data(), mapped, 4);
        vmaUnmapMemory(device.allocator, allocation);
    }
    vmaDestroyBuffer(device.allocator, buffer, allocation);
    // A BGRA surface stores the background as 153, 102, 51; swapping the first and third bytes
    // gives 51, 102, 153 for either byte order.
    if (device.surfaceFormat == VK_FORMAT_B8G8R8A8_UNORM) std::swap(texel[0], texel[2]);
    return texel;
}

TEST_F(WindowFrames, FramesArePresentedThroughResizesAndAZeroSize)
{
    tgl::VulkanSwapchain& record = *window.swapchain;
    EXPECT_EQ(record.window, &window);
    EXPECT_EQ(window.key.colorFormat, vulkan->device.surfaceFormat);
    EXPECT_EQ(window.key.depthFormat, vulkan->device.FindDepthFormat(true));
    EXPECT_FALSE(window.key.offscreen);
    EXPECT_NE(window.renderPass, VK_NULL_HANDLE);
    EXPECT_NE(window.pipelineTable, nullptr);
    EXPECT_EQ(view->width, 160.0f);
    EXPECT_EQ(view->height, 120.0f);
    ASSERT_FALSE(record.framebuffers.empty());
    // Registered exactly once, not once per list or per rebuild.
    EXPECT_EQ(std::count(vulkan->windows.begin(), vulkan->windows.end(), &window), 1);

    Paint(30);
    EXPECT_EQ(view->draws, 30);
    EXPECT_EQ(record.frameIndex, 0u);
    EXPECT_GE(window.cpuFrameTime, 0.0f);
    if (record.offscreenSurface) {
        EXPECT_EQ(Presented(), 30u);
        const std::array<uint8_t, 4> texel = ShownTexel();
        EXPECT_EQ(texel[0], 51);
        EXPECT_EQ(texel[1], 102);
        EXPECT_EQ(texel[2], 153);
    }

    const int sizes[][2] = {{200, 100}, {64, 64}, {321, 123}};
    for (const auto& size : sizes) {
        Resize(size[0], size[1]);
        EXPECT_EQ(record.extent.width, static_cast<uint32_t>(size[0]));
        EXPECT_EQ(record.extent.height, static_cast<uint32_t>(size[1]));
        EXPECT_EQ(view->width, static_cast<float>(size[0]));
        Paint(3);
    }
    if (record.offscreenSurface) {
        // 30 frames before the resizes and 3 after each of the 3 sizes: 30 + 9 = 39.
        EXPECT_EQ(Presented(), 39u);
    }

    if (record.offscreenSurface) {
        Resize(0, 0);
        EXPECT_FALSE(record.HasSwapchain());
        // Painting without a swapchain must be harmless and leave the count at 39.
        Paint(2);
        EXPECT_EQ(Presented(), 39u) << "nothing is shown without a size";
        // Calls SetWindowPos directly instead of Resize, so Rebuild is not called here and the
        // next frame has to notice the new size by itself.
        ASSERT_TRUE(win::SetWindowPos(handle, win::HWND_TOP, 0, 0, 90, 70, win::SWP_NOMOVE | win::SWP_NOZORDER));
        Paint(1);  // the frame remakes the swapchain
        EXPECT_TRUE(record.HasSwapchain());
        EXPECT_EQ(record.extent.width, 90u);
        EXPECT_EQ(Presented(), 40u);
    }
}

TEST_F(WindowFrames, ASampleCountChangeRemakesPassAndAttachments)
{
    tgl::VulkanSwapchain& record = *window.swapchain;
    const VkRenderPass singleSampled = window.renderPass;
    const int32_t maximum = static_cast<int32_t>(vulkan->device.MaxUsableSampleCount(64));
    // The rest of the test needs a device that can multisample.
    ASSERT_GT(maximum, 1);
    int32_t actual = 0;
    EXPECT_TRUE(window.SetSampleCount(1, actual));  // unchanged: nothing remade
    EXPECT_EQ(window.renderPass, singleSampled);

    EXPECT_TRUE(window.SetSampleCount(maximum, actual));
    EXPECT_EQ(actual, maximum);
    EXPECT_EQ(window.key.samples, static_cast<uint32_t>(maximum));
    EXPECT_NE(window.renderPass, VK_NULL_HANDLE);
    EXPECT_NE(window.renderPass, singleSampled);
    // The separate multisampled colour attachment exists while there is more than one sample per
    // pixel; back at one sample it is null again.
    EXPECT_NE(record.colorView, VK_NULL_HANDLE);
    Paint(4);
    if (record.offscreenSurface) {
        EXPECT_EQ(Presented(), 4u);
        const std::array<uint8_t, 4> texel = ShownTexel();
        EXPECT_EQ(texel[1], 102);
    }

    // Too high a count is refused and the current one reported: with a maximum of 8, asking for 16
    // returns false and leaves actual at 8.
    EXPECT_FALSE(window.SetSampleCount(maximum * 2, actual));
    EXPECT_EQ(actual, maximum);
    EXPECT_TRUE(window.SetSampleCount(1, actual));
    EXPECT_EQ(record.colorView, VK_NULL_HANDLE);
    EXPECT_EQ(window.renderPass, singleSampled) << "the cache hands out the first pass again";
    Paint(2);
}

TEST_F(WindowFrames, AViewThatKeepsAskingStillGetsItsFrameShown)
{
    view->keepAsking = true;
    Paint(1);
    // One Paint repeats the draw while the view asks, but stops after at most 16 passes and
    // presents a single image, so a view that never settles cannot hang the frame.
    EXPECT_GT(view->draws, 1);
    EXPECT_LE(view->draws, 16);
    if (window.swapchain->offscreenSurface) {
        EXPECT_EQ(Presented(), 1u);
    }
    view->keepAsking = false;
    const int before = view->draws;
    Paint(1);
    // Exactly one more draw: a request left over from the capped frame must not add a pass to this
    // one.
    EXPECT_EQ(view->draws, before + 1);
}

TEST_F(WindowFrames, NewFormatsForgetTheRenderPass)
{
    const VkRenderPass pass = window.renderPass;
    ASSERT_NE(pass, VK_NULL_HANDLE);
    window.SetFormats(window.key.colorFormat, window.key.depthFormat);
    EXPECT_EQ(window.renderPass, pass) << "unchanged formats keep it";
    // An undefined depth format changes the key, so the old pass and its pipeline table no longer
    // fit and both are dropped until RefreshRenderPass.
    window.SetFormats(window.key.colorFormat, VK_FORMAT_UNDEFINED);
    EXPECT_EQ(window.renderPass, VK_NULL_HANDLE);
    EXPECT_EQ(window.pipelineTable, nullptr);
    EXPECT_EQ(window.key.depthFormat, VK_FORMAT_UNDEFINED);
    window.RefreshRenderPass();
    EXPECT_NE(window.renderPass, VK_NULL_HANDLE);
    EXPECT_NE(window.renderPass, pass);
}

TEST_F(WindowFrames, RemovalDestroysTheSwapchainAndUnregisters)
{
    EXPECT_TRUE(vulkan->RemoveWindow(window));
    EXPECT_EQ(window.swapchain, nullptr);
    EXPECT_EQ(std::count(vulkan->windows.begin(), vulkan->windows.end(), &window), 0);
    // The view is unregistered but still alive; the fixture keeps ownership and frees it in
    // TearDown.
    EXPECT_EQ(std::count(vulkan->views.begin(), vulkan->views.end(), view.get()), 0);
}

// The same frames presented to an X window on a private display.
class XvfbWindowFrames : public WindowFrames {
protected:
    // The display must be running before the base SetUp creates the device and the window, as both
    // depend on the kind of surface in use.
    void SetUp() override
    {
        TSL_REQUIRE_XVFB_DISPLAY();
        if (!win::WindowsOnDisplay()) GTEST_SKIP() << "this process chose off-screen windows before the display ran";
        WindowFrames::SetUp();
    }
};

TEST_F(XvfbWindowFrames, FramesArePresentedThroughResizes)
{
    tgl::VulkanSwapchain& record = *window.swapchain;
    ASSERT_FALSE(record.offscreenSurface);
    // Shows the window without activating it.
    win::ShowWindow(handle, win::SW_SHOWNA);
    Paint(30);
    EXPECT_EQ(view->draws, 30);
    const int sizes[][2] = {{200, 100}, {64, 64}, {321, 123}};
    for (const auto& size : sizes) {
        Resize(size[0], size[1]);
        EXPECT_EQ(record.extent.width, static_cast<uint32_t>(size[0]));
        Paint(3);
    }
    // Draws are counted here because presentCount belongs to the off-screen surface: 30 + 3 * 3 =
    // 39.
    EXPECT_EQ(view->draws, 39);
}

}  // namespace
