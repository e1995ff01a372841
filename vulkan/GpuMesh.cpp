// The draw of a vertex-and-index block pair.
#include "vulkan/GpuMesh.h"

#include <algorithm>

#include "vulkan/VulkanCalls.h"

namespace tgl {

// Turns a pair of blocks into a single indexed draw: Draw takes its count from DrawCount and
// records no command when that is zero.
uint32_t GpuMesh::DrawCount(const te3d::GpuBlock& indexBlock)
{
    if (!indexBlock.buffer || indexBlock.elementSize == 0) return 0;
    // A 400-byte block of 4-byte elements holds 100 indices, so a usedCount of 120 still draws
    // 100.
    return std::min(indexBlock.byteSize / indexBlock.elementSize, indexBlock.usedCount);
}

void GpuMesh::Draw(VkCommandBuffer commandBuffer) const
{
    const uint32_t count = DrawCount(indices);
    if (count == 0) return;
    if (vertices.buffer) {
        const VkDeviceSize offset = 0;
        Vk().vkCmdBindVertexBuffers(commandBuffer, 0, 1, &vertices.buffer, &offset);
    }
    Vk().vkCmdBindIndexBuffer(commandBuffer, indices.buffer, 0, VK_INDEX_TYPE_UINT32);
    Vk().vkCmdDrawIndexed(commandBuffer, count, 1, 0, 0, 0);
}

}  // namespace tgl
