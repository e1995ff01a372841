// Overlay blocks: host-visible buffers written through a mapping during the frame.
#include "vulkan/OverlayBlock.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "vulkan/Pipeline.h"
#include "vulkan/TVView.h"
#include "vulkan/VulkanCalls.h"
#include "vulkan/scene/BlockKind.h"

namespace tegl {

namespace {

// Scales by 255 and drops the fraction, so 0.5 becomes 127 and only 1.0 or more reaches 255.
uint8_t ChannelByte(float value)
{
    // NaN and values outside 0 to 1 would not fit a byte.
    if (!(value > 0.0f)) return 0;
    if (value >= 1.0f) return 255;
    return static_cast<uint8_t>(value * 255.0f);
}

// Without a device this returns before touching the block. Otherwise the context is stored in the
// block, because AppendOverlayElement reports overflow through it.
bool Create(te3d::GpuBlock& block, te3d::GpuContext& context, uint32_t elementSize, uint32_t capacity, int32_t kind)
{
    if (!context.gpuDevice) return false;
    block.context = &context;
    block.elementSize = elementSize;
    block.usedCount = 0;
    return block.Create(*context.gpuDevice, kind, capacity);
}

// Rounds down to whole elements: 50 bytes at 16 per element hold 3. An element size of 0 counts as
// no capacity instead of dividing by zero.
uint32_t CapacityInElements(const te3d::GpuBlock& block)
{
    return block.elementSize == 0 ? 0 : block.byteSize / block.elementSize;
}

}  // namespace

uint32_t PackOverlayColor(float red, float green, float blue, float alpha)
{
    // Each byte is widened to unsigned before the shift; left as a byte it would promote to signed
    // int, and 255 << 24 would not fit. Opaque red packs to 0xFF0000FF.
    return uint32_t{ChannelByte(red)} | uint32_t{ChannelByte(green)} << 8 | uint32_t{ChannelByte(blue)} << 16 |
           uint32_t{ChannelByte(alpha)} << 24;
}

bool CreateOverlayBlock(OverlayBlock& block, te3d::GpuContext& context, uint32_t vertexSize, uint32_t vertexCapacity,
                        uint32_t indexCapacity)
{
    // The index buffer is only tried once the vertex buffer exists, so a failure can leave one of
    // the two made. The release below covers both cases.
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

// The buffers stay allocated, so the next frame writes into the same capacity.
void ClearOverlayBlock(OverlayBlock& block)
{
    block.vertices.usedCount = 0;
    block.indices.usedCount = 0;
    block.clipRanges.clear();
}

void BeginOverlayClip(OverlayBlock& block, const float rect[4])
{
    // The count includes dropped indices, so after an overflow a range can start past the
    // capacity; OverlayDraws cuts it back. With 6 indices counted, two calls in a row share one
    // range at 6, and the second rectangle wins. After 3 more indices the next call opens a range
    // at 9.
    const uint32_t first = block.indices.usedCount;
    if (block.clipRanges.empty() || block.clipRanges.back().firstIndex != first) block.clipRanges.emplace_back();
    OverlayClipRange& range = block.clipRanges.back();
    range.firstIndex = first;
    std::copy(rect, rect + 4, range.rect);
}

void AppendOverlayElement(te3d::GpuBlock& block, const void* element)
{
    // Computed in 64 bits: element number 268435456 of 16 bytes ends at 2^32, which would wrap to
    // 0 in 32 bits and seem to fit.
    const uint64_t end = (uint64_t{block.usedCount} + 1) * block.elementSize;
    // Mapping waits until an element fits, so a block that takes no write in a frame is not mapped
    // for it.
    if (end <= block.byteSize) block.EnsureMapped();
    // A mapping that could not be made is handled like an overflow: the element is dropped and the
    // flag raised.
    if (end > block.byteSize || !block.mapped) {
        if (block.context) block.context->changeFlags |= te3d::kChangeEntryWritten;
    } else {
        std::memcpy(static_cast<uint8_t*>(block.mapped) + size_t{block.usedCount} * block.elementSize, element,
                    block.elementSize);
    }
    // Stops at the maximum, since wrapping to 0 would make an overflowed block look empty.
    if (block.usedCount != UINT32_MAX) ++block.usedCount;
}

// Read this before appending the vertices it is the base of. With room for 100 and a count of 130
// it stays at 100, so later indices name vertices that were dropped; OverlayDraws then draws
// nothing from the block.
uint32_t OverlayBaseVertex(const te3d::GpuBlock& vertices)
{
    return std::min(vertices.usedCount, CapacityInElements(vertices));
}

OverlayPlacement Overlay2DPlacement(const tgl::TVView& view)
{
    // A size that is zero, negative or NaN becomes 1, which keeps the divisions below finite.
    const float width = view.width > 0 ? view.width : 1, height = view.height > 0 ? view.height : 1;
    // With uiScale 2 and a width of 800 the x scale is 0.005, so logical x 200 (pixel 400) lands
    // at 200 * 0.005 - 1 = 0, the middle.
    return {{2.0f * view.uiScale / width, 2.0f * view.uiScale / height}, {-1.0f, -1.0f}};
}

OverlayPlacement Overlay3DPlacement(const tgl::TVView& view)
{
    const float width = view.width > 0 ? view.width : 1, height = view.height > 0 ? view.height : 1;
    // uiScale is left out because projected vertices are already in device pixels.
    return {{2.0f / width, 2.0f / height}, {-1.0f, -1.0f}};
}

namespace {

// The rectangle rounded outwards to whole pixels and cut to the view; false when nothing
// of it is left (NaN included).
bool ClipScissor(const float rect[4], float viewWidth, float viewHeight, VkRect2D& out)
{
    // The rectangle's value comes first in max and min on purpose: both return their first
    // argument when the comparison fails, so a NaN survives to the test below. A span from 10.4 to
    // 20.2 becomes 10 to 21, 11 pixels wide.
    const float left = std::max(std::floor(rect[0]), 0.0f), top = std::max(std::floor(rect[1]), 0.0f);
    const float right = std::min(std::ceil(rect[2]), viewWidth), bottom = std::min(std::ceil(rect[3]), viewHeight);
    if (!(right > left && bottom > top)) return false;
    out.offset = {static_cast<int32_t>(left), static_cast<int32_t>(top)};
    out.extent = {static_cast<uint32_t>(right - left), static_cast<uint32_t>(bottom - top)};
    return true;
}

// Negative sizes become 0 first, as converting a negative float to unsigned is undefined.
VkRect2D WholeView(float viewWidth, float viewHeight)
{
    return {{0, 0},
            {static_cast<uint32_t>(std::max(viewWidth, 0.0f)), static_cast<uint32_t>(std::max(viewHeight, 0.0f))}};
}

}  // namespace

std::vector<OverlayDraw> OverlayDraws(const OverlayBlock& block, float viewWidth, float viewHeight)
{
    std::vector<OverlayDraw> draws;
    // With 100 indices counted but room for 50, 48 remain: an index overflow still draws the
    // triangles that fit, while a vertex overflow drops the whole block.
    const uint32_t indexCount = std::min(block.indices.usedCount, CapacityInElements(block.indices)) / 3 * 3;
    if (indexCount == 0 || block.vertices.usedCount > CapacityInElements(block.vertices)) return draws;
    auto add = [&](uint32_t first, uint32_t end, const VkRect2D& scissor) {
        // Ranges start where the painter was between triangles; the cut keeps whole ones.
        first = std::min(first, indexCount);
        end = std::min(end, indexCount);
        const uint32_t count = end > first ? (end - first) / 3 * 3 : 0;
        if (count > 0) draws.push_back({first, count, scissor});
    };
    const std::vector<OverlayClipRange>& ranges = block.clipRanges;
    // When the first range starts at index 0 this adds nothing, because the count is 0.
    add(0, ranges.empty() ? indexCount : ranges.front().firstIndex, WholeView(viewWidth, viewHeight));
    for (size_t i = 0; i < ranges.size(); ++i) {
        VkRect2D scissor{};
        // The skipped range's triangles are not drawn at all; they do not fall to a neighbouring
        // range.
        if (!ClipScissor(ranges[i].rect, viewWidth, viewHeight, scissor)) continue;
        add(ranges[i].firstIndex, i + 1 < ranges.size() ? ranges[i + 1].firstIndex : indexCount, scissor);
    }
    return draws;
}

uint32_t RecordOverlayDraw(VkCommandBuffer commandBuffer, const OverlayBlock& block, const tgl::Pipeline& pipeline,
                           const OverlayPlacement& placement, VkDescriptorSet fontSet, float viewWidth,
                           float viewHeight)
{
    if (!block.vertices.buffer || !block.indices.buffer) return 0;
    // The draws are worked out before anything is bound, so a block with nothing to show records
    // no commands.
    const std::vector<OverlayDraw> draws = OverlayDraws(block, viewWidth, viewHeight);
    if (draws.empty() || !pipeline.Bind(commandBuffer)) return 0;
    if (fontSet)
        tgl::Vk().vkCmdBindDescriptorSets(commandBuffer, VK_PIPELINE_BIND_POINT_GRAPHICS, pipeline.layout, 0, 1,
                                          &fontSet, 0, nullptr);
    tgl::Vk().vkCmdPushConstants(commandBuffer, pipeline.layout, VK_SHADER_STAGE_VERTEX_BIT, 0, sizeof placement,
                                 &placement);
    const VkDeviceSize offset = 0;
    tgl::Vk().vkCmdBindVertexBuffers(commandBuffer, 0, 1, &block.vertices.buffer, &offset);
    tgl::Vk().vkCmdBindIndexBuffer(commandBuffer, block.indices.buffer, 0, VK_INDEX_TYPE_UINT32);
    bool clipped = false;
    for (const OverlayDraw& draw : draws) {
        // The part before the first range draws in the frame's own scissor.
        if (!block.clipRanges.empty() && draw.firstIndex >= block.clipRanges.front().firstIndex) {
            tgl::Vk().vkCmdSetScissor(commandBuffer, 0, 1, &draw.scissor);
            clipped = true;
        }
        // The vertex offset is 0 because the base vertex was already added to each index when it
        // was appended.
        tgl::Vk().vkCmdDrawIndexed(commandBuffer, draw.indexCount, 1, draw.firstIndex, 0, 0);
    }
    if (clipped) {
        // The scissor is command buffer state and would otherwise carry over, for example from the
        // 3D block into the 2D block recorded after it.
        const VkRect2D whole = WholeView(viewWidth, viewHeight);
        tgl::Vk().vkCmdSetScissor(commandBuffer, 0, 1, &whole);
    }
    return static_cast<uint32_t>(draws.size());
}

void RecordOverlayDraws(VkCommandBuffer commandBuffer, const tgl::TVView& view, const OverlayBlock* overlay3D,
                        const tgl::Pipeline& direct3d, const OverlayBlock* overlay2D, const tgl::Pipeline& direct2d,
                        VkDescriptorSet fontSet)
{
    if (overlay3D)
        RecordOverlayDraw(commandBuffer, *overlay3D, direct3d, Overlay3DPlacement(view), VK_NULL_HANDLE, view.width,
                          view.height);
    if (overlay2D && fontSet)
        RecordOverlayDraw(commandBuffer, *overlay2D, direct2d, Overlay2DPlacement(view), fontSet, view.width,
                          view.height);
}

}  // namespace tegl
