// The attachments, subpass and dependencies of a cached render pass, and its creation.
#include "vulkan/RenderPassDescription.h"

#include "vulkan/VulkanCalls.h"
#include "vulkan/VulkanDevice.h"

namespace tgl {

namespace {

// Builds the create info of a render pass with one subpass from two formats, a sample count and a
// final layout. DescribeRenderPass collects attachments, references and dependencies in a
// RenderPassDescription, CreateInfo links them by pointer, and VulkanDevice::CreateRenderPass
// hands the result to Vulkan. Attachments start in an undefined layout, so their earlier contents
// are dropped; that suits them because each is either cleared or fully written by the resolve.
VkAttachmentDescription Attachment(VkFormat format, uint32_t samples, VkAttachmentLoadOp load,
                                   VkAttachmentStoreOp store, VkAttachmentLoadOp stencilLoad, VkImageLayout finalLayout)
{
    VkAttachmentDescription attachment{};
    attachment.format = format;
    attachment.samples = static_cast<VkSampleCountFlagBits>(samples);
    attachment.loadOp = load;
    attachment.storeOp = store;
    attachment.stencilLoadOp = stencilLoad;
    attachment.stencilStoreOp = VK_ATTACHMENT_STORE_OP_DONT_CARE;
    attachment.initialLayout = VK_IMAGE_LAYOUT_UNDEFINED;
    attachment.finalLayout = finalLayout;
    return attachment;
}

}  // namespace

RenderPassDescription DescribeRenderPass(VkImageLayout colorFinalLayout, bool offscreen, VkFormat colorFormat,
                                         VkFormat depthFormat, uint32_t samples)
{
    RenderPassDescription pass;
    if (colorFormat != VK_FORMAT_UNDEFINED) {
        // Attachments are appended in the order colour, depth, resolve, and each reference takes
        // the index current at that moment. A multisampled pass with both formats gets 0, 1 and 2;
        // without colour, depth becomes 0. Framebuffers made for the pass must list their views in
        // the same order.
        pass.hasColor = true;
        pass.colorReference = {0, VK_IMAGE_LAYOUT_COLOR_ATTACHMENT_OPTIMAL};
        pass.attachments.push_back(Attachment(colorFormat, samples, VK_ATTACHMENT_LOAD_OP_CLEAR,
                                              VK_ATTACHMENT_STORE_OP_STORE, VK_ATTACHMENT_LOAD_OP_DONT_CARE,
                                              colorFinalLayout));
    }
    if (depthFormat != VK_FORMAT_UNDEFINED) {
        pass.hasDepth = true;
        pass.depthReference = {static_cast<uint32_t>(pass.attachments.size()),
                               VK_IMAGE_LAYOUT_DEPTH_STENCIL_ATTACHMENT_OPTIMAL};
        // Depth and stencil are both cleared at the start and not stored, so nothing can read them
        // after the pass.
        pass.attachments.push_back(Attachment(depthFormat, samples, VK_ATTACHMENT_LOAD_OP_CLEAR,
                                              VK_ATTACHMENT_STORE_OP_DONT_CARE, VK_ATTACHMENT_LOAD_OP_CLEAR,
                                              VK_IMAGE_LAYOUT_DEPTH_STENCIL_ATTACHMENT_OPTIMAL));
    }
    // A resolve target needs a colour attachment to resolve.
    if (samples != 1 && pass.hasColor) {
        pass.hasResolve = true;
        pass.resolveReference = {static_cast<uint32_t>(pass.attachments.size()),
                                 VK_IMAGE_LAYOUT_COLOR_ATTACHMENT_OPTIMAL};
        // The resolve target is single-sampled and needs no clear. It is the image used
        // afterwards, so it takes the layout for that use: the caller's final layout off-screen,
        // the present layout for a window.
        pass.attachments.push_back(Attachment(colorFormat, 1, VK_ATTACHMENT_LOAD_OP_DONT_CARE,
                                              VK_ATTACHMENT_STORE_OP_STORE, VK_ATTACHMENT_LOAD_OP_DONT_CARE,
                                              offscreen ? colorFinalLayout : VK_IMAGE_LAYOUT_PRESENT_SRC_KHR));
    }
    if (pass.hasColor) {
        VkSubpassDependency colour{};
        // Makes the attachment's layout transition and first writes wait for earlier work at the
        // colour output stage instead of starting at the top of the pipe.
        colour.srcSubpass = VK_SUBPASS_EXTERNAL;
        colour.dstSubpass = 0;
        colour.srcStageMask = VK_PIPELINE_STAGE_COLOR_ATTACHMENT_OUTPUT_BIT;
        colour.dstStageMask = VK_PIPELINE_STAGE_COLOR_ATTACHMENT_OUTPUT_BIT;
        colour.dstAccessMask = VK_ACCESS_COLOR_ATTACHMENT_WRITE_BIT;
        pass.dependencies.push_back(colour);
    }
    if (pass.hasDepth) {
        VkSubpassDependency depth{};
        depth.srcSubpass = VK_SUBPASS_EXTERNAL;
        depth.dstSubpass = 0;
        // Depth is read and written in both the early and the late fragment tests, so both stages
        // wait for the depth writes of an earlier pass that may have used the same image.
        depth.srcStageMask = VK_PIPELINE_STAGE_EARLY_FRAGMENT_TESTS_BIT | VK_PIPELINE_STAGE_LATE_FRAGMENT_TESTS_BIT;
        depth.dstStageMask = depth.srcStageMask;
        depth.srcAccessMask = VK_ACCESS_DEPTH_STENCIL_ATTACHMENT_WRITE_BIT;
        depth.dstAccessMask =
            VK_ACCESS_DEPTH_STENCIL_ATTACHMENT_READ_BIT | VK_ACCESS_DEPTH_STENCIL_ATTACHMENT_WRITE_BIT;
        pass.dependencies.push_back(depth);
    }
    return pass;
}

VkRenderPassCreateInfo RenderPassDescription::CreateInfo()
{
    // The subpass is a member because the returned info points to it; a local would be gone when
    // the caller uses the info. It is reset first, so a repeated call starts from a clean state.
    subpass = {};
    subpass.pipelineBindPoint = VK_PIPELINE_BIND_POINT_GRAPHICS;
    subpass.colorAttachmentCount = hasColor ? 1 : 0;
    subpass.pColorAttachments = hasColor ? &colorReference : nullptr;
    subpass.pResolveAttachments = hasColor && hasResolve ? &resolveReference : nullptr;
    subpass.pDepthStencilAttachment = hasDepth ? &depthReference : nullptr;
    VkRenderPassCreateInfo info{};
    info.sType = VK_STRUCTURE_TYPE_RENDER_PASS_CREATE_INFO;
    info.attachmentCount = static_cast<uint32_t>(attachments.size());
    info.pAttachments = attachments.data();
    info.subpassCount = 1;
    info.pSubpasses = &subpass;
    info.dependencyCount = static_cast<uint32_t>(dependencies.size());
    info.pDependencies = dependencies.data();
    return info;
}

bool VulkanDevice::CreateRenderPass(VkRenderPass& renderPass, VkImageLayout colorFinalLayout, bool offscreen,
                                    VkFormat colorFormat, VkFormat passDepthFormat, uint32_t samples) const
{
    // The description must stay in a named local until vkCreateRenderPass returns, since the info
    // holds pointers into it.
    RenderPassDescription pass = DescribeRenderPass(colorFinalLayout, offscreen, colorFormat, passDepthFormat, samples);
    const VkRenderPassCreateInfo info = pass.CreateInfo();
    if (Vk().vkCreateRenderPass(logicalDevice, &info, nullptr, &renderPass) == VK_SUCCESS) return true;
    // A failed call leaves a null handle, so a caller can test the handle as well as the result.
    renderPass = VK_NULL_HANDLE;
    return false;
}

}  // namespace tgl
