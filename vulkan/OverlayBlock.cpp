// Overlay blocks: host-visible buffers written through a mapping during the frame.
#include "vulkan/OverlayBlock.h"

#include <algorithm>
#include <cstring>

#include "vulkan/Pipeline.h"
#include "vulkan/TVView.h"
#include "vulkan/VulkanCalls.h"
#include "vulkan/scene/BlockKind.h"

namespace tegl {

namespace {

uint8_t ChannelByte(float value)
{
    // NaN and values outside 0 to 1 would not fit a byte.
    if (!(value > 0.0f)) return 0;
    if (value >= 1.0f) return 255;
    return static_cast<uint8_t>(value * 255.0f);
}

bool Create(te3d::GpuBlock& block, te3d::GpuContext& context, uint32_t elementSize, uint32_t capacity, int32_t kind)
{
    if (!context.gpuDevice) return false;
    block.context = &context;
    block.elementSize = elementSize;
    block.usedCount = 0;
    return block.Create(*context.gpuDevice, kind, capacity);
}

uint32_t CapacityInElements(const te3d::GpuBlock& block)
{
    return block.elementSize == 0 ? 0 : block.byteSize / block.elementSize;
}

}  // namespace

uint32_t PackOverlayColor(float red, float green, float blue, float alpha)
{
    return uint32_t{ChannelByte(red)} | uint32_t{ChannelByte(green)} << 8 | uint32_t{ChannelByte(blue)} << 16 |
           uint32_t{ChannelByte(alpha)} << 24;
}

bool CreateOverlayBlock(OverlayBlock& block, te3d::GpuContext& context, uint32_t vertexSize, uint32_t vertexCapacity,
                        uint32_t indexCapacity)
{
    if (Create(block.vertices, context, vertexSize, vertexCapacity, tgl::kBlockKindVertexBuffer) &&
        Create(block.indices, context, sizeof(uint32_t), indexCapacity, tgl::kBlockKindIndexBuffer))
        return true;
    ReleaseOverlayBlock(block);
    return false;
}

void ReleaseOverlayBlock(OverlayBlock& block)
{
    block.vertices.Release();
    block.indices.Release();
}

void UnmapOverlayBlock(OverlayBlock& block)
{
    block.vertices.Unmap();
    block.indices.Unmap();
}

void ClearOverlayBlock(OverlayBlock& block)
{
    block.vertices.usedCount = 0;
    block.indices.usedCount = 0;
}

void AppendOverlayElement(te3d::GpuBlock& block, const void* element)
{
    const uint64_t end = (uint64_t{block.usedCount} + 1) * block.elementSize;
    if (end <= block.byteSize) block.EnsureMapped();
    if (end > block.byteSize || !block.mapped) {
        if (block.context) block.context->changeFlags |= te3d::kChangeEntryWritten;
    } else {
        std::memcpy(static_cast<uint8_t*>(block.mapped) + size_t{block.usedCount} * block.elementSize, element,
                    block.elementSize);
    }
    if (block.usedCount != UINT32_MAX) ++block.usedCount;
}

uint32_t OverlayBaseVertex(const te3d::GpuBlock& vertices)
{
    return std::min(vertices.usedCount, CapacityInElements(vertices));
}

OverlayPlacement Overlay2DPlacement(const tgl::TVView& view)
{
    const float width = view.width > 0 ? view.width : 1, height = view.height > 0 ? view.height : 1;
    return {{2.0f * view.uiScale / width, 2.0f * view.uiScale / height}, {-1.0f, -1.0f}};
}

OverlayPlacement Overlay3DPlacement(const tgl::TVView& view)
{
    const float width = view.width > 0 ? view.width : 1, height = view.height > 0 ? view.height : 1;
    return {{2.0f / width, 2.0f / height}, {-1.0f, -1.0f}};
}

void RecordOverlayDraw(VkCommandBuffer commandBuffer, const OverlayBlock& block, const tgl::Pipeline& pipeline,
                       const OverlayPlacement& placement, VkDescriptorSet fontSet)
{
    const uint32_t vertexCount = block.vertices.usedCount;
    // Whole triangles only.
    const uint32_t indexCount = std::min(block.indices.usedCount, CapacityInElements(block.indices)) / 3 * 3;
    if (indexCount == 0 || vertexCount > CapacityInElements(block.vertices) || !block.vertices.buffer ||
        !block.indices.buffer)
        return;
    if (!pipeline.Bind(commandBuffer)) return;
    if (fontSet)
        tgl::Vk().vkCmdBindDescriptorSets(commandBuffer, VK_PIPELINE_BIND_POINT_GRAPHICS, pipeline.layout, 0, 1,
                                          &fontSet, 0, nullptr);
    tgl::Vk().vkCmdPushConstants(commandBuffer, pipeline.layout, VK_SHADER_STAGE_VERTEX_BIT, 0, sizeof placement,
                                 &placement);
    const VkDeviceSize offset = 0;
    tgl::Vk().vkCmdBindVertexBuffers(commandBuffer, 0, 1, &block.vertices.buffer, &offset);
    tgl::Vk().vkCmdBindIndexBuffer(commandBuffer, block.indices.buffer, 0, VK_INDEX_TYPE_UINT32);
    tgl::Vk().vkCmdDrawIndexed(commandBuffer, indexCount, 1, 0, 0, 0);
}

void RecordOverlayDraws(VkCommandBuffer commandBuffer, const tgl::TVView& view, const OverlayBlock* overlay3D,
                        const tgl::Pipeline& direct3d, const OverlayBlock* overlay2D, const tgl::Pipeline& direct2d,
                        VkDescriptorSet fontSet)
{
    if (overlay3D) RecordOverlayDraw(commandBuffer, *overlay3D, direct3d, Overlay3DPlacement(view), VK_NULL_HANDLE);
    if (overlay2D && fontSet) RecordOverlayDraw(commandBuffer, *overlay2D, direct2d, Overlay2DPlacement(view), fontSet);
}

}  // namespace tegl
