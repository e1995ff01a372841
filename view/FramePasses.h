// The drawing passes of a view's frame, in their fixed order: each binds its pipeline and
// sets once and calls Draw of the listed widgets that asked for it. Every bind and pass is
// also appended to the frame's trace when one is given.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include <vulkan/vulkan_core.h>

#include "vulkan/OverlayBlock.h"

namespace tegl {

struct PipelineTable;
struct ViewDisplayMode;
class WidgetRegistry;

// The step mode of the hovered element's highlight, which no widget pass has.
constexpr uint32_t kHoveredElementStep = 11;

// One step of a frame: a pipeline bound (entry, mode 0) or a widget pass drawn (entry of
// the pipeline it draws with, or -1 for none, and its mode); the 2D and 3D lists are drawn
// as mode 0 with their pipeline and `draws` their indexed draws, one per clip range. The
// hovered element's highlight is mode kHoveredElementStep with its draws (0 for an edge,
// which goes into the 2D list).
struct PassStep {
    int32_t entry = -1;
    uint32_t mode = 0;
    uint32_t draws = 0;
    bool operator==(const PassStep&) const = default;
};
using PassTrace = std::vector<PassStep>;

struct FrameSets {
    VkDescriptorSet matrices = VK_NULL_HANDLE;
    VkDescriptorSet settings = VK_NULL_HANDLE;
    VkDescriptorSet material = VK_NULL_HANDLE;
    VkDescriptorSet viewSize = VK_NULL_HANDLE;
    VkDescriptorSet font = VK_NULL_HANDLE;
};

// A point of the hovered element the mesh widgets list while they draw their solid parts,
// in scene coordinates; three make a group (one vertex, an edge's two ends, a polygon).
struct ElementOverlayPoint {
    float x = 0, y = 0, z = 0, w = 1;
};
static_assert(sizeof(ElementOverlayPoint) == 16);

// The hovered element's highlight: its points, how the editor selects (2 vertex, 3 edge,
// 4 polygon; other modes list nothing), its colour, and for an edge the line the view
// adds to its 2D list between two scene points.
struct HoveredElement {
    const std::vector<ElementOverlayPoint>* points = nullptr;
    int16_t selectionMode = 0;
    float colour[4] = {0, 0, 0, 0};
    std::function<void(const ElementOverlayPoint&, const ElementOverlayPoint&)> drawEdge;
};

struct FramePassInput {
    WidgetRegistry* registry = nullptr;
    const ViewDisplayMode* displayMode = nullptr;
    const PipelineTable* pipelines = nullptr;
    VkCommandBuffer commandBuffer = VK_NULL_HANDLE;  // null: the walk is only traced
    FrameSets sets;
    const OverlayBlock* list2D = nullptr;
    const OverlayBlock* list3D = nullptr;
    OverlayPlacement placement2D{}, placement3D{};
    int32_t repeats = 1;        // of the repeated passes
    bool resetPending = false;  // the frame is recorded again: the reset-safe passes wait
    bool picking = false;
    uint32_t edgeStyle = 1;  // 0 edges, 1 instanced edges, 2 thick lines
    HoveredElement hovered;
    float viewPixels[2] = {0, 0};  // the view's size, which bounds the 2D list's clip ranges
    PassTrace* trace = nullptr;
};

// Records the picking or the normal frame's passes. The pipeline a pass bound last is
// returned through `bound` for the widgets' push constants.
void RecordFramePasses(const FramePassInput& input, const tgl::Pipeline** bound);

}  // namespace tegl
