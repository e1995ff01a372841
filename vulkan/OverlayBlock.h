// The overlay blocks of a view: vertices and 32-bit indices the overlay painter writes
// straight into mapped GPU memory during a frame, and the draws of the 2D and 3D blocks.
// A block that overflows drops what does not fit, asks the views to grow it (change flag
// 2) and goes on counting, so that its count tells how much room the frame needed.
#pragma once

#include <cstdint>
#include <vector>

#include <vulkan/vulkan_core.h>

#include "vulkan/scene/GpuBlock.h"

namespace tgl {
struct Pipeline;
class TVView;
}  // namespace tgl

namespace tegl {

// The 2D vertex: logical units, half-float texture coordinates, RGBA8 (red lowest).
struct Overlay2DVertex {
    float x = 0, y = 0;
    uint32_t uv = 0;
    uint32_t color = 0;
};
static_assert(sizeof(Overlay2DVertex) == 16);

// The 3D vertex: device pixels and depth, then as the 2D vertex.
struct Overlay3DVertex {
    float x = 0, y = 0, z = 0;
    uint32_t uv = 0;
    uint32_t color = 0;
};
static_assert(sizeof(Overlay3DVertex) == 20);

// Each channel clamped to 0 to 1, times 255, truncated; red in the lowest byte.
uint32_t PackOverlayColor(float red, float green, float blue, float alpha);
// The packed colour with its alpha byte set to 0.
constexpr uint32_t WithoutAlpha(uint32_t color) { return color & 0x00FFFFFFu; }

// From its first index on, until the next range's, the block's triangles are drawn clipped
// to the rectangle: left, top, right, bottom in device pixels.
struct OverlayClipRange {
    uint32_t firstIndex = 0;
    float rect[4] = {0, 0, 0, 0};
};

struct OverlayBlock {
    te3d::GpuBlock vertices;  // byteSize is the capacity, usedCount the frame's count
    te3d::GpuBlock indices;
    std::vector<OverlayClipRange> clipRanges;  // in index order; before the first, the whole view
};

// Host-visible buffers for the capacities; false, with the block left empty, when one
// cannot be made. A block holding buffers releases them first.
bool CreateOverlayBlock(OverlayBlock& block, te3d::GpuContext& context, uint32_t vertexSize, uint32_t vertexCapacity,
                        uint32_t indexCapacity);
// Unmaps, waits for the device and frees both buffers.
void ReleaseOverlayBlock(OverlayBlock& block);
// Unmaps the sub-blocks the frame mapped and takes them off the context's list.
void UnmapOverlayBlock(OverlayBlock& block);
// Both counts back to 0 and no clip ranges, for the next frame.
void ClearOverlayBlock(OverlayBlock& block);
// What is appended from now on is clipped to the rectangle (device pixels); a range that
// would start where the last one does replaces it.
void BeginOverlayClip(OverlayBlock& block, const float rect[4]);

// Appends one element: written when it fits (the sub-block mapped on its first write of
// the frame and listed with the context), dropped with change flag 2 when it does not;
// the count goes up either way.
void AppendOverlayElement(te3d::GpuBlock& block, const void* element);
// The index of the next vertex, capped at the vertex capacity.
uint32_t OverlayBaseVertex(const te3d::GpuBlock& vertices);

// The frame's push constants: logical units (2D) or device pixels (3D) to clip space.
struct OverlayPlacement {
    float scale[2];
    float translate[2];
};
OverlayPlacement Overlay2DPlacement(const tgl::TVView& view);
OverlayPlacement Overlay3DPlacement(const tgl::TVView& view);

// One indexed draw of a block: its indices and the scissor they are drawn in.
struct OverlayDraw {
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
    VkRect2D scissor{};
};
// The block's draws in a view of that size in pixels: what comes before the first clip
// range in the whole view, then one per range in its rectangle, rounded outwards to whole
// pixels and cut to the view. Whole triangles only; ranges with no triangles, or whose
// rectangle is outside the view, are left out. None for a block whose vertices overflowed,
// since its indices may name dropped vertices: the frame is drawn again once it has grown.
std::vector<OverlayDraw> OverlayDraws(const OverlayBlock& block, float viewWidth, float viewHeight);

// Records the block's draws with the pipeline and placement (and the font set, when given,
// as set 0); the number of indexed draws. The scissor is the whole view again afterwards
// when a clip range changed it.
uint32_t RecordOverlayDraw(VkCommandBuffer commandBuffer, const OverlayBlock& block, const tgl::Pipeline& pipeline,
                           const OverlayPlacement& placement, VkDescriptorSet fontSet, float viewWidth,
                           float viewHeight);
// The view's 3D block with "Pipeline Direct3d", then its 2D block with "Pipeline Direct2d"
// over the font atlas's set, so that the widgets lie over the scene's overlay.
void RecordOverlayDraws(VkCommandBuffer commandBuffer, const tgl::TVView& view, const OverlayBlock* overlay3D,
                        const tgl::Pipeline& direct3d, const OverlayBlock* overlay2D, const tgl::Pipeline& direct2d,
                        VkDescriptorSet fontSet);

}  // namespace tegl
