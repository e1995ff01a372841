// tgl::RenderPassKey: what render passes differ in, the key of the render-pass cache and of
// every pipeline table.
#pragma once

#include <cstdint>

#include <vulkan/vulkan_core.h>

namespace tgl {

struct RenderPassKey {
    VkFormat colorFormat = VK_FORMAT_UNDEFINED;  // undefined: no colour attachment
    VkFormat depthFormat = VK_FORMAT_UNDEFINED;  // undefined: no depth attachment
    uint32_t samples = 1;
    bool offscreen = false;

    bool operator==(const RenderPassKey&) const = default;
};

static_assert(sizeof(RenderPassKey) == 16);

}  // namespace tgl
