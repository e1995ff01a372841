// Texture creation through staging, samplers, image views and the release of textures.
#include "vulkan/Texture.h"

#include <cstring>

#include "vulkan/OneShotCommands.h"
#include "vulkan/VulkanCalls.h"
#include "vulkan/VulkanDevice.h"

namespace tgl {

namespace {

// Creates, fills and releases sampled images, and manages the pool slots that hold them.
// Texture::Create picks a format the device can sample, has the caller fill a staging buffer,
// widening texels if needed, then copies it into the image and makes the view. Samplers are made
// separately and can survive Destroy. The pool keeps its slots in one growable array and raises a
// change flag when that array is resized or emptied, while ReleaseTextureSlot frees a single slot
// through its handle.
uint32_t TexelSize(VkFormat format)
{
    switch (format) {
    case VK_FORMAT_R8_UNORM: return 1;
    case VK_FORMAT_R8G8B8_UNORM: return 3;
    default: return 4;
    }
}

}  // namespace

// Two channels also get the four-channel format, so grey with alpha has to be widened before
// upload.
VkFormat TextureFormat(uint32_t channels)
{
    if (channels == 1) return VK_FORMAT_R8_UNORM;
    if (channels == 3) return VK_FORMAT_R8G8B8_UNORM;
    return VK_FORMAT_R8G8B8A8_UNORM;
}

VkFormat SampledTextureFormat(const VulkanDevice& device, uint32_t channels)
{
    const VkFormat format = TextureFormat(channels);
    VkFormatProperties properties{};
    Vk().vkGetPhysicalDeviceFormatProperties(device.physicalDevice, format, &properties);
    // The image is created with optimal tiling, so those features decide, not the linear ones.
    if (properties.optimalTilingFeatures & VK_FORMAT_FEATURE_SAMPLED_IMAGE_BIT) return format;
    return VK_FORMAT_R8G8B8A8_UNORM;  // R8G8B8 is optional, and missing on many devices
}

// Reads texelCount * channels bytes and writes texelCount * 4, so the two ranges must not overlap.
// With two channels, {200, 128} becomes {200, 200, 200, 128}.
void ExpandTexels(const uint8_t* source, uint32_t channels, size_t texelCount, uint8_t* target)
{
    for (size_t i = 0; i < texelCount; ++i, source += channels, target += 4) {
        switch (channels) {
        case 1: target[0] = target[1] = target[2] = source[0], target[3] = 255; break;
        case 2: target[0] = target[1] = target[2] = source[0], target[3] = source[1]; break;
        case 3: target[0] = source[0], target[1] = source[1], target[2] = source[2], target[3] = 255; break;
        default: std::memcpy(target, source, 4); break;
        }
    }
}

void Texture::Create(OneShotCommands& commands, uint32_t channels, VkImageAspectFlags aspect, VkExtent2D extent,
                     const TextureFill& fill)
{
    VulkanDevice* device = commands.device;
    if (!device || channels < 1 || channels > 4 || extent.width == 0 || extent.height == 0) return;
    const VkFormat format = SampledTextureFormat(*device, channels);
    // One factor is widened to size_t first, so the product is not computed in 32 bits.
    const size_t texelCount = size_t{extent.width} * extent.height;
    const uint32_t texelSize = TexelSize(format);
    // The staging buffer holds the image's texels, which may be wider than the caller's.
    VkBuffer staging = VK_NULL_HANDLE;
    VmaAllocation stagingAllocation = nullptr;
    VkBufferCreateInfo bufferInfo{};
    bufferInfo.sType = VK_STRUCTURE_TYPE_BUFFER_CREATE_INFO;
    bufferInfo.size = texelCount * texelSize;
    bufferInfo.usage = VK_BUFFER_USAGE_TRANSFER_SRC_BIT;
    bufferInfo.sharingMode = VK_SHARING_MODE_EXCLUSIVE;
    // The mapped flag keeps the memory mapped for the allocation's whole life, which is why
    // pMappedData can be written without a map call.
    const VmaAllocationCreateInfo stagingUsage{VMA_ALLOCATION_CREATE_MAPPED_BIT, VMA_MEMORY_USAGE_CPU_ONLY};
    VmaAllocationInfo stagingInfo{};
    if (vmaCreateBuffer(device->allocator, &bufferInfo, &stagingUsage, &staging, &stagingAllocation, &stagingInfo) !=
        VK_SUCCESS)
        return;
    if (fill) {
        // Equal sizes let the caller write straight into staging memory. Otherwise its texels go
        // through a temporary array: 64 × 64 RGB on a device without that format takes 12288 bytes
        // there and 16384 in staging.
        if (texelSize == channels) {
            fill(stagingInfo.pMappedData);
        } else {
            std::vector<uint8_t> texels(texelCount * channels);
            fill(texels.data());
            ExpandTexels(texels.data(), channels, texelCount, static_cast<uint8_t*>(stagingInfo.pMappedData));
        }
    }

    VkImageCreateInfo imageInfo{};
    imageInfo.sType = VK_STRUCTURE_TYPE_IMAGE_CREATE_INFO;
    imageInfo.imageType = VK_IMAGE_TYPE_2D;
    imageInfo.format = format;
    imageInfo.extent = {extent.width, extent.height, 1};
    imageInfo.mipLevels = 1;
    imageInfo.arrayLayers = 1;
    imageInfo.samples = VK_SAMPLE_COUNT_1_BIT;
    imageInfo.tiling = VK_IMAGE_TILING_OPTIMAL;
    // Transfer destination is needed for the staging copy, sampled for the shaders.
    imageInfo.usage = VK_IMAGE_USAGE_TRANSFER_DST_BIT | VK_IMAGE_USAGE_SAMPLED_BIT;
    imageInfo.sharingMode = VK_SHARING_MODE_EXCLUSIVE;
    // The contents start undefined, so the image needs a layout transition before the copy can
    // write to it.
    imageInfo.initialLayout = VK_IMAGE_LAYOUT_UNDEFINED;
    const VmaAllocationCreateInfo imageUsage{0, VMA_MEMORY_USAGE_GPU_ONLY};
    if (vmaCreateImage(device->allocator, &imageInfo, &imageUsage, &image, &allocation, nullptr) == VK_SUCCESS) {
        // The staging buffer is destroyed at the end of this method, so the copy must have
        // finished on the GPU when this call returns.
        commands.CopyBufferToImage(staging, image, aspect, extent);
        // The empty mapping is the identity swizzle, so a one-channel image samples as (r, 0, 0,
        // 1).
        CreateImageView(device->logicalDevice, image, view, format, aspect, {});
    }
    vmaDestroyBuffer(device->allocator, staging, stagingAllocation);
}

Texture Texture::CreateDefault(OneShotCommands& commands)
{
    Texture texture;
    const uint8_t white[4] = {255, 255, 255, 255};
    // 2 × 2 texels of one channel are exactly the four bytes of the array; changing the extent or
    // channel count means changing its size too.
    texture.Create(commands, 1, VK_IMAGE_ASPECT_COLOR_BIT, {2, 2},
                   [&white](void* texels) { std::memcpy(texels, white, sizeof white); });
    if (commands.device) texture.CreateSampler(commands.device->logicalDevice, VK_FILTER_NEAREST);
    return texture;
}

bool Texture::CreateSampler(VkDevice device, VkFilter filter)
{
    // An existing sampler is kept and the new filter ignored. To change the filter, destroy the
    // texture with its sampler first.
    if (sampler) return true;
    VkSamplerCreateInfo info{};
    info.sType = VK_STRUCTURE_TYPE_SAMPLER_CREATE_INFO;
    info.magFilter = filter;
    info.minFilter = filter;
    info.mipmapMode = VK_SAMPLER_MIPMAP_MODE_LINEAR;
    info.addressModeU = info.addressModeV = info.addressModeW = VK_SAMPLER_ADDRESS_MODE_REPEAT;
    info.mipLodBias = 0;
    info.anisotropyEnable = VK_FALSE;
    info.compareEnable = VK_FALSE;
    info.compareOp = VK_COMPARE_OP_ALWAYS;
    info.minLod = 0;
    // Images here have a single mip level, and the clamp to level 0 leaves the mipmap mode without
    // effect.
    info.maxLod = 0;
    info.borderColor = VK_BORDER_COLOR_FLOAT_OPAQUE_BLACK;
    info.unnormalizedCoordinates = VK_FALSE;
    return Vk().vkCreateSampler(device, &info, nullptr, &sampler) == VK_SUCCESS;
}

void Texture::Destroy(VulkanDevice& device, bool withSampler)
{
    if (!image) return;
    // Vulkan forbids destroying objects that submitted work still uses. This stalls the whole
    // device, so releasing many textures one by one is costly.
    Vk().vkDeviceWaitIdle(device.logicalDevice);
    if (withSampler && sampler) {
        Vk().vkDestroySampler(device.logicalDevice, sampler, nullptr);
        sampler = VK_NULL_HANDLE;
    }
    // The view refers to the image and therefore goes before it.
    if (view) {
        Vk().vkDestroyImageView(device.logicalDevice, view, nullptr);
        view = VK_NULL_HANDLE;
    }
    vmaDestroyImage(device.allocator, image, allocation);
    image = VK_NULL_HANDLE;
    allocation = nullptr;
}

// Only the image and its memory are made: no view, sampler or upload. Failure is not returned; it
// shows as a null image.
void Texture::CreateImage(VulkanDevice& device, VkFormat format, VkExtent2D extent, VkImageTiling tiling,
                          VkImageUsageFlags usage, VkSampleCountFlagBits samples, VmaMemoryUsage memoryUsage)
{
    VkImageCreateInfo info{};
    info.sType = VK_STRUCTURE_TYPE_IMAGE_CREATE_INFO;
    info.imageType = VK_IMAGE_TYPE_2D;
    info.format = format;
    info.extent = {extent.width, extent.height, 1};
    info.mipLevels = 1;
    info.arrayLayers = 1;
    info.samples = samples;
    info.tiling = tiling;
    info.usage = usage;
    info.sharingMode = VK_SHARING_MODE_EXCLUSIVE;
    info.initialLayout = VK_IMAGE_LAYOUT_UNDEFINED;
    const VmaAllocationCreateInfo allocationInfo{0, memoryUsage};
    vmaCreateImage(device.allocator, &info, &allocationInfo, &image, &allocation, nullptr);
}

bool CreateImageView(VkDevice device, VkImage image, VkImageView& view, VkFormat format, VkImageAspectFlags aspect,
                     VkComponentMapping mapping)
{
    VkImageViewCreateInfo info{};
    info.sType = VK_STRUCTURE_TYPE_IMAGE_VIEW_CREATE_INFO;
    info.image = image;
    info.viewType = VK_IMAGE_VIEW_TYPE_2D;
    info.format = format;
    info.components = mapping;
    // Covers mip level 0 and array layer 0, one of each.
    info.subresourceRange = {aspect, 0, 1, 0, 1};
    return Vk().vkCreateImageView(device, &info, nullptr, &view) == VK_SUCCESS;
}

void TexturePool::GrowForOneMore()
{
    // Both tests are needed: ReleaseAll empties the array but leaves capacity as it was, so
    // capacity alone could promise slots that are gone.
    if (usedCount < capacity && usedCount < slots.size()) return;
    const uint32_t wanted = usedCount + 1;
    switch (growthMode) {
    // The factor applies to the needed count, not to the old capacity. In mode 2 an empty pool
    // grows to 2, then 6, then 14 slots.
    case 2: capacity = wanted * 2; break;
    case 3: capacity = wanted * 4; break;
    case 4: capacity = wanted * 8; break;
    default: capacity = wanted; break;
    }
    slots.resize(capacity);
    if (changeFlags) *changeFlags |= 1;  // descriptors pointing into the old array are void
}

uint32_t TexturePool::AppendSlot()
{
    GrowForOneMore();
    // This reference holds only until the next growth, which may move the array; keep the returned
    // index instead.
    TextureSlot& slot = slots[usedCount];
    // The position may have belonged to a released texture, so leftovers such as its descriptor
    // info are cleared.
    slot.texture = Texture{};
    slot.inUse = true;
    return usedCount++;
}

void TexturePool::ReleaseAll()
{
    for (uint32_t i = 0; i < usedCount && i < slots.size(); ++i)
        if (device) slots[i].texture.Destroy(*device, true);
    slots.clear();
    // clear alone keeps the vector's memory; this asks for it to be given back.
    slots.shrink_to_fit();
    usedCount = 0;
    if (changeFlags) *changeFlags |= 1;
}

void ReleaseTextureSlot(TextureHandle& handle)
{
    TexturePool* pool = handle.pool;
    const int32_t slotIndex = SlotOf(handle.index);
    if (pool && slotIndex >= 0 && static_cast<uint32_t>(slotIndex) < pool->slots.size()) {
        // Only the last slot shrinks the used part. With five used, releasing slot 4 leaves four;
        // releasing slot 1 leaves five, so the indices of later slots stay valid.
        if (pool->usedCount > 0 && static_cast<uint32_t>(slotIndex) == pool->usedCount - 1) --pool->usedCount;
        TextureSlot& slot = pool->slots[slotIndex];
        if (pool->device) slot.texture.Destroy(*pool->device, true);
        slot.inUse = false;
    }
    // Reset even when there was no valid slot, so a second release through this handle finds
    // nothing to free.
    handle.index = TextureHandle::kNone;
}

}  // namespace tgl
