// tgl::OneShotCommands: one primary command buffer that is recorded, submitted and waited
// for at once, for uploads and picking read-backs. Used only under the device lock.
#pragma once

#include <vulkan/vulkan_core.h>

namespace tgl {

class VulkanDevice;

// One layout transition of mip 0, layer 0 of the image.
void ImageBarrier(VkCommandBuffer commands, VkImage image, VkImageAspectFlags aspect, VkImageLayout from,
                  VkImageLayout to, VkAccessFlags fromAccess, VkAccessFlags toAccess, VkPipelineStageFlags fromStage,
                  VkPipelineStageFlags toStage);

struct OneShotCommands {
    VkQueue queue = VK_NULL_HANDLE;
    VulkanDevice* device = nullptr;
    VkCommandBuffer commandBuffer = VK_NULL_HANDLE;

    // Copies tightly packed texels into mip 0, layer 0; the image ends ready for sampling.
    VkResult CopyBufferToImage(VkBuffer buffer, VkImage image, VkImageAspectFlags aspect, VkExtent2D extent);
    // Ends the buffer the caller began and runs it.
    VkResult SubmitAndWait();
};

}  // namespace tgl
