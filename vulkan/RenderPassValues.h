// The values a view's render pass is recorded with: clear values, render area, viewport
// and scissor.
#pragma once

#include <cstdint>

#include <vulkan/vulkan_core.h>

namespace tgl {

struct ScissorRect;

struct RenderPassValues {
    VkClearValue clears[2]{};
    uint32_t clearCount = 1;
    VkRect2D renderArea{};
    VkViewport viewport{};
    VkRect2D scissor{};
};

// The colour clear is the background with alpha 0, all zero in a picking pass; the depth
// clear, when there is depth, 1 with stencil 0. The render area and the default scissor
// are the size cut to whole pixels; the viewport keeps the exact size.
RenderPassValues MakeRenderPassValues(const float background[3], bool picking, bool withDepth, float width,
                                      float height, const ScissorRect* scissor);

}  // namespace tgl
