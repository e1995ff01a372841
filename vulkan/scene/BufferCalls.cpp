// Forwarding of the buffer calls to what the device layer installed.
#include "vulkan/scene/BufferCalls.h"

namespace tgl {

namespace {

// Routes buffer creation and mapping through one table of function pointers, all null at first.
// Installing copies the whole table over the old one, and each forwarder tests its own pointer, so
// a table with gaps still serves the calls it has.
BufferCalls installed{};

}  // namespace

void InstallBufferCalls(const BufferCalls& calls) { installed = calls; }

const BufferCalls& InstalledBufferCalls() { return installed; }

bool CreateBuffer(VulkanDevice& device, VkBuffer& buffer, VmaAllocation& allocation, uint64_t size,
                  VkBufferUsageFlags usage, uint32_t memoryUsage)
{
    // An absent call returns false and leaves buffer and allocation untouched.
    return installed.createBuffer && installed.createBuffer(device, buffer, allocation, size, usage, memoryUsage);
}

bool CreateBufferWithData(VulkanDevice& device, OneShotCommands& commands, VkBuffer& buffer, VmaAllocation& allocation,
                          const void* data, uint64_t size, VkBufferUsageFlags usage)
{
    return installed.createBufferWithData &&
           installed.createBufferWithData(device, commands, buffer, allocation, data, size, usage);
}

bool MapMemory(VulkanDevice& device, VmaAllocation allocation, void** mapped)
{
    // The out pointer is nulled too, for callers that test it instead of the result.
    if (!installed.mapMemory) {
        *mapped = nullptr;
        return false;
    }
    return installed.mapMemory(device, allocation, mapped);
}

void UnmapMemory(VulkanDevice& device, VmaAllocation allocation)
{
    if (installed.unmapMemory) installed.unmapMemory(device, allocation);
}

}  // namespace tgl
