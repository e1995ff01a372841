// The device calls that scene data needs beyond the buffer calls: freeing buffers and the
// texture pool of a scene with its slots. The device layer installs them when it describes
// its descriptor layouts; until then they do nothing, and scenes stay without device data.
#pragma once

#include <cstdint>

#include "vulkan/scene/TextureHandle.h"
#include "vulkan/scene/TexturePoolOwner.h"
#include "vulkan/scene/VulkanHandles.h"

namespace t3d {
struct Image;
}

namespace tgl {

class VulkanDevice;
struct OneShotCommands;

struct SceneDeviceCalls {
    // Waits for the device to be idle, then destroys buffer and allocation.
    void (*destroyBuffer)(VulkanDevice& device, VkBuffer buffer, VmaAllocation allocation);
    // Makes the pool when there is none, empties it and appends the default texture as slot
    // 0; false when the default texture could not be made.
    bool (*resetTexturePool)(TexturePoolOwner& pool, VulkanDevice& device, OneShotCommands& commands,
                             uint32_t* changeFlags);
    void (*releaseAllTextures)(TexturePool& pool);
    // Uploads the picture into the handle's slot: a new slot for an index of none or full,
    // the same slot for a stale index. False leaves the handle stale (retried in place).
    bool (*uploadTexture)(TexturePool& pool, OneShotCommands& commands, TextureHandle& handle,
                          const t3d::Image& picture);
    void (*releaseTexture)(TextureHandle& handle);
};

void InstallSceneDeviceCalls(const SceneDeviceCalls& calls);
const SceneDeviceCalls& InstalledSceneDeviceCalls();

}  // namespace tgl
