// The off-screen picking target: its sample count, attachments, read-back and release.
#include "vulkan/RenderTarget.h"

#include <cmath>

#include "vulkan/DeviceReadyWait.h"
#include "vulkan/OneShotCommands.h"
#include "vulkan/VulkanCalls.h"
#include "vulkan/VulkanDevice.h"

namespace tgl {

// Keeps the state of an off-screen picking target between frames: its sample count, its images and
// the search through the ids read back. SetSampleCount only forgets the render pass, and the next
// Render fetches the matching one and rebuilds the images. ReadNearest works on the host-visible
// copy that a completed Render leaves behind, and Destroy puts the target back to a state from
// which Render builds everything again.
RenderTarget::RenderTarget(OneShotCommands* owner) : commands(owner) {}

bool RenderTarget::SetSampleCount(uint32_t requested, uint32_t& actual)
{
    if (!WaitForDeviceReady(commands->device, "RenderTarget::SetSampleCount")) {
        actual = key.samples;
        return false;
    }
    actual = commands->device->MaxUsableSampleCount(requested);
    // The old pass and table belong to the render-pass cache, so they are dropped here and not
    // destroyed. The new count applies even when it differs from the requested one and the result
    // is false.
    if (actual != key.samples) {
        key.samples = actual;
        renderPass = VK_NULL_HANDLE;
        pipelineTable = nullptr;
    }
    return actual == requested;
}

bool RenderTarget::CreateColorAttachment(Texture& texture, VulkanDevice& device, VkExtent2D extent, VkFormat format,
                                         VkSampleCountFlagBits samples)
{
    texture.CreateImage(device, format, extent, VK_IMAGE_TILING_OPTIMAL,
                        VK_IMAGE_USAGE_COLOR_ATTACHMENT_BIT | VK_IMAGE_USAGE_TRANSFER_SRC_BIT, samples,
                        VMA_MEMORY_USAGE_GPU_ONLY);
    if (!texture.image) return false;
    return CreateImageView(device.logicalDevice, texture.image, texture.view, format, VK_IMAGE_ASPECT_COLOR_BIT, {});
}

uint32_t RenderTarget::ReadNearest(const float point[2], float radius, float position[2]) const
{
    if (!readBack.image) return 0;
    VulkanDevice& device = *commands->device;
    const VkImageSubresource subresource{VK_IMAGE_ASPECT_COLOR_BIT, 0, 0};
    VkSubresourceLayout layout{};
    Vk().vkGetImageSubresourceLayout(device.logicalDevice, readBack.image, &subresource, &layout);
    void* mapped = nullptr;
    if (vmaMapMemory(device.allocator, readBack.allocation, &mapped) != VK_SUCCESS) return 0;
    const auto* start = static_cast<const uint8_t*>(mapped) + layout.offset;
    float best = 1e10f;
    uint32_t result = 0;
    for (uint32_t r = 0; r < readSize[1]; ++r) {
        // Rows of a linear image may be padded, so each one is found through the driver's rowPitch
        // and not through readSize[0] * 4.
        const auto* row = reinterpret_cast<const uint32_t*>(start + r * layout.rowPitch);
        for (uint32_t c = 0; c < readSize[0]; ++c) {
            const uint32_t value = row[c];
            if (value == 0) continue;
            const float dx = static_cast<float>(c) - point[0], dy = static_cast<float>(r) - point[1];
            const float distance = std::sqrt(dx * dx + dy * dy);
            // The radius is inclusive, and a tie keeps the id found first in row order. For point
            // (2, 2) and radius 1.5, an id at (1, 1) is taken at distance 1.41, then one at (3, 2)
            // replaces it at distance 1. Without a hit, position is left untouched.
            if (distance <= radius && distance < best) {
                result = value;
                position[0] = static_cast<float>(c);
                position[1] = static_cast<float>(r);
                best = distance;
            }
        }
    }
    vmaUnmapMemory(device.allocator, readBack.allocation);
    return result;
}

void RenderTarget::Destroy()
{
    if (!commands || !commands->device || !commands->device->logicalDevice) return;
    VulkanDevice& device = *commands->device;
    // The framebuffer refers to the views of the images, so it goes before them.
    if (framebuffer) Vk().vkDestroyFramebuffer(device.logicalDevice, framebuffer, nullptr);
    framebuffer = VK_NULL_HANDLE;
    for (Texture* texture : {&color, &colorMultisampled, &depth, &readBack}) texture->Destroy(device, false);
    size[0] = size[1] = readSize[0] = readSize[1] = 0;
    builtForRenderPass = VK_NULL_HANDLE;
}

}  // namespace tgl
