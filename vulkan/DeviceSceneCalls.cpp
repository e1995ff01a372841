// Buffer release and texture pools for the scene data below the device layer.
#include "vulkan/DeviceSceneCalls.h"

#include <cstring>

#include "t3d/Image.h"
#include "vulkan/OneShotCommands.h"
#include "vulkan/Texture.h"
#include "vulkan/VulkanCalls.h"
#include "vulkan/VulkanDevice.h"

namespace tgl {

namespace {

void DestroyBuffer(VulkanDevice& device, VkBuffer buffer, VmaAllocation allocation)
{
    // A buffer still in flight must not be freed.
    if (device.logicalDevice) Vk().vkDeviceWaitIdle(device.logicalDevice);
    vmaDestroyBuffer(device.allocator, buffer, allocation);
}

void DeletePool(TexturePool* pool) { delete pool; }

// Makes the pool on first use and empties and refills the same one on later calls, so a pointer to
// it stays valid across resets. The result tells whether the default texture got its image.
bool ResetTexturePool(TexturePoolOwner& owner, VulkanDevice& device, OneShotCommands& commands, uint32_t* changeFlags)
{
    if (!owner) owner = TexturePoolOwner(new TexturePool, &DeletePool);
    TexturePool& pool = *owner;
    pool.device = &device;
    pool.growthMode = 2;
    pool.changeFlags = changeFlags;
    pool.ReleaseAll();
    // Must follow ReleaseAll: overwriting the slots discards the texture handles they hold.
    pool.slots.assign(pool.capacity, TextureSlot{});
    const uint32_t slot = pool.AppendSlot();
    pool.slots[slot].texture = Texture::CreateDefault(commands);
    if (changeFlags) *changeFlags |= 2;
    return pool.slots[slot].texture.image != VK_NULL_HANDLE;
}

void ReleaseAllTextures(TexturePool& pool) { pool.ReleaseAll(); }

bool UploadTexture(TexturePool& pool, OneShotCommands& commands, TextureHandle& handle, const t3d::Image& picture)
{
    // Multiplying in size_t keeps large pictures from wrapping at 32 bits; 256 × 256 with 4
    // channels needs 262144 bytes. A picture with fewer is refused before the handle or any slot
    // changes.
    const size_t bytes = size_t{picture.width} * picture.height * picture.channels;
    if (picture.pixels.size() < bytes || bytes == 0 || !pool.device) return false;
    int32_t slot = SlotOf(handle.index);
    // A handle that points into this pool's used slots keeps its slot and has the texture replaced
    // there; one from another pool, or out of range, gets a new slot.
    if (slot < 0 || static_cast<uint32_t>(slot) >= pool.usedCount || handle.pool != &pool) {
        slot = static_cast<int32_t>(pool.AppendSlot());
        if (slot >= -kSlotFull) {
            // The slot index would not fit the handle's encoding; give the slot back.
            pool.slots[slot].inUse = false;
            --pool.usedCount;
            return false;
        }
    }
    handle.pool = &pool;
    TextureSlot& target = pool.slots[slot];
    target.texture.Destroy(*pool.device, true);
    target.inUse = true;
    // Built in a local and stored in the slot only once image and sampler both exist, so a failure
    // leaves no half-made texture there. The slot's former texture is already gone by then.
    Texture made;
    made.Create(commands, picture.channels, VK_IMAGE_ASPECT_COLOR_BIT, {picture.width, picture.height},
                [&picture, bytes](void* texels) { std::memcpy(texels, picture.pixels.data(), bytes); });
    if (!made.image || !made.CreateSampler(pool.device->logicalDevice, VK_FILTER_LINEAR)) {
        made.Destroy(*pool.device, true);
        // Drawn with the default texture meanwhile; the next acquisition retries this slot.
        handle.index = static_cast<int16_t>(-slot);
        return false;
    }
    target.texture = made;
    handle.index = static_cast<int16_t>(slot);
    if (pool.changeFlags) *pool.changeFlags |= 2;
    return true;
}

}  // namespace

const SceneDeviceCalls& DeviceSceneCalls()
{
    // Filled by position, so the order must match the members of SceneDeviceCalls. Built once, at
    // the first call.
    static const SceneDeviceCalls calls{&DestroyBuffer, &ResetTexturePool, &ReleaseAllTextures, &UploadTexture,
                                        &ReleaseTextureSlot};
    return calls;
}

}  // namespace tgl
