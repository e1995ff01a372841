// Forward declarations of the Vulkan and memory-allocator handles that records below the
// device layer hold, so that no Vulkan header reaches their users. They match the
// definitions of <vulkan/vulkan_core.h> on 64-bit targets, so both may be included.
#pragma once

#include <cstdint>

typedef struct VkBuffer_T* VkBuffer;
typedef uint32_t VkFlags;
typedef VkFlags VkBufferUsageFlags;

typedef struct VmaAllocation_T* VmaAllocation;
