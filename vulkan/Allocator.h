// The device memory allocator: our small stand-in for the Vulkan Memory Allocator library,
// with the same names and the few calls the device layer makes, so the library can take
// its place. Each allocation is one VkDeviceMemory of a memory type chosen by usage.
#pragma once

#include <vulkan/vulkan_core.h>

#include "vulkan/scene/VulkanHandles.h"

typedef struct VmaAllocator_T* VmaAllocator;

enum VmaMemoryUsage {
    VMA_MEMORY_USAGE_UNKNOWN = 0,
    VMA_MEMORY_USAGE_GPU_ONLY = 1,
    VMA_MEMORY_USAGE_CPU_ONLY = 2,
    VMA_MEMORY_USAGE_CPU_TO_GPU = 3,
};

enum VmaAllocationCreateFlagBits {
    VMA_ALLOCATION_CREATE_MAPPED_BIT = 0x4,  // persistently mapped from creation to destruction
};
typedef VkFlags VmaAllocationCreateFlags;

struct VmaAllocatorCreateInfo {
    VkPhysicalDevice physicalDevice;
    VkDevice device;
    VkInstance instance;
};

struct VmaAllocationCreateInfo {
    VmaAllocationCreateFlags flags;
    VmaMemoryUsage usage;
};

struct VmaAllocationInfo {
    uint32_t memoryType;
    VkDeviceMemory deviceMemory;
    VkDeviceSize size;
    void* pMappedData;  // set for persistently mapped allocations
};

// What a heap holds: with one device memory per allocation, blocks and allocations agree.
struct VmaStatistics {
    uint32_t blockCount;
    uint32_t allocationCount;
    VkDeviceSize blockBytes;
    VkDeviceSize allocationBytes;
};

struct VmaBudget {
    VmaStatistics statistics;
    VkDeviceSize usage;
    VkDeviceSize budget;  // the heap's size
};

VkResult vmaCreateAllocator(const VmaAllocatorCreateInfo* createInfo, VmaAllocator* allocator);
void vmaDestroyAllocator(VmaAllocator allocator);
// One entry per memory heap of the device, VK_MAX_MEMORY_HEAPS at most.
void vmaGetHeapBudgets(VmaAllocator allocator, VmaBudget* budgets);

VkResult vmaCreateBuffer(VmaAllocator allocator, const VkBufferCreateInfo* bufferInfo,
                         const VmaAllocationCreateInfo* allocationInfo, VkBuffer* buffer, VmaAllocation* allocation,
                         VmaAllocationInfo* info);
void vmaDestroyBuffer(VmaAllocator allocator, VkBuffer buffer, VmaAllocation allocation);

VkResult vmaCreateImage(VmaAllocator allocator, const VkImageCreateInfo* imageInfo,
                        const VmaAllocationCreateInfo* allocationInfo, VkImage* image, VmaAllocation* allocation,
                        VmaAllocationInfo* info);
void vmaDestroyImage(VmaAllocator allocator, VkImage image, VmaAllocation allocation);

// Counted: every map needs its unmap; a persistently mapped allocation stays mapped.
VkResult vmaMapMemory(VmaAllocator allocator, VmaAllocation allocation, void** data);
void vmaUnmapMemory(VmaAllocator allocator, VmaAllocation allocation);
