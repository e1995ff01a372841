// The allocator stand-in over plain Vulkan memory: one device memory per buffer or image.
#include "vulkan/Allocator.h"

#include <cstdint>

#include "vulkan/VulkanCalls.h"

// Gives each buffer or image a device memory of its own and keeps the number and bytes of live
// allocations per heap. The create calls make the Vulkan object, ask for its memory needs, have
// Allocate pick a type and get the memory, then bind the two at offset 0; a failed step undoes the
// ones before it. The destroy calls release the object first and then its memory through Free,
// which also takes it off the heap counters. Mappings are counted per allocation, so overlapping
// maps share one pointer.
struct VmaAllocator_T {
    VkPhysicalDevice physicalDevice;
    VkDevice device;
    VkPhysicalDeviceMemoryProperties memory;
    uint32_t liveAllocations[VK_MAX_MEMORY_HEAPS] = {};
    VkDeviceSize liveBytes[VK_MAX_MEMORY_HEAPS] = {};
};

// The record behind an allocation handle: Allocate creates it, and Free deletes it together with
// its memory.
struct VmaAllocation_T {
    VkDeviceMemory memory = VK_NULL_HANDLE;
    uint32_t memoryType = 0;
    VkDeviceSize size = 0;
    void* mapped = nullptr;
    uint32_t mapCount = 0;  // the persistent mapping counts as one
};

namespace {

using tgl::Vk;

// The memory type for a usage: the required properties must all be there, the preferred
// ones decide between candidates. Mapped memory is never flushed here, so every usage the
// CPU writes asks for coherent memory.
bool FindMemoryType(const VkPhysicalDeviceMemoryProperties& memory, uint32_t typeBits, VmaMemoryUsage usage,
                    uint32_t& type)
{
    VkMemoryPropertyFlags required = 0, preferred = 0;
    switch (usage) {
    // Device-local memory is only preferred, so another allowed type serves when there is none.
    case VMA_MEMORY_USAGE_GPU_ONLY: preferred = VK_MEMORY_PROPERTY_DEVICE_LOCAL_BIT; break;
    case VMA_MEMORY_USAGE_CPU_ONLY:
        required = VK_MEMORY_PROPERTY_HOST_VISIBLE_BIT | VK_MEMORY_PROPERTY_HOST_COHERENT_BIT;
        break;
    case VMA_MEMORY_USAGE_CPU_TO_GPU:
        required = VK_MEMORY_PROPERTY_HOST_VISIBLE_BIT | VK_MEMORY_PROPERTY_HOST_COHERENT_BIT;
        preferred = VK_MEMORY_PROPERTY_DEVICE_LOCAL_BIT;
        break;
    // With nothing required or preferred, the first type allowed by typeBits is taken.
    default: break;
    }
    bool found = false;
    for (uint32_t i = 0; i < memory.memoryTypeCount; ++i) {
        // Bit i of typeBits says whether the resource may live in memory type i.
        if (!(typeBits & (1u << i))) continue;
        const VkMemoryPropertyFlags flags = memory.memoryTypes[i].propertyFlags;
        if ((flags & required) != required) continue;
        // A type with all preferred properties ends the search; otherwise the first one meeting
        // the requirements is kept. For CPU_TO_GPU with typeBits 5, where type 0 is host-visible
        // and coherent and type 2 is also device-local, type 0 is noted and type 2 returned. With
        // typeBits 1 the result is type 0.
        if ((flags & preferred) == preferred) {
            type = i;
            return true;
        }
        if (!found) {
            type = i;
            found = true;
        }
    }
    return found;
}

// Sets the allocation and raises the heap counters only after every step has succeeded, so after a
// failure the caller has no memory to release.
VkResult Allocate(VmaAllocator allocator, const VkMemoryRequirements& needs, const VmaAllocationCreateInfo& info,
                  VmaAllocation& allocation)
{
    uint32_t type = 0;
    if (!FindMemoryType(allocator->memory, needs.memoryTypeBits, info.usage, type)) return VK_ERROR_FEATURE_NOT_PRESENT;
    VkMemoryAllocateInfo allocateInfo{};
    allocateInfo.sType = VK_STRUCTURE_TYPE_MEMORY_ALLOCATE_INFO;
    allocateInfo.allocationSize = needs.size;
    allocateInfo.memoryTypeIndex = type;
    auto* record = new VmaAllocation_T;
    record->memoryType = type;
    record->size = needs.size;
    VkResult result = Vk().vkAllocateMemory(allocator->device, &allocateInfo, nullptr, &record->memory);
    if (result == VK_SUCCESS && (info.flags & VMA_ALLOCATION_CREATE_MAPPED_BIT)) {
        result = Vk().vkMapMemory(allocator->device, record->memory, 0, VK_WHOLE_SIZE, 0, &record->mapped);
        // If mapping fails, the memory already exists and is freed here; the record is deleted
        // below, on the path shared with a failed allocation.
        if (result == VK_SUCCESS)
            record->mapCount = 1;
        else
            Vk().vkFreeMemory(allocator->device, record->memory, nullptr);
    }
    if (result != VK_SUCCESS) {
        delete record;
        return result;
    }
    allocation = record;
    // The counters are indexed by heap, not by memory type, because several types can share one
    // heap.
    const uint32_t heap = allocator->memory.memoryTypes[type].heapIndex;
    ++allocator->liveAllocations[heap];
    allocator->liveBytes[heap] += needs.size;
    return VK_SUCCESS;
}

// Takes null as nothing to do. The counters drop by the same size that Allocate added, so they
// return to zero once everything is freed.
void Free(VmaAllocator allocator, VmaAllocation allocation)
{
    if (!allocation) return;
    const uint32_t heap = allocator->memory.memoryTypes[allocation->memoryType].heapIndex;
    --allocator->liveAllocations[heap];
    allocator->liveBytes[heap] -= allocation->size;
    // One unmap is enough whatever the count, because Vulkan maps a memory object once and the
    // count exists only in the record.
    if (allocation->mapCount) Vk().vkUnmapMemory(allocator->device, allocation->memory);
    Vk().vkFreeMemory(allocator->device, allocation->memory, nullptr);
    delete allocation;
}

void Describe(VmaAllocation allocation, VmaAllocationInfo* info)
{
    if (!info) return;
    info->memoryType = allocation->memoryType;
    info->deviceMemory = allocation->memory;
    info->size = allocation->size;
    info->pMappedData = allocation->mapped;
}

}  // namespace

VkResult vmaCreateAllocator(const VmaAllocatorCreateInfo* createInfo, VmaAllocator* allocator)
{
    *allocator = nullptr;
    if (!createInfo->physicalDevice || !createInfo->device) return VK_ERROR_INITIALIZATION_FAILED;
    // The empty braces zero the memory properties until the query below fills them; the counters
    // start at zero through their member initializers.
    auto* record = new VmaAllocator_T{createInfo->physicalDevice, createInfo->device, {}};
    Vk().vkGetPhysicalDeviceMemoryProperties(record->physicalDevice, &record->memory);
    *allocator = record;
    return VK_SUCCESS;
}

// Deletes only the record, not the device. Allocations have to be freed before, as Free reads the
// allocator's device and heap tables.
void vmaDestroyAllocator(VmaAllocator allocator) { delete allocator; }

// The array needs room for every heap of the device. Usage covers this allocator's own allocations
// only: two of 64 and 192 bytes in one heap report a count of 2 and 256 bytes.
void vmaGetHeapBudgets(VmaAllocator allocator, VmaBudget* budgets)
{
    if (!allocator || !budgets) return;
    for (uint32_t heap = 0; heap < allocator->memory.memoryHeapCount; ++heap) {
        const uint32_t count = allocator->liveAllocations[heap];
        const VkDeviceSize bytes = allocator->liveBytes[heap];
        budgets[heap] = {{count, count, bytes, bytes}, bytes, allocator->memory.memoryHeaps[heap].size};
    }
}

VkResult vmaCreateBuffer(VmaAllocator allocator, const VkBufferCreateInfo* bufferInfo,
                         const VmaAllocationCreateInfo* allocationInfo, VkBuffer* buffer, VmaAllocation* allocation,
                         VmaAllocationInfo* info)
{
    *buffer = VK_NULL_HANDLE;
    *allocation = nullptr;
    // Vulkan does not allow a buffer of size 0, so it is refused before any call.
    if (!allocator || bufferInfo->size == 0) return VK_ERROR_INITIALIZATION_FAILED;
    VkResult result = Vk().vkCreateBuffer(allocator->device, bufferInfo, nullptr, buffer);
    if (result != VK_SUCCESS) return result;
    VkMemoryRequirements needs{};
    // The size needed can exceed the size asked for, and it is this larger one that is allocated
    // and counted.
    Vk().vkGetBufferMemoryRequirements(allocator->device, *buffer, &needs);
    VmaAllocation record = nullptr;
    result = Allocate(allocator, needs, *allocationInfo, record);
    if (result == VK_SUCCESS) {
        result = Vk().vkBindBufferMemory(allocator->device, *buffer, record->memory, 0);
        if (result != VK_SUCCESS) Free(allocator, record);
    }
    // Reached when either the allocation or the binding failed; the memory is already gone by
    // then, so only the buffer is left to destroy.
    if (result != VK_SUCCESS) {
        Vk().vkDestroyBuffer(allocator->device, *buffer, nullptr);
        *buffer = VK_NULL_HANDLE;
        return result;
    }
    *allocation = record;
    Describe(record, info);
    return VK_SUCCESS;
}

// The handles may be null independently of each other; Free skips a null allocation.
void vmaDestroyBuffer(VmaAllocator allocator, VkBuffer buffer, VmaAllocation allocation)
{
    if (!allocator) return;
    if (buffer) Vk().vkDestroyBuffer(allocator->device, buffer, nullptr);
    Free(allocator, allocation);
}

VkResult vmaCreateImage(VmaAllocator allocator, const VkImageCreateInfo* imageInfo,
                        const VmaAllocationCreateInfo* allocationInfo, VkImage* image, VmaAllocation* allocation,
                        VmaAllocationInfo* info)
{
    *image = VK_NULL_HANDLE;
    *allocation = nullptr;
    if (!allocator) return VK_ERROR_INITIALIZATION_FAILED;
    VkResult result = Vk().vkCreateImage(allocator->device, imageInfo, nullptr, image);
    if (result != VK_SUCCESS) return result;
    VkMemoryRequirements needs{};
    Vk().vkGetImageMemoryRequirements(allocator->device, *image, &needs);
    VmaAllocation record = nullptr;
    result = Allocate(allocator, needs, *allocationInfo, record);
    if (result == VK_SUCCESS) {
        // Offset 0 satisfies any alignment the image asks for, since the memory holds nothing
        // else.
        result = Vk().vkBindImageMemory(allocator->device, *image, record->memory, 0);
        if (result != VK_SUCCESS) Free(allocator, record);
    }
    if (result != VK_SUCCESS) {
        Vk().vkDestroyImage(allocator->device, *image, nullptr);
        *image = VK_NULL_HANDLE;
        return result;
    }
    *allocation = record;
    Describe(record, info);
    return VK_SUCCESS;
}

void vmaDestroyImage(VmaAllocator allocator, VkImage image, VmaAllocation allocation)
{
    if (!allocator) return;
    if (image) Vk().vkDestroyImage(allocator->device, image, nullptr);
    Free(allocator, allocation);
}

VkResult vmaMapMemory(VmaAllocator allocator, VmaAllocation allocation, void** data)
{
    *data = nullptr;
    if (!allocator || !allocation) return VK_ERROR_MEMORY_MAP_FAILED;
    // Only the first map checks the memory type and calls Vulkan; later ones reuse the pointer. On
    // failure the count stays 0, so a later call tries again.
    if (allocation->mapCount == 0) {
        const VkMemoryPropertyFlags flags = allocator->memory.memoryTypes[allocation->memoryType].propertyFlags;
        if (!(flags & VK_MEMORY_PROPERTY_HOST_VISIBLE_BIT)) return VK_ERROR_MEMORY_MAP_FAILED;
        const VkResult result =
            Vk().vkMapMemory(allocator->device, allocation->memory, 0, VK_WHOLE_SIZE, 0, &allocation->mapped);
        if (result != VK_SUCCESS) return result;
    }
    ++allocation->mapCount;
    *data = allocation->mapped;
    return VK_SUCCESS;
}

void vmaUnmapMemory(VmaAllocator allocator, VmaAllocation allocation)
{
    // A count of 0 means nothing is mapped, and the return keeps the unsigned count from wrapping.
    if (!allocator || !allocation || allocation->mapCount == 0) return;
    // A persistently mapped allocation starts at 1, so a map and its unmap go to 2 and back to 1,
    // and the memory stays mapped.
    if (--allocation->mapCount == 0) {
        Vk().vkUnmapMemory(allocator->device, allocation->memory);
        allocation->mapped = nullptr;
    }
}
