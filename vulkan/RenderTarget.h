// tgl::RenderTarget: the off-screen picking target. It renders a view into images of its
// own through a cached render pass and copies the view's read rectangle into host-visible
// memory, where the id under or nearest to the cursor is read.
#pragma once

#include <cstdint>

#include <vulkan/vulkan_core.h>

#include "vulkan/RenderPassKey.h"
#include "vulkan/Texture.h"

namespace tegl {
struct PipelineTable;
}

namespace tgl {

struct OneShotCommands;
class TVView;
class VulkanDevice;

struct RenderPassEntry {
    VkRenderPass renderPass = VK_NULL_HANDLE;
    tegl::PipelineTable* pipelineTable = nullptr;  // owned by the cache
};

class RenderTarget {
public:
    explicit RenderTarget(OneShotCommands* commands);

    bool SetSampleCount(uint32_t requested, uint32_t& actual);
    bool Render(TVView& view);
    // The nearest non-zero id within the radius of the point in the read rectangle, with
    // the position it was found at; 0 when there is none or nothing was read.
    uint32_t ReadNearest(const float point[2], float radius, float position[2]) const;
    static bool CreateColorAttachment(Texture& texture, VulkanDevice& device, VkExtent2D extent, VkFormat format,
                                      VkSampleCountFlagBits samples);
    void Destroy();

    OneShotCommands* commands;
    VkFramebuffer framebuffer = VK_NULL_HANDLE;
    VkRenderPass renderPass = VK_NULL_HANDLE;
    tegl::PipelineTable* pipelineTable = nullptr;
    VkRenderPass builtForRenderPass = VK_NULL_HANDLE;
    uint32_t size[2] = {0, 0};
    uint32_t readSize[2] = {0, 0};
    Texture color;
    Texture colorMultisampled;
    Texture depth;
    Texture readBack;  // host-visible, linear tiling, no view
    RenderPassKey key{VK_FORMAT_R8G8B8A8_UNORM, VK_FORMAT_D32_SFLOAT_S8_UINT, 1, true};
};

}  // namespace tgl
