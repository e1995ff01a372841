// The picking frame's three passes and the normal frame's passes.
#include "view/FramePasses.h"

#include <algorithm>

#include "view/ViewDisplayMode.h"
#include "view/WidgetRegistry.h"
#include "vulkan/PipelineTable.h"
#include "vulkan/VulkanCalls.h"

namespace tegl {

namespace {

class PassRecorder {
public:
    PassRecorder(const FramePassInput& in, const tgl::Pipeline** boundOut) : input(in), bound(boundOut) {}

    // Binds the entry with the sets from set 0 on; dynamic uniform bindings read at offset 0.
    void Bind(uint32_t entry, std::initializer_list<VkDescriptorSet> sets)
    {
        if (input.trace) input.trace->push_back({static_cast<int32_t>(entry), 0});
        const tgl::Pipeline& pipeline = input.pipelines->entries[entry];
        *bound = &pipeline;
        if (!input.commandBuffer || !pipeline.Bind(input.commandBuffer)) return;
        std::vector<VkDescriptorSet> list(sets);
        // A set the view could not allocate is left unbound; so is everything after it.
        const auto firstMissing = std::find(list.begin(), list.end(), VkDescriptorSet{VK_NULL_HANDLE});
        list.erase(firstMissing, list.end());
        list.resize(std::min(list.size(), pipeline.descriptorLayouts.size()));
        if (list.empty()) return;
        uint32_t dynamicCount = 0;
        for (size_t i = 0; i < list.size(); ++i)
            for (const tgl::DescriptorBinding& row : pipeline.descriptorLayouts[i]->bindings)
                if (row.binding.descriptorType == VK_DESCRIPTOR_TYPE_UNIFORM_BUFFER_DYNAMIC)
                    dynamicCount += row.binding.descriptorCount;
        const std::vector<uint32_t> offsets(dynamicCount, 0u);
        tgl::Vk().vkCmdBindDescriptorSets(input.commandBuffer, VK_PIPELINE_BIND_POINT_GRAPHICS, pipeline.layout, 0,
                                          static_cast<uint32_t>(list.size()), list.data(), dynamicCount,
                                          offsets.data());
    }
    // The widgets of the pass, once or, for a repeated pass, `repeats` times.
    void Widgets(uint32_t mode, int32_t entry, bool repeated)
    {
        const int32_t times = repeated ? std::max(input.repeats, 1) : 1;
        for (int32_t i = 0; i < times; ++i) {
            if (input.trace) input.trace->push_back({entry, mode});
            input.registry->DrawPass(mode);
        }
    }
    bool Flagged(uint32_t mode) const { return input.registry->RunsPass(mode); }
    void List(const OverlayBlock* list, uint32_t entry, const OverlayPlacement& placement, VkDescriptorSet font)
    {
        if (!list || list->indices.usedCount == 0) return;
        if (input.trace) input.trace->push_back({static_cast<int32_t>(entry), 0});
        const tgl::Pipeline& pipeline = input.pipelines->entries[entry];
        *bound = &pipeline;
        if (input.commandBuffer) RecordOverlayDraw(input.commandBuffer, *list, pipeline, placement, font);
    }

private:
    const FramePassInput& input;
    const tgl::Pipeline** bound;
};

void PickingPasses(const FramePassInput& in, PassRecorder& r)
{
    if (in.displayMode->drawSolid && r.Flagged(kPassSolid)) {
        r.Bind(kScanPolys, {in.sets.matrices});
        r.Widgets(kPassSolid, kScanPolys, true);
    }
    if (r.Flagged(kPassOverlay) && !in.resetPending) {
        r.Widgets(kPassOverlay, -1, false);
        r.List(in.list2D, kScanDirect2d, in.placement2D, in.sets.font);
    }
}

void NormalPasses(const FramePassInput& in, PassRecorder& r)
{
    const ViewDisplayMode& mode = *in.displayMode;
    const uint32_t solid = std::min(mode.solidVariant, 4u);
    if (mode.drawSolid && (r.Flagged(kPassSolid) || r.Flagged(kPassTransparent))) {
        r.Bind(kSolid + solid, {in.sets.matrices, in.sets.settings, in.sets.material});
        if (in.commandBuffer) tgl::Vk().vkCmdSetStencilWriteMask(in.commandBuffer, VK_STENCIL_FACE_FRONT_AND_BACK, 0);
        if (r.Flagged(kPassSolid)) r.Widgets(kPassSolid, static_cast<int32_t>(kSolid + solid), true);
        if (r.Flagged(kPassTransparent)) {
            r.Bind(kSolidTransparent + solid, {in.sets.matrices, in.sets.settings, in.sets.material});
            r.Widgets(kPassTransparent, static_cast<int32_t>(kSolidTransparent + solid), true);
        }
    }
    if (r.Flagged(kPassGuides3D) && !in.resetPending) r.Widgets(kPassGuides3D, -1, false);
    r.List(in.list3D, kDirect3d, in.placement3D, VK_NULL_HANDLE);
    if (mode.drawWire && r.Flagged(kPassWire)) {
        r.Bind(kWire, {in.sets.matrices});
        r.Widgets(kPassWire, kWire, true);
    }
    // Only the three edge styles the pipeline table builds have edge pipelines.
    static constexpr uint32_t kEdgeFamilies[3] = {kEdge, kEdgeInstance, kEdgeThickLine};
    if (mode.drawEdges && r.Flagged(kPassEdges) && in.edgeStyle < 3) {
        const uint32_t entry = kEdgeFamilies[in.edgeStyle] + std::min(mode.edgeVariant, 2u);
        r.Bind(entry, {in.sets.matrices, in.sets.viewSize});
        r.Widgets(kPassEdges, static_cast<int32_t>(entry), true);
    }
    if (mode.drawPoints && r.Flagged(kPassPoints)) {
        r.Bind(kPoint, {in.sets.matrices});
        r.Widgets(kPassPoints, kPoint, true);
    }
    if (r.Flagged(kPassEdgesOnTop)) {
        r.Bind(kEdgeInstance + 2, {in.sets.matrices, in.sets.viewSize});
        r.Widgets(kPassEdgesOnTop, kEdgeInstance + 2, true);
    }
    if (!in.resetPending) {
        if (r.Flagged(kPassGrid)) r.Widgets(kPassGrid, -1, false);
        if (r.Flagged(kPassFree)) r.Widgets(kPassFree, -1, false);
        if (r.Flagged(kPassOverlay)) r.Widgets(kPassOverlay, -1, false);
    }
    r.List(in.list2D, kDirect2d, in.placement2D, in.sets.font);
}

}  // namespace

void RecordFramePasses(const FramePassInput& input, const tgl::Pipeline** bound)
{
    if (!input.registry || !input.displayMode || !input.pipelines) return;
    const tgl::Pipeline* ignored = nullptr;
    PassRecorder recorder(input, bound ? bound : &ignored);
    if (input.picking)
        PickingPasses(input, recorder);
    else
        NormalPasses(input, recorder);
}

}  // namespace tegl
