// The choices a swapchain is made with, from what its surface offers: present mode,
// extent, image count, transform and composite alpha; and the attachment order of its
// framebuffers, which matches the cached render pass.
#pragma once

#include <cstdint>
#include <vector>

#include <vulkan/vulkan_core.h>

namespace tgl {

// FIFO unless MAILBOX or IMMEDIATE is offered; of those two the last offered wins.
VkPresentModeKHR ChoosePresentMode(const std::vector<VkPresentModeKHR>& offered);
// The current extent, or the requested size clamped to the image limits when the surface
// leaves the size to the swapchain (width 0xFFFFFFFF).
VkExtent2D ChooseExtent(const VkSurfaceCapabilitiesKHR& capabilities, uint32_t requestedWidth,
                        uint32_t requestedHeight);
// The larger of the wanted count and the surface's minimum, capped by its maximum unless
// that is 0 (no limit).
uint32_t ChooseImageCount(const VkSurfaceCapabilitiesKHR& capabilities, uint32_t minimumImages);
VkSurfaceTransformFlagBitsKHR ChooseTransform(const VkSurfaceCapabilitiesKHR& capabilities);
// The first supported of opaque, pre-multiplied, post-multiplied and inherit; else 0.
VkCompositeAlphaFlagBitsKHR ChooseCompositeAlpha(const VkSurfaceCapabilitiesKHR& capabilities);

// With a multisampled colour image: [colour, depth, swapchain image] (the swapchain image
// being the resolve target); else [swapchain image, depth]. Null views are left out.
std::vector<VkImageView> FramebufferAttachments(VkImageView multisampledColor, VkImageView depth,
                                                VkImageView swapchainImage);

}  // namespace tgl
