// The off-screen picking target: its sample count, the nearest-id search over the read
// rectangle, and ids rendered by a view and read back exactly.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

#include "tests/vulkan/TestDevice.h"
#include "vulkan/TVView.h"
#include "vulkan/VulkanCalls.h"

namespace {

// Spread over the channels this is red 0xEE, green 0xFF, blue 0xC0 and alpha 0x80. The top bit is
// set, so an id that loses its alpha byte comes back changed.
constexpr uint32_t kId = 0x80C0FFEEu;
// Four different bytes, so two swapped channels would give another id.
constexpr uint32_t kOtherId = 0x01020304u;

// A view that clears its picking image and marks one square of pixels with an id each,
// the way the identity pass writes ids as colours (least significant byte in red).
class IdView : public tgl::TVView {
public:
    // The function is looked up for the owner's logical device, so it may be called just with
    // command buffers of that device.
    explicit IdView(tgl::TVulkan* owner) : TVView(owner)
    {
        clearAttachments = reinterpret_cast<PFN_vkCmdClearAttachments>(
            tgl::Vk().vkGetDeviceProcAddr(owner->device.logicalDevice, "vkCmdClearAttachments"));
        Resize(32, 24);
        picking = 1;  // the pass clears the colour to 0
    }
    // Returning false refuses the frame, and RenderTarget::Render then returns false too. The
    // table is kept so that a test can see that one was handed over.
    bool BeginFrame(tegl::PipelineTable* table) override
    {
        tableSeen = table;
        return accept;
    }
    void RebuildWidgets(VkCommandBuffer commandBuffer, uint32_t) override
    {
        for (const Mark& mark : marks) {
            VkClearAttachment clear{};
            clear.aspectMask = VK_IMAGE_ASPECT_COLOR_BIT;
            clear.colorAttachment = 0;
            // A byte divided by 255 comes back as the same byte in an 8-bit UNORM image: 0xEE is
            // 238, stored as 238 / 255 and written as 238 again.
            for (int byte = 0; byte < 4; ++byte)
                clear.clearValue.color.float32[byte] = static_cast<float>((mark.id >> (8 * byte)) & 0xFF) / 255.0f;
            const VkClearRect rect{{{mark.x, mark.y}, {mark.size, mark.size}}, 0, 1};
            // Vulkan allows this command just inside a render pass, and the rectangle must lie
            // within the render area. Marks therefore have to stay inside the 32 by 24 view.
            clearAttachments(commandBuffer, 1, &clear, 1, &rect);
        }
    }

    struct Mark {
        int32_t x, y;
        uint32_t size;
        uint32_t id;
    };
    std::vector<Mark> marks;
    bool accept = true;
    tegl::PipelineTable* tableSeen = nullptr;
    PFN_vkCmdClearAttachments clearAttachments = nullptr;
};

class PickTarget : public tsltest::DeviceTest {
protected:
    // The target belongs to the shared device, so a sample count raised by one test is put back to
    // 1 before the next test meets it.
    void TearDown() override
    {
        uint32_t actual = 0;
        vulkan->pickTarget.SetSampleCount(1, actual);
        tsltest::DeviceTest::TearDown();
    }
};

TEST_F(PickTarget, SampleCountIsClampedToTheDevice)
{
    tgl::RenderTarget& target = vulkan->pickTarget;
    const uint32_t maximum = vulkan->device.MaxUsableSampleCount(64);
    ASSERT_GT(maximum, 1u);
    uint32_t actual = 0;
    ASSERT_TRUE(target.SetSampleCount(1, actual));
    // The render pass is set by hand here, so that its loss on the change of sample count below
    // can be seen.
    target.renderPass = vulkan->GetRenderPass(target.key).renderPass;
    ASSERT_NE(target.renderPass, VK_NULL_HANDLE);

    EXPECT_TRUE(target.SetSampleCount(maximum, actual));
    EXPECT_EQ(actual, maximum);
    EXPECT_EQ(target.key.samples, maximum);
    // Render passes and pipelines are made for one sample count, so a change has to drop both and
    // have them made anew.
    EXPECT_EQ(target.renderPass, VK_NULL_HANDLE);
    EXPECT_EQ(target.pipelineTable, nullptr);

    // A request beyond the device returns false but still leaves a usable target: the count stays
    // at the maximum, and actual reports it.
    EXPECT_FALSE(target.SetSampleCount(maximum * 2, actual));
    EXPECT_EQ(actual, maximum);
    EXPECT_EQ(target.key.samples, maximum);
}

// Fills a read-back image of the target with zeros and the given texels.
void FillReadBack(tgl::RenderTarget& target, tgl::VulkanDevice& device, uint32_t width, uint32_t height,
                  const std::vector<std::array<uint32_t, 3>>& texels)
{
    target.readBack.Destroy(device, false);
    target.readBack.CreateImage(device, VK_FORMAT_R8G8B8A8_UNORM, {width, height}, VK_IMAGE_TILING_LINEAR,
                                VK_IMAGE_USAGE_TRANSFER_DST_BIT, VK_SAMPLE_COUNT_1_BIT, VMA_MEMORY_USAGE_CPU_ONLY);
    ASSERT_NE(target.readBack.image, VK_NULL_HANDLE);
    target.readSize[0] = width;
    target.readSize[1] = height;
    const VkImageSubresource subresource{VK_IMAGE_ASPECT_COLOR_BIT, 0, 0};
    VkSubresourceLayout layout{};
    tgl::Vk().vkGetImageSubresourceLayout(device.logicalDevice, target.readBack.image, &subresource, &layout);
    void* mapped = nullptr;
    ASSERT_EQ(vmaMapMemory(device.allocator, target.readBack.allocation, &mapped), VK_SUCCESS);
    // Rows of a linear image may be padded, so a texel is found through the row pitch and not
    // through width * 4. Texel (5, 7) lies at 7 * rowPitch + 20 bytes from the start.
    auto* start = static_cast<uint8_t*>(mapped) + layout.offset;
    std::memset(start, 0, layout.rowPitch * height);
    for (const auto& [x, y, value] : texels) std::memcpy(start + y * layout.rowPitch + x * 4, &value, 4);
    vmaUnmapMemory(device.allocator, target.readBack.allocation);
}

TEST_F(PickTarget, NearestIdWithinTheRadius)
{
    tgl::RenderTarget& target = vulkan->pickTarget;
    const float point[2] = {5.0f, 5.0f};
    float position[2] = {-1.0f, -1.0f};
    target.readBack.Destroy(vulkan->device, false);
    // Without a read-back image the search gives id 0 and leaves the position as it was.
    EXPECT_EQ(target.ReadNearest(point, 100.0f, position), 0u);  // nothing read yet
    EXPECT_EQ(position[0], -1.0f);

    FillReadBack(target, vulkan->device, 10, 9, {{5, 7, 111}, {6, 6, 222}});
    // Id 222 at (6, 6) is 1.41 away from (5, 5) and id 111 at (5, 7) is 2 away. A radius of 1
    // reaches neither.
    EXPECT_EQ(target.ReadNearest(point, 2.0f, position), 222u);
    EXPECT_EQ(position[0], 6.0f);
    EXPECT_EQ(position[1], 6.0f);
    position[0] = position[1] = -1.0f;
    EXPECT_EQ(target.ReadNearest(point, 1.0f, position), 0u);
    EXPECT_EQ(position[0], -1.0f);

    // On equal distances the first texel in row order wins.
    FillReadBack(target, vulkan->device, 10, 9, {{5, 7, 111}, {5, 3, 333}});
    // Both texels are exactly 2 away, so this also shows that the radius itself still counts as
    // within.
    EXPECT_EQ(target.ReadNearest(point, 2.0f, position), 333u);
    EXPECT_EQ(position[1], 3.0f);
    target.readBack.Destroy(vulkan->device, false);
    // The size is cleared together with the image, so that no later test finds a size without
    // texels behind it.
    target.readSize[0] = target.readSize[1] = 0;
}

TEST_F(PickTarget, RenderedIdsAreReadBackExactly)
{
    tgl::RenderTarget& target = vulkan->pickTarget;
    IdView view(vulkan);
    ASSERT_NE(view.clearAttachments, nullptr);
    view.marks = {{10, 10, 2, kId}, {20, 4, 1, kOtherId}};
    const uint32_t maximum = vulkan->device.MaxUsableSampleCount(4);
    for (uint32_t samples : {1u, maximum}) {
        uint32_t actual = 0;
        target.SetSampleCount(samples, actual);
        // The rectangle is left, top, right, bottom: from 8 to 16 both ways makes 8 by 8 texels.
        // Positions found are relative to its corner, so the mark at (10, 10) is reported as (2,
        // 2).
        view.readRect[0] = 8.0f;
        view.readRect[1] = 8.0f;
        view.readRect[2] = 16.0f;
        view.readRect[3] = 16.0f;
        ASSERT_TRUE(target.Render(view)) << samples;
        EXPECT_NE(view.tableSeen, nullptr);
        EXPECT_EQ(target.readSize[0], 8u);
        EXPECT_EQ(target.readSize[1], 8u);
        const float origin[2] = {0.0f, 0.0f};
        float position[2] = {0.0f, 0.0f};
        EXPECT_EQ(target.ReadNearest(origin, 10.0f, position), kId) << samples;
        EXPECT_EQ(position[0], 2.0f);
        EXPECT_EQ(position[1], 2.0f);

        // The whole view: the other id lies nearer to its corner.
        view.readRect[0] = 0.0f;
        view.readRect[1] = 0.0f;
        view.readRect[2] = 32.0f;
        view.readRect[3] = 24.0f;
        ASSERT_TRUE(target.Render(view));
        const float corner[2] = {31.0f, 0.0f};
        // From (31, 0) the single texel at (20, 4) is 11.7 away, and the nearest texel of the
        // square, (11, 10), is 22.4 away.
        EXPECT_EQ(target.ReadNearest(corner, 40.0f, position), kOtherId) << samples;
        EXPECT_EQ(position[0], 20.0f);
        EXPECT_EQ(position[1], 4.0f);
    }
}

TEST_F(PickTarget, ARefusedFrameOrAReadRectangleOutsideTheViewCopiesNothingOutside)
{
    tgl::RenderTarget& target = vulkan->pickTarget;
    IdView view(vulkan);
    view.marks = {{30, 22, 2, kId}};
    view.accept = false;
    EXPECT_FALSE(target.Render(view));

    view.accept = true;
    view.readRect[0] = 28.0f;
    view.readRect[1] = 20.0f;
    view.readRect[2] = 60.0f;  // beyond the view: kept to its 32 × 24 pixels
    view.readRect[3] = 50.0f;
    ASSERT_TRUE(target.Render(view));
    // Cut to the view, the rectangle is 32 - 28 = 4 wide and 24 - 20 = 4 high. The mark at (30,
    // 22) is then at (2, 2).
    EXPECT_EQ(target.readSize[0], 4u);
    EXPECT_EQ(target.readSize[1], 4u);
    const float point[2] = {0.0f, 0.0f};
    float position[2] = {0.0f, 0.0f};
    EXPECT_EQ(target.ReadNearest(point, 10.0f, position), kId);
    EXPECT_EQ(position[0], 2.0f);
    EXPECT_EQ(position[1], 2.0f);
}

TEST_F(PickTarget, TheViewPicksThroughTheDevicesTarget)
{
    IdView view(vulkan);
    view.marks = {{12, 9, 1, kId}};
    const float cursor[2] = {10.0f, 10.0f};
    // The mark is 2.24 pixels from the cursor, within the radius of 3. Unlike ReadNearest, PickAt
    // reports the place in the view's own pixels, not relative to the rectangle read.
    const tgl::PickResult result = view.PickAt(cursor, 3.0f);
    EXPECT_EQ(static_cast<uint32_t>(result.id), kId);
    EXPECT_EQ(result.found[0], 12.0f);
    EXPECT_EQ(result.found[1], 9.0f);
}

}  // namespace
