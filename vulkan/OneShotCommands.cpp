// Recording and running of one-shot command buffers.
#include "vulkan/OneShotCommands.h"

#include "vulkan/VulkanCalls.h"

namespace tgl {

// Uploads a buffer into an image and blocks until the queue has finished. CopyBufferToImage
// records the copy between two ImageBarrier calls that change the image's layout, then
// SubmitAndWait ends, submits and waits. One command buffer serves each upload in turn.
void ImageBarrier(VkCommandBuffer commands, VkImage image, VkImageAspectFlags aspect, VkImageLayout from,
                  VkImageLayout to, VkAccessFlags fromAccess, VkAccessFlags toAccess, VkPipelineStageFlags fromStage,
                  VkPipelineStageFlags toStage)
{
    VkImageMemoryBarrier barrier{};
    barrier.sType = VK_STRUCTURE_TYPE_IMAGE_MEMORY_BARRIER;
    barrier.oldLayout = from;
    barrier.newLayout = to;
    barrier.srcAccessMask = fromAccess;
    barrier.dstAccessMask = toAccess;
    barrier.srcQueueFamilyIndex = VK_QUEUE_FAMILY_IGNORED;
    barrier.dstQueueFamilyIndex = VK_QUEUE_FAMILY_IGNORED;
    barrier.image = image;
    // Covers mip level 0 and array layer 0 only; other levels and layers keep their layout.
    barrier.subresourceRange = {aspect, 0, 1, 0, 1};
    Vk().vkCmdPipelineBarrier(commands, fromStage, toStage, 0, 0, nullptr, 0, nullptr, 1, &barrier);
}

VkResult OneShotCommands::CopyBufferToImage(VkBuffer buffer, VkImage image, VkImageAspectFlags aspect,
                                            VkExtent2D extent)
{
    // A command buffer may not be reset while pending, which the wait at the end of a successful
    // upload ensures.
    Vk().vkResetCommandBuffer(commandBuffer, VK_COMMAND_BUFFER_RESET_RELEASE_RESOURCES_BIT);
    VkCommandBufferBeginInfo begin{};
    begin.sType = VK_STRUCTURE_TYPE_COMMAND_BUFFER_BEGIN_INFO;
    VkResult result = Vk().vkBeginCommandBuffer(commandBuffer, &begin);
    if (result != VK_SUCCESS) return result;
    // The undefined old layout accepts an image in any state but discards its contents, so the
    // copy has to fill whatever will be sampled.
    ImageBarrier(commandBuffer, image, aspect, VK_IMAGE_LAYOUT_UNDEFINED, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, 0,
                 VK_ACCESS_TRANSFER_WRITE_BIT, VK_PIPELINE_STAGE_TOP_OF_PIPE_BIT, VK_PIPELINE_STAGE_TRANSFER_BIT);
    VkBufferImageCopy region{};
    // Row length and image height stay zero, meaning tightly packed rows: 256 texels of 4 bytes
    // start a new row every 1024 bytes.
    region.imageSubresource = {aspect, 0, 0, 1};
    region.imageExtent = {extent.width, extent.height, 1};
    Vk().vkCmdCopyBufferToImage(commandBuffer, buffer, image, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, 1, &region);
    ImageBarrier(commandBuffer, image, aspect, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL,
                 VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL, VK_ACCESS_TRANSFER_WRITE_BIT, VK_ACCESS_SHADER_READ_BIT,
                 VK_PIPELINE_STAGE_TRANSFER_BIT, VK_PIPELINE_STAGE_FRAGMENT_SHADER_BIT);
    return SubmitAndWait();
}

VkResult OneShotCommands::SubmitAndWait()
{
    VkResult result = Vk().vkEndCommandBuffer(commandBuffer);
    if (result != VK_SUCCESS) return result;
    VkSubmitInfo submit{};
    submit.sType = VK_STRUCTURE_TYPE_SUBMIT_INFO;
    submit.commandBufferCount = 1;
    submit.pCommandBuffers = &commandBuffer;
    result = Vk().vkQueueSubmit(queue, 1, &submit, VK_NULL_HANDLE);
    if (result != VK_SUCCESS) return result;
    // Once this succeeds, the caller may reuse or free the source buffer.
    return Vk().vkQueueWaitIdle(queue);
}

}  // namespace tgl
