// Buffer calls for the subsystems below the device layer. They forward to the device
// layer, which installs its calls when a device wrapper is constructed; until then every
// call fails, so the lower subsystems build and run without a device.
#pragma once

#include <cstdint>

#include "vulkan/scene/VulkanHandles.h"

namespace tgl {

class VulkanDevice;
struct OneShotCommands;

// Memory usages of the allocator.
enum MemoryUsage : uint32_t {
    MEMORY_USAGE_GPU_ONLY = 1,
    MEMORY_USAGE_CPU_ONLY = 2,
    MEMORY_USAGE_CPU_TO_GPU = 3,
};

struct BufferCalls {
    bool (*createBuffer)(VulkanDevice& device, VkBuffer& buffer, VmaAllocation& allocation, uint64_t size,
                         VkBufferUsageFlags usage, uint32_t memoryUsage);
    bool (*createBufferWithData)(VulkanDevice& device, OneShotCommands& commands, VkBuffer& buffer,
                                 VmaAllocation& allocation, const void* data, uint64_t size, VkBufferUsageFlags usage);
    bool (*mapMemory)(VulkanDevice& device, VmaAllocation allocation, void** mapped);
    void (*unmapMemory)(VulkanDevice& device, VmaAllocation allocation);
};

void InstallBufferCalls(const BufferCalls& calls);
// What is installed now, so that a caller can wrap the calls and put them back after.
const BufferCalls& InstalledBufferCalls();

// A device-visible buffer through the device's allocator; true with both handles written.
bool CreateBuffer(VulkanDevice& device, VkBuffer& buffer, VmaAllocation& allocation, uint64_t size,
                  VkBufferUsageFlags usage, uint32_t memoryUsage);
// A device-local buffer filled from `data` through a staging copy that has finished on return.
bool CreateBufferWithData(VulkanDevice& device, OneShotCommands& commands, VkBuffer& buffer, VmaAllocation& allocation,
                          const void* data, uint64_t size, VkBufferUsageFlags usage);
bool MapMemory(VulkanDevice& device, VmaAllocation allocation, void** mapped);
void UnmapMemory(VulkanDevice& device, VmaAllocation allocation);

}  // namespace tgl
