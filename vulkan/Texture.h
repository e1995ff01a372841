// tgl::Texture: a sampled 2D image with its view and sampler, filled once through a
// staging buffer; image views; texture pool slots and the handles that release them.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include <vulkan/vulkan_core.h>

#include "vulkan/Allocator.h"
#include "vulkan/scene/TextureHandle.h"

namespace tgl {

class VulkanDevice;
struct OneShotCommands;

// Receives the mapped staging memory and writes width × height × channels bytes of
// tightly packed 8-bit texels into it.
using TextureFill = std::function<void(void* texels)>;

struct Texture {
    VkImage image = VK_NULL_HANDLE;
    VmaAllocation allocation = nullptr;
    VkImageView view = VK_NULL_HANDLE;
    VkSampler sampler = VK_NULL_HANDLE;      // kept by Destroy unless asked
    VkDescriptorImageInfo descriptorInfo{};  // what the last descriptor write of the texture points at

    // The image is sampled in the format the device supports for the channel count; texels
    // of other counts are widened to four channels on the way. A channel count outside
    // 1 to 4 or an empty extent creates nothing.
    void Create(OneShotCommands& commands, uint32_t channels, VkImageAspectFlags aspect, VkExtent2D extent,
                const TextureFill& fill);
    static Texture CreateDefault(OneShotCommands& commands);  // 2 × 2, one channel, all 255
    bool CreateSampler(VkDevice device, VkFilter filter);
    void Destroy(VulkanDevice& device, bool withSampler);
    void CreateImage(VulkanDevice& device, VkFormat format, VkExtent2D extent, VkImageTiling tiling,
                     VkImageUsageFlags usage, VkSampleCountFlagBits samples, VmaMemoryUsage memoryUsage);
};

// The texel format for a channel count as the table gives it, and the one a device samples.
VkFormat TextureFormat(uint32_t channels);
VkFormat SampledTextureFormat(const VulkanDevice& device, uint32_t channels);
// Widens tightly packed texels to four channels: grey to grey, grey and alpha to grey
// with alpha, RGB to opaque RGB.
void ExpandTexels(const uint8_t* source, uint32_t channels, size_t texelCount, uint8_t* target);

bool CreateImageView(VkDevice device, VkImage image, VkImageView& view, VkFormat format, VkImageAspectFlags aspect,
                     VkComponentMapping mapping);

struct TextureSlot {
    Texture texture;
    bool inUse = false;
};

struct TexturePool {
    std::vector<TextureSlot> slots;
    uint32_t usedCount = 0;           // the used part of `slots`, freed slots inside it included
    uint32_t capacity = 0;            // the slots the pool has room for; follows usedCount
    uint32_t* changeFlags = nullptr;  // the device's: 1 when `slots` moves or empties, 2 when a slot is written
    VulkanDevice* device = nullptr;
    int32_t growthMode = 2;  // 2 doubles the capacity, 3 multiplies it by 4, 4 by 8, others add one

    // Room for one more slot at usedCount, growing by the growth mode.
    void GrowForOneMore();
    // A fresh slot at usedCount, in use and empty; its index.
    uint32_t AppendSlot();
    // Destroys every used slot's texture with its sampler and frees the slot array.
    void ReleaseAll();
};

// What TextureHandle::Release does for a handle of a live or stale slot.
void ReleaseTextureSlot(TextureHandle& handle);

}  // namespace tgl
