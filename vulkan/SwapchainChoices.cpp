// Swapchain choices from the surface's offers.
#include "vulkan/SwapchainChoices.h"

#include <algorithm>

namespace tgl {

// Stateless helpers that turn a surface's reported capabilities into swapchain settings and put
// framebuffer attachments in order. They make no Vulkan call, so they can run in whatever order
// the swapchain build needs. An empty list of modes gives FIFO, the one mode Vulkan requires a
// surface to support.
VkPresentModeKHR ChoosePresentMode(const std::vector<VkPresentModeKHR>& offered)
{
    VkPresentModeKHR mode = VK_PRESENT_MODE_FIFO_KHR;
    for (VkPresentModeKHR candidate : offered)
        if (candidate == VK_PRESENT_MODE_MAILBOX_KHR || candidate == VK_PRESENT_MODE_IMMEDIATE_KHR) mode = candidate;
    return mode;
}

VkExtent2D ChooseExtent(const VkSurfaceCapabilitiesKHR& capabilities, uint32_t requestedWidth, uint32_t requestedHeight)
{
    if (capabilities.currentExtent.width != 0xFFFFFFFFu) return capabilities.currentExtent;
    // std::clamp would be undefined for limits a broken driver gives in the wrong order.
    auto clamp = [](uint32_t value, uint32_t low, uint32_t high) { return std::max(low, std::min(value, high)); };
    // Each axis is limited on its own. If the limits are crossed the lower one wins: 200 with low
    // 300 and high 100 becomes 100, then 300.
    return {clamp(requestedWidth, capabilities.minImageExtent.width, capabilities.maxImageExtent.width),
            clamp(requestedHeight, capabilities.minImageExtent.height, capabilities.maxImageExtent.height)};
}

uint32_t ChooseImageCount(const VkSurfaceCapabilitiesKHR& capabilities, uint32_t minimumImages)
{
    const uint32_t count = std::max(minimumImages, capabilities.minImageCount);
    // The cap comes last, so wanting 3 with a minimum and maximum of 2 gives 2. Without the test
    // for 0, an unlimited surface would get 0 images.
    return capabilities.maxImageCount != 0 ? std::min(count, capabilities.maxImageCount) : count;
}

VkSurfaceTransformFlagBitsKHR ChooseTransform(const VkSurfaceCapabilitiesKHR& capabilities)
{
    if (capabilities.supportedTransforms & VK_SURFACE_TRANSFORM_IDENTITY_BIT_KHR)
        return VK_SURFACE_TRANSFORM_IDENTITY_BIT_KHR;
    return capabilities.currentTransform;
}

VkCompositeAlphaFlagBitsKHR ChooseCompositeAlpha(const VkSurfaceCapabilitiesKHR& capabilities)
{
    for (VkCompositeAlphaFlagBitsKHR alpha :
         {VK_COMPOSITE_ALPHA_OPAQUE_BIT_KHR, VK_COMPOSITE_ALPHA_PRE_MULTIPLIED_BIT_KHR,
          VK_COMPOSITE_ALPHA_POST_MULTIPLIED_BIT_KHR, VK_COMPOSITE_ALPHA_INHERIT_BIT_KHR})
        if (capabilities.supportedCompositeAlpha & alpha) return alpha;
    return static_cast<VkCompositeAlphaFlagBitsKHR>(0);
}

std::vector<VkImageView> FramebufferAttachments(VkImageView multisampledColor, VkImageView depth,
                                                VkImageView swapchainImage)
{
    std::vector<VkImageView> attachments;
    // A view's position is its attachment index in the render pass. Leaving out a null depth view
    // moves the multisampled case's resolve target from index 2 to 1, so the pass must be made for
    // the same combination.
    if (multisampledColor) {
        attachments.push_back(multisampledColor);
        if (depth) attachments.push_back(depth);
        attachments.push_back(swapchainImage);
    } else {
        attachments.push_back(swapchainImage);
        if (depth) attachments.push_back(depth);
    }
    return attachments;
}

}  // namespace tgl
