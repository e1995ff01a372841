// The drawing passes of a view's frame, in their fixed order: each binds its pipeline and
// sets once and calls Draw of the listed widgets that asked for it. Every bind and pass is
// also appended to the frame's trace when one is given.
#pragma once

#include <cstdint>
#include <vector>

#include <vulkan/vulkan_core.h>

#include "vulkan/OverlayBlock.h"

namespace tegl {

struct PipelineTable;
struct ViewDisplayMode;
class WidgetRegistry;

// One step of a frame: a pipeline bound (entry, mode 0) or a widget pass drawn (entry of
// the pipeline it draws with, or -1 for none, and its mode); the 2D and 3D lists are drawn
// as mode 0 with their pipeline.
struct PassStep {
    int32_t entry = -1;
    uint32_t mode = 0;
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
    PassTrace* trace = nullptr;
};

// Records the picking or the normal frame's passes. The pipeline a pass bound last is
// returned through `bound` for the widgets' push constants.
void RecordFramePasses(const FramePassInput& input, const tgl::Pipeline** bound);

}  // namespace tegl
