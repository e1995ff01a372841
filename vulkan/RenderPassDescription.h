// The description of a render pass as the render-pass cache makes it: its attachments,
// its one graphics subpass and the dependencies from outside, kept together so that the
// create info points into storage that lives as long as the description.
#pragma once

#include <cstdint>
#include <vector>

#include <vulkan/vulkan_core.h>

namespace tgl {

struct RenderPassDescription {
    std::vector<VkAttachmentDescription> attachments;  // colour, depth, resolve, each when it applies
    VkAttachmentReference colorReference{};
    VkAttachmentReference depthReference{};
    VkAttachmentReference resolveReference{};
    bool hasColor = false, hasDepth = false, hasResolve = false;
    std::vector<VkSubpassDependency> dependencies;
    VkSubpassDescription subpass{};

    // Points into this description: valid while it is neither moved nor changed.
    VkRenderPassCreateInfo CreateInfo();
};

// Colour final layout, off-screen flag, colour format (undefined: none), depth format
// (undefined: none) and sample count.
RenderPassDescription DescribeRenderPass(VkImageLayout colorFinalLayout, bool offscreen, VkFormat colorFormat,
                                         VkFormat depthFormat, uint32_t samples);

}  // namespace tgl
