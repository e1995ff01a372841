// Overlay blocks: host-visible buffers written through a mapping during the frame.
#include "vulkan/OverlayBlock.h"

#include <algorithm>
#include <cstring>

#include "vulkan/Allocator.h"
#include "vulkan/Pipeline.h"
#include "vulkan/TVView.h"
#include "vulkan/VulkanCalls.h"
#include "vulkan/VulkanDevice.h"
#include "vulkan/scene/BufferCalls.h"

namespace tegl {

namespace {

constexpr uint32_t kChangeBlockTooSmall = 2;
constexpr VkBufferUsageFlags kVertexUsage = VK_BUFFER_USAGE_VERTEX_BUFFER_BIT;
constexpr VkBufferUsageFlags kIndexUsage = VK_BUFFER_USAGE_INDEX_BUFFER_BIT;

uint8_t ChannelByte(float value)
{
    // NaN and values outside 0 to 1 would not fit a byte.
    if (!(value > 0.0f)) return 0;
    if (value >= 1.0f) return 255;
    return static_cast<uint8_t>(value * 255.0f);
}

void Unmap(te3d::GpuBlock& block)
{
    if (!block.mapped) return;
    if (block.context) {
        if (block.context->gpuDevice) tgl::UnmapMemory(*block.context->gpuDevice, block.allocation);
        std::erase(block.context->mappedBlocks, &block);
    }
    block.mapped = nullptr;
}

void Release(te3d::GpuBlock& block)
{
    Unmap(block);
    if (block.buffer && block.context && block.context->gpuDevice) {
        tgl::VulkanDevice& device = *block.context->gpuDevice;
        // The frame that drew the buffer may still be in flight.
        tgl::Vk().vkDeviceWaitIdle(device.logicalDevice);
        vmaDestroyBuffer(device.allocator, block.buffer, block.allocation);
    }
    block.buffer = nullptr;
    block.allocation = nullptr;
    block.byteSize = 0;
    block.usedCount = 0;
}

bool Create(te3d::GpuBlock& block, te3d::GpuContext& context, uint32_t elementSize, uint32_t capacity,
            VkBufferUsageFlags usage)
{
    Release(block);
    block.context = &context;
    block.elementSize = elementSize;
    const uint64_t bytes = uint64_t{elementSize} * capacity;
    if (bytes == 0) return true;
    if (bytes > UINT32_MAX || !context.gpuDevice ||
        !tgl::CreateBuffer(*context.gpuDevice, block.buffer, block.allocation, bytes, usage,
                           tgl::MEMORY_USAGE_CPU_TO_GPU)) {
        block.buffer = nullptr;
        block.allocation = nullptr;
        return false;
    }
    block.byteSize = static_cast<uint32_t>(bytes);
    return true;
}

// Maps the block on its first write of the frame; false when it cannot be written.
bool MappedForFrame(te3d::GpuBlock& block)
{
    if (block.mapped) return true;
    if (!block.context || !block.context->gpuDevice || !block.allocation) return false;
    if (!tgl::MapMemory(*block.context->gpuDevice, block.allocation, &block.mapped)) {
        block.mapped = nullptr;
        return false;
    }
    block.context->mappedBlocks.push_back(&block);
    return true;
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
    if (Create(block.vertices, context, vertexSize, vertexCapacity, kVertexUsage) &&
        Create(block.indices, context, sizeof(uint32_t), indexCapacity, kIndexUsage))
        return true;
    ReleaseOverlayBlock(block);
    return false;
}

void ReleaseOverlayBlock(OverlayBlock& block)
{
    Release(block.vertices);
    Release(block.indices);
}

void UnmapOverlayBlock(OverlayBlock& block)
{
    Unmap(block.vertices);
    Unmap(block.indices);
}

void ClearOverlayBlock(OverlayBlock& block)
{
    block.vertices.usedCount = 0;
    block.indices.usedCount = 0;
}

void AppendOverlayElement(te3d::GpuBlock& block, const void* element)
{
    const uint64_t end = (uint64_t{block.usedCount} + 1) * block.elementSize;
    if (end > block.byteSize || !MappedForFrame(block)) {
        if (block.context) block.context->changeFlags |= kChangeBlockTooSmall;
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
