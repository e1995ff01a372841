// The choices a swapchain is made with, from what its surface offers.
#include <gtest/gtest.h>

#include <vector>

#include "vulkan/SwapchainChoices.h"

namespace {

// Builds the surface description the tests start from. The image limits come from the caller, and
// the extents are fixed at 640 × 480 within 1 × 1 to 4096 × 4096, so a test changes just the
// fields it is about.
VkSurfaceCapabilitiesKHR Capabilities(uint32_t minImages, uint32_t maxImages)
{
    // Zeroed first, so the transform and composite alpha fields offer nothing until a test sets
    // them.
    VkSurfaceCapabilitiesKHR capabilities{};
    capabilities.minImageCount = minImages;
    // Vulkan reads a maximum of 0 as no upper limit, which the image count cases rely on.
    capabilities.maxImageCount = maxImages;
    capabilities.currentExtent = {640, 480};
    capabilities.minImageExtent = {1, 1};
    capabilities.maxImageExtent = {4096, 4096};
    return capabilities;
}

// Mailbox and immediate rank equally, and the one listed later wins. With neither offered the
// answer is FIFO, even if the list lacks it, because Vulkan requires every surface that can
// present to support FIFO.
TEST(SwapchainChoices, PresentModeIsTheLastOfMailboxAndImmediateOrFifo)
{
    struct Case {
        std::vector<VkPresentModeKHR> offered;
        VkPresentModeKHR expected;
    };
    // The first two cases hold both modes in opposite order, so the result flips from immediate to
    // mailbox. Relaxed FIFO is not taken, even when it is the sole offer.
    const Case cases[] = {
        {{VK_PRESENT_MODE_FIFO_KHR, VK_PRESENT_MODE_MAILBOX_KHR, VK_PRESENT_MODE_IMMEDIATE_KHR},
         VK_PRESENT_MODE_IMMEDIATE_KHR},
        {{VK_PRESENT_MODE_IMMEDIATE_KHR, VK_PRESENT_MODE_MAILBOX_KHR}, VK_PRESENT_MODE_MAILBOX_KHR},
        {{VK_PRESENT_MODE_FIFO_KHR, VK_PRESENT_MODE_FIFO_RELAXED_KHR}, VK_PRESENT_MODE_FIFO_KHR},
        {{VK_PRESENT_MODE_FIFO_RELAXED_KHR}, VK_PRESENT_MODE_FIFO_KHR},
        {{}, VK_PRESENT_MODE_FIFO_KHR},
    };
    for (const Case& c : cases) EXPECT_EQ(tgl::ChoosePresentMode(c.offered), c.expected) << c.offered.size();
}

TEST(SwapchainChoices, ImageCountWantsThreeWithinTheSurfaceLimits)
{
    struct Case {
        uint32_t minImages, maxImages, expected;
    };
    // With three images wanted, 2..2 caps the count at 2, 2..0 has no cap and gives 3, and the
    // minimums 4 and 5 raise it to 4 and 5.
    const Case cases[] = {{2, 2, 2}, {2, 0, 3}, {1, 8, 3}, {4, 8, 4}, {5, 0, 5}};
    for (const Case& c : cases)
        EXPECT_EQ(tgl::ChooseImageCount(Capabilities(c.minImages, c.maxImages), 3), c.expected)
            << c.minImages << ".." << c.maxImages;
}

TEST(SwapchainChoices, ExtentIsTheCurrentOneUnlessTheSurfaceLeavesItOpen)
{
    VkSurfaceCapabilitiesKHR capabilities = Capabilities(2, 0);
    // The surface dictates 640 × 480, so the requested 200 × 400 is ignored.
    VkExtent2D extent = tgl::ChooseExtent(capabilities, 200, 400);
    EXPECT_EQ(extent.width, 640u);
    EXPECT_EQ(extent.height, 480u);

    // All bits set is Vulkan's mark for a surface whose size follows the swapchain, so the
    // requested size counts.
    capabilities.currentExtent = {0xFFFFFFFFu, 0xFFFFFFFFu};
    extent = tgl::ChooseExtent(capabilities, 200, 400);
    EXPECT_EQ(extent.width, 200u);
    EXPECT_EQ(extent.height, 400u);

    // The current extent is still open, so the request is clamped side by side: width 200 rises to
    // the minimum 300, height 400 falls to the maximum 350.
    capabilities.minImageExtent = {300, 1};
    capabilities.maxImageExtent = {4096, 350};
    extent = tgl::ChooseExtent(capabilities, 200, 400);
    EXPECT_EQ(extent.width, 300u);
    EXPECT_EQ(extent.height, 350u);

    // Zero is passed through and not raised to the 300 × 1 minimum, so the caller can tell that
    // there is nothing to draw to.
    capabilities.currentExtent = {0, 0};  // a minimised window
    extent = tgl::ChooseExtent(capabilities, 200, 400);
    EXPECT_EQ(extent.width, 0u);
    EXPECT_EQ(extent.height, 0u);
}

TEST(SwapchainChoices, TransformAndCompositeAlpha)
{
    VkSurfaceCapabilitiesKHR capabilities = Capabilities(2, 0);
    capabilities.currentTransform = VK_SURFACE_TRANSFORM_ROTATE_90_BIT_KHR;
    capabilities.supportedTransforms = VK_SURFACE_TRANSFORM_ROTATE_90_BIT_KHR;
    // Identity is not supported yet, so the current transform is the fallback. Once identity is
    // offered below it wins, though the current transform is still the rotation.
    EXPECT_EQ(tgl::ChooseTransform(capabilities), VK_SURFACE_TRANSFORM_ROTATE_90_BIT_KHR);
    capabilities.supportedTransforms |= VK_SURFACE_TRANSFORM_IDENTITY_BIT_KHR;
    EXPECT_EQ(tgl::ChooseTransform(capabilities), VK_SURFACE_TRANSFORM_IDENTITY_BIT_KHR);

    struct Case {
        VkCompositeAlphaFlagsKHR supported;
        // Kept as a plain integer because the last case expects 0, which is no named composite
        // alpha bit.
        uint32_t expected;
    };
    // Together the pairs fix the preference: opaque before inherit, pre-multiplied before
    // post-multiplied, and post-multiplied before inherit.
    const Case cases[] = {
        {VK_COMPOSITE_ALPHA_INHERIT_BIT_KHR | VK_COMPOSITE_ALPHA_OPAQUE_BIT_KHR, VK_COMPOSITE_ALPHA_OPAQUE_BIT_KHR},
        {VK_COMPOSITE_ALPHA_INHERIT_BIT_KHR | VK_COMPOSITE_ALPHA_POST_MULTIPLIED_BIT_KHR,
         VK_COMPOSITE_ALPHA_POST_MULTIPLIED_BIT_KHR},
        {VK_COMPOSITE_ALPHA_POST_MULTIPLIED_BIT_KHR | VK_COMPOSITE_ALPHA_PRE_MULTIPLIED_BIT_KHR,
         VK_COMPOSITE_ALPHA_PRE_MULTIPLIED_BIT_KHR},
        {VK_COMPOSITE_ALPHA_INHERIT_BIT_KHR, VK_COMPOSITE_ALPHA_INHERIT_BIT_KHR},
        {0, 0},
    };
    for (const Case& c : cases) {
        capabilities.supportedCompositeAlpha = c.supported;
        EXPECT_EQ(static_cast<uint32_t>(tgl::ChooseCompositeAlpha(capabilities)), c.expected) << c.supported;
    }
}

TEST(SwapchainChoices, FramebufferAttachmentOrderMatchesTheRenderPass)
{
    // Made-up handles that are just compared, so no device is needed.
    const auto colour = reinterpret_cast<VkImageView>(uintptr_t{0x10});
    const auto depth = reinterpret_cast<VkImageView>(uintptr_t{0x20});
    const auto image = reinterpret_cast<VkImageView>(uintptr_t{0x30});
    using Views = std::vector<VkImageView>;
    // The position in the list is the attachment index the render pass refers to. The swapchain
    // image comes last when there is a multisampled colour view to resolve from, and takes index 0
    // when there is none.
    EXPECT_EQ(tgl::FramebufferAttachments(colour, depth, image), (Views{colour, depth, image}));  // 4 samples
    EXPECT_EQ(tgl::FramebufferAttachments(VK_NULL_HANDLE, depth, image), (Views{image, depth}));  // 1 sample
    EXPECT_EQ(tgl::FramebufferAttachments(colour, VK_NULL_HANDLE, image), (Views{colour, image}));
    EXPECT_EQ(tgl::FramebufferAttachments(VK_NULL_HANDLE, VK_NULL_HANDLE, image), (Views{image}));
}

}  // namespace
