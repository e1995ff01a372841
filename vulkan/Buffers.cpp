// Plain buffers and device-local buffers filled once through a staging buffer.
#include <cstring>

#include "vulkan/OneShotCommands.h"
#include "vulkan/VulkanCalls.h"
#include "vulkan/VulkanDevice.h"

namespace tgl {

// Creates buffers through VMA and fills device-local ones by copying from a temporary CPU-visible
// buffer on a one-shot command buffer. CreateBuffer writes its two outputs after success, so a
// failed call leaves the caller's handles as they were. CreateBufferWithData calls it twice, for
// the staging and for the target buffer. The target then belongs to the caller, who must destroy
// it with the same allocator.
bool VulkanDevice::CreateBuffer(VkBuffer& buffer, VmaAllocation& allocation, VkDeviceSize size,
                                VkBufferUsageFlags usage, VmaMemoryUsage memoryUsage)
{
    VkBufferCreateInfo info{};
    info.sType = VK_STRUCTURE_TYPE_BUFFER_CREATE_INFO;
    info.size = size;
    info.usage = usage;
    info.sharingMode = VK_SHARING_MODE_EXCLUSIVE;
    const VmaAllocationCreateInfo allocationInfo{0, memoryUsage};
    VkBuffer made = VK_NULL_HANDLE;
    VmaAllocation madeAllocation = nullptr;
    if (vmaCreateBuffer(allocator, &info, &allocationInfo, &made, &madeAllocation, nullptr) != VK_SUCCESS) return false;
    buffer = made;
    allocation = madeAllocation;
    return true;
}

bool VulkanDevice::CreateBufferWithData(OneShotCommands& commands, VkBuffer& buffer, VmaAllocation& allocation,
                                        const void* data, VkDeviceSize size, VkBufferUsageFlags usage)
{
    if (!data) return false;
    VkBuffer staging = VK_NULL_HANDLE;
    VmaAllocation stagingAllocation = nullptr;
    if (!CreateBuffer(staging, stagingAllocation, size, VK_BUFFER_USAGE_TRANSFER_SRC_BIT, VMA_MEMORY_USAGE_CPU_ONLY))
        return false;
    bool result = false;
    void* mapped = nullptr;
    if (vmaMapMemory(allocator, stagingAllocation, &mapped) == VK_SUCCESS) {
        std::memcpy(mapped, data, size);
        vmaUnmapMemory(allocator, stagingAllocation);
        VkBuffer target = VK_NULL_HANDLE;
        // The caller's usage gains TRANSFER_DST, which the copy below needs. On failure the
        // staging buffer is still released and the result stays false.
        if (CreateBuffer(target, allocation, size, usage | VK_BUFFER_USAGE_TRANSFER_DST_BIT,
                         VMA_MEMORY_USAGE_GPU_ONLY)) {
            buffer = target;
            // The command buffer comes from the caller and may hold an earlier recording, which
            // must go before a new one begins.
            Vk().vkResetCommandBuffer(commands.commandBuffer, 0);
            VkCommandBufferBeginInfo begin{};
            begin.sType = VK_STRUCTURE_TYPE_COMMAND_BUFFER_BEGIN_INFO;
            Vk().vkBeginCommandBuffer(commands.commandBuffer, &begin);
            const VkBufferCopy region{0, 0, size};
            Vk().vkCmdCopyBuffer(commands.commandBuffer, staging, target, 1, &region);
            // The wait matters: the staging buffer is destroyed below and must no longer be read
            // by the GPU.
            commands.SubmitAndWait();
            result = true;
        }
    }
    vmaDestroyBuffer(allocator, staging, stagingAllocation);
    return result;
}

}  // namespace tgl
