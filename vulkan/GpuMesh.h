// GpuMesh: a vertex block with an index block of 32-bit indices, drawn in one indexed draw.
#pragma once

#include <cstdint>

#include <vulkan/vulkan_core.h>

#include "vulkan/scene/GpuBlock.h"

namespace tgl {

struct GpuMesh {
    const te3d::GpuBlock& vertices;
    const te3d::GpuBlock& indices;

    // The indices to draw: those written, and never more than the buffer holds.
    static uint32_t DrawCount(const te3d::GpuBlock& indexBlock);
    // Binds both blocks at offset 0 (the vertex block at binding 0, when it has a buffer)
    // and draws one instance of DrawCount indices; nothing without indices.
    void Draw(VkCommandBuffer commandBuffer) const;
};

}  // namespace tgl
