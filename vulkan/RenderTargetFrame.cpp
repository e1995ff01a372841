// The off-screen picking target's frame: the view drawn into the target's images and its
// read rectangle copied into host-visible memory.
#include <algorithm>

#include "vulkan/OneShotCommands.h"
#include "vulkan/RenderTarget.h"
#include "vulkan/TVView.h"
#include "vulkan/TVulkan.h"
#include "vulkan/VulkanCalls.h"
#include "vulkan/VulkanDevice.h"

namespace tgl {

namespace {

// Renders one frame of a view for picking and copies the read rectangle to host-visible memory.
// Render fetches the cached render pass if it has none, rebuilds whatever no longer fits the view,
// then records and submits the drawing, and after that the copy, through the one command buffer of
// OneShotCommands. BeginCommands restarts that buffer, so it may be called only when the GPU has
// finished with it. Both submissions are waited for, so the pixels can be read once Render returns
// true.
VkResult BeginCommands(VkCommandBuffer commandBuffer)
{
    Vk().vkResetCommandBuffer(commandBuffer, VK_COMMAND_BUFFER_RESET_RELEASE_RESOURCES_BIT);
    VkCommandBufferBeginInfo begin{};
    begin.sType = VK_STRUCTURE_TYPE_COMMAND_BUFFER_BEGIN_INFO;
    return Vk().vkBeginCommandBuffer(commandBuffer, &begin);
}

// A coordinate of the view truncated to a whole pixel, never negative.
uint32_t Pixels(float value) { return value > 0.0f ? static_cast<uint32_t>(value) : 0u; }

// Limits the loop in Render: the sixteenth recording is submitted even if the view still asks for
// another.
constexpr uint32_t kMaxDrawPasses = 16;

}  // namespace

bool RenderTarget::Render(TVView& view)
{
    if (!commands || !commands->device || !view.device) return false;
    VulkanDevice& device = *commands->device;
    TVulkan& vulkan = *view.device;
    // Empty at first use and after a change of sample count. If the cache cannot make the pass,
    // the handle stays null and the next call tries again.
    if (!renderPass) {
        const RenderPassEntry entry = vulkan.GetRenderPass(key);
        renderPass = entry.renderPass;
        pipelineTable = entry.pipelineTable;
    }
    if (!view.BeginFrame(pipelineTable)) return false;
    if (!renderPass) return false;

    const uint32_t width = Pixels(view.width), height = Pixels(view.height);
    if (width == 0 || height == 0) return false;  // no image can be made of an empty view
    bool changed = false;
    // The images depend on the view's size and on the sample count; a new count shows up here as a
    // different render pass.
    if (width != size[0] || height != size[1] || renderPass != builtForRenderPass) {
        size[0] = width;
        size[1] = height;
        builtForRenderPass = renderPass;
        color.Destroy(device, false);
        colorMultisampled.Destroy(device, false);
        depth.Destroy(device, false);
        const VkExtent2D extent{width, height};
        const auto samples = static_cast<VkSampleCountFlagBits>(key.samples);
        // This image stays single-sampled whatever the count, because it is the source of the
        // copy; with multisampling it receives the resolve.
        bool made = CreateColorAttachment(color, device, extent, key.colorFormat, VK_SAMPLE_COUNT_1_BIT);
        if (key.samples != 1)
            made = CreateColorAttachment(colorMultisampled, device, extent, key.colorFormat, samples) && made;
        depth.CreateImage(device, key.depthFormat, extent, VK_IMAGE_TILING_OPTIMAL,
                          VK_IMAGE_USAGE_DEPTH_STENCIL_ATTACHMENT_BIT, samples, VMA_MEMORY_USAGE_GPU_ONLY);
        made = made && depth.image &&
               CreateImageView(device.logicalDevice, depth.image, depth.view, key.depthFormat,
                               VK_IMAGE_ASPECT_DEPTH_BIT | VK_IMAGE_ASPECT_STENCIL_BIT, {});
        if (!made) {
            // A view with pixels can never match a size of 0, so the next call enters this block
            // again, even at an unchanged view size.
            size[0] = size[1] = 0;  // made again at the next render
            return false;
        }
        changed = true;
    }

    // The read rectangle, kept inside the image so that the copy never reads outside it.
    const uint32_t x0 = std::min(Pixels(view.readRect[0]), width);
    const uint32_t y0 = std::min(Pixels(view.readRect[1]), height);
    // The start is cut to the image first, then the size to what remains. In a view 100 wide, a
    // rectangle from 90 to 120 gives x0 = 90 and a width of min(30, 10) = 10; one starting beyond
    // the edge gives a width of 0.
    const uint32_t readWidth = std::min(Pixels(view.readRect[2] - view.readRect[0]), width - x0);
    const uint32_t readHeight = std::min(Pixels(view.readRect[3] - view.readRect[1]), height - y0);
    if (readWidth != readSize[0] || readHeight != readSize[1]) {
        readSize[0] = readWidth;
        readSize[1] = readHeight;
        readBack.Destroy(device, false);
        // Vulkan does not allow images with a zero extent, so an empty rectangle leaves readBack
        // without an image, which ends Render before the copy.
        if (readWidth != 0 && readHeight != 0)
            readBack.CreateImage(device, key.colorFormat, {readWidth, readHeight}, VK_IMAGE_TILING_LINEAR,
                                 VK_IMAGE_USAGE_TRANSFER_DST_BIT, VK_SAMPLE_COUNT_1_BIT, VMA_MEMORY_USAGE_CPU_ONLY);
        changed = true;
    }

    if (changed || !framebuffer) {
        if (framebuffer) Vk().vkDestroyFramebuffer(device.logicalDevice, framebuffer, nullptr);
        framebuffer = VK_NULL_HANDLE;
        std::vector<VkImageView> attachments{color.view, depth.view};
        // The order must match the attachment indices of DescribeRenderPass: colour, depth,
        // resolve. With multisampling the first slot holds the multisampled image and color moves
        // to the resolve slot.
        if (key.samples != 1) attachments = {colorMultisampled.view, depth.view, color.view};
        VkFramebufferCreateInfo info{};
        info.sType = VK_STRUCTURE_TYPE_FRAMEBUFFER_CREATE_INFO;
        info.renderPass = renderPass;
        info.attachmentCount = static_cast<uint32_t>(attachments.size());
        info.pAttachments = attachments.data();
        info.width = width;
        info.height = height;
        info.layers = 1;
        if (Vk().vkCreateFramebuffer(device.logicalDevice, &info, nullptr, &framebuffer) != VK_SUCCESS) {
            framebuffer = VK_NULL_HANDLE;
            return false;
        }
    }

    VkCommandBuffer commandBuffer = commands->commandBuffer;
    // Drawn again while the view's resources change under it, a bounded number of times.
    for (uint32_t pass = 0;; ++pass) {
        // Cleared before drawing, so that the test below sees only requests made during this
        // round.
        view.redraw = 0;
        view.Draw();
        // A command buffer must not be reset while the GPU may still use it, and Draw may have put
        // work on the device.
        Vk().vkDeviceWaitIdle(device.logicalDevice);
        if (BeginCommands(commandBuffer) != VK_SUCCESS) return false;
        view.RecordRenderPass(framebuffer, commandBuffer, renderPass, true, 0, nullptr);
        // Leaving the loop keeps the buffer in the recording state for SubmitAndWait; a recording
        // to be discarded is ended here, and BeginCommands then resets it.
        if ((vulkan.gpu.changeFlags == 0 && !view.redraw) || pass + 1 >= kMaxDrawPasses) break;
        Vk().vkEndCommandBuffer(commandBuffer);
    }
    if (commands->SubmitAndWait() != VK_SUCCESS) return false;
    if (!readBack.image) return true;  // an empty read rectangle reads nothing

    if (BeginCommands(commandBuffer) != VK_SUCCESS) return false;
    // The undefined old layout lets the driver discard the previous frame's pixels, which the copy
    // overwrites completely.
    ImageBarrier(commandBuffer, readBack.image, VK_IMAGE_ASPECT_COLOR_BIT, VK_IMAGE_LAYOUT_UNDEFINED,
                 VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, 0, VK_ACCESS_TRANSFER_WRITE_BIT, VK_PIPELINE_STAGE_TRANSFER_BIT,
                 VK_PIPELINE_STAGE_TRANSFER_BIT);
    VkImageCopy copy{};
    copy.srcSubresource = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 0, 1};
    copy.srcOffset = {static_cast<int32_t>(x0), static_cast<int32_t>(y0), 0};
    copy.dstSubresource = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 0, 1};
    copy.extent = {readWidth, readHeight, 1};
    // The source needs no barrier for its layout: the key is off-screen, so the render pass
    // already left this image in the transfer source layout.
    Vk().vkCmdCopyImage(commandBuffer, color.image, VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL, readBack.image,
                        VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, 1, &copy);
    // The host may read a linear image in the general layout, which ReadNearest needs when it maps
    // the memory.
    ImageBarrier(commandBuffer, readBack.image, VK_IMAGE_ASPECT_COLOR_BIT, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL,
                 VK_IMAGE_LAYOUT_GENERAL, VK_ACCESS_TRANSFER_WRITE_BIT, VK_ACCESS_MEMORY_READ_BIT,
                 VK_PIPELINE_STAGE_TRANSFER_BIT, VK_PIPELINE_STAGE_TRANSFER_BIT);
    return commands->SubmitAndWait() == VK_SUCCESS;
}

}  // namespace tgl
