// The picking frame's three passes and the normal frame's passes.
#include "view/FramePasses.h"

#include <algorithm>

#include "view/ViewDisplayMode.h"
#include "view/WidgetRegistry.h"
#include "vulkan/PipelineTable.h"
#include "vulkan/VulkanCalls.h"

namespace tegl {

namespace {

// Records the steps of one frame into the command buffer. The trace is written even without a
// command buffer, so the order of the passes can be followed without a device. Each pipeline
// chosen is also reported through bound, which therefore must not be null; the input is kept by
// reference and has to outlive the recorder.
class PassRecorder {
public:
    PassRecorder(const FramePassInput& in, const tgl::Pipeline** boundOut) : input(in), bound(boundOut) {}

    // Binds the entry with the sets from set 0 on; dynamic uniform bindings read at offset 0.
    void Bind(uint32_t entry, std::initializer_list<VkDescriptorSet> sets)
    {
        // Traced before the early returns, so a step appears even when nothing could be bound.
        if (input.trace) input.trace->push_back({static_cast<int32_t>(entry), 0});
        const tgl::Pipeline& pipeline = input.pipelines->entries[entry];
        *bound = &pipeline;
        if (!input.commandBuffer || !pipeline.Bind(input.commandBuffer)) return;
        std::vector<VkDescriptorSet> list(sets);
        // A set the view could not allocate is left unbound; so is everything after it.
        const auto firstMissing = std::find(list.begin(), list.end(), VkDescriptorSet{VK_NULL_HANDLE});
        // The sets are bound as one run from set 0, so a gap cannot be skipped: matrices, null,
        // material leaves just the matrices.
        list.erase(firstMissing, list.end());
        // Callers may pass more sets than the pipeline declares; the surplus is dropped because
        // the layout has no place for it.
        list.resize(std::min(list.size(), pipeline.descriptorLayouts.size()));
        if (list.empty()) return;
        // Vulkan wants exactly one offset per dynamic descriptor, counted by descriptor and not by
        // binding: bindings of 2 and 1 descriptors need three zeros.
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
        // A repeat count of 0 or below still draws once.
        const int32_t times = repeated ? std::max(input.repeats, 1) : 1;
        for (int32_t i = 0; i < times; ++i) {
            if (input.trace) input.trace->push_back({entry, mode});
            input.registry->DrawPass(mode);
        }
    }
    bool Flagged(uint32_t mode) const { return input.registry->RunsPass(mode); }
    void List(const OverlayBlock* list, uint32_t entry, const OverlayPlacement& placement, VkDescriptorSet font)
    {
        // An empty list changes neither the bound pipeline nor the trace.
        if (!list || list->indices.usedCount == 0) return;
        const tgl::Pipeline& pipeline = input.pipelines->entries[entry];
        *bound = &pipeline;
        const float width = input.viewPixels[0], height = input.viewPixels[1];
        // Without a command buffer the draws are counted instead of recorded, so that the trace
        // still gets a figure.
        const uint32_t draws = input.commandBuffer ? RecordOverlayDraw(input.commandBuffer, *list, pipeline, placement,
                                                                       font, width, height)
                                                   : static_cast<uint32_t>(OverlayDraws(*list, width, height).size());
        if (input.trace) input.trace->push_back({static_cast<int32_t>(entry), 0, draws});
    }
    // The hovered vertex or polygon: one draw of 1 or 3 vertices per group of three points,
    // the points pushed for the vertex shader and the colour for the fragment shader.
    void Elements(uint32_t entry, uint32_t verticesPerGroup)
    {
        const HoveredElement& hovered = input.hovered;
        const std::vector<ElementOverlayPoint>& points = *hovered.points;
        // Points left over after the last full group of three are ignored: 7 points make 2 groups.
        // The caller has already checked that the list exists.
        const uint32_t groups = static_cast<uint32_t>(points.size() / 3);
        const tgl::Pipeline& pipeline = input.pipelines->entries[entry];
        Bind(entry, {input.sets.matrices});
        if (input.trace) input.trace->push_back({static_cast<int32_t>(entry), kHoveredElementStep, groups});
        // Off-screen targets have no element pipelines, and without its matrices the shader
        // has nothing to place the points with.
        if (!input.commandBuffer || !pipeline.pipeline || !pipeline.layout || !input.sets.matrices) return;
        // The three points of a group have to fit into the 48 bytes between the two offsets, or
        // they would run into the colour. The colour is the same for all groups and is pushed
        // once, ahead of the loop.
        constexpr uint32_t kPointsOffset = 64, kColourOffset = 112;
        tgl::Vk().vkCmdPushConstants(input.commandBuffer, pipeline.layout, VK_SHADER_STAGE_FRAGMENT_BIT, kColourOffset,
                                     sizeof hovered.colour, hovered.colour);
        for (uint32_t g = 0; g < groups; ++g) {
            tgl::Vk().vkCmdPushConstants(input.commandBuffer, pipeline.layout, VK_SHADER_STAGE_VERTEX_BIT,
                                         kPointsOffset, 3 * sizeof(ElementOverlayPoint), &points[3 * g]);
            // No vertex buffer is bound here; the vertex shader takes its positions from the
            // points just pushed, so each group needs its own push before its draw.
            tgl::Vk().vkCmdDraw(input.commandBuffer, verticesPerGroup, 1, 0, 0);
        }
    }

private:
    const FramePassInput& input;
    const tgl::Pipeline** bound;
};

// Picking leaves out wires, edges and points. Solid bodies come first and the overlay after them.
// While a reset is pending, the overlay widgets and the 2D list are both skipped.
void PickingPasses(const FramePassInput& in, PassRecorder& r)
{
    if (in.displayMode->drawSolid && r.Flagged(kPassSolid)) {
        r.Bind(kScanPolys, {in.sets.matrices});
        r.Widgets(kPassSolid, kScanPolys, true);
    }
    if (r.Flagged(kPassOverlay) && !in.resetPending) {
        // The entry -1 in the trace marks widgets for which no pipeline is bound beforehand.
        r.Widgets(kPassOverlay, -1, false);
        r.List(in.list2D, kScanDirect2d, in.placement2D, in.sets.font);
    }
}

// The hovered element the mesh widgets listed: an edge as a thick line of the 2D list, a
// vertex or polygon drawn here; the item and material modes list nothing.
void HoveredElementPass(const FramePassInput& in, PassRecorder& r)
{
    const HoveredElement& hovered = in.hovered;
    if (!hovered.points || hovered.points->empty()) return;
    switch (hovered.selectionMode) {
    case 2: r.Elements(kElementOverlayVert, 1); break;
    case 4: r.Elements(kElementOverlayPoly, 3); break;
    case 3:
        // An edge needs both its ends; a single point is dropped without a trace entry.
        if (hovered.points->size() < 2) return;
        // The callback adds the line to the 2D list, so this has to run before that list is
        // recorded. The trace therefore notes 0 draws for this step.
        if (hovered.drawEdge) hovered.drawEdge((*hovered.points)[0], (*hovered.points)[1]);
        if (in.trace) in.trace->push_back({-1, kHoveredElementStep, 0});
        break;
    default: break;
    }
}

// The order matters: transparent parts blend over the solid ones already drawn, the 3D list
// follows the guide widgets, and the 2D list closes the frame on top of everything.
void NormalPasses(const FramePassInput& in, PassRecorder& r)
{
    const ViewDisplayMode& mode = *in.displayMode;
    // Variants above 4 use the last one, which keeps the index within the five solid entries and
    // the five transparent ones.
    const uint32_t solid = std::min(mode.solidVariant, 4u);
    if (mode.drawSolid && (r.Flagged(kPassSolid) || r.Flagged(kPassTransparent))) {
        r.Bind(kSolid + solid, {in.sets.matrices, in.sets.settings, in.sets.material});
        // A mask of 0 keeps the following draws from changing the stencil, on front and back faces
        // alike, until another mask is set.
        if (in.commandBuffer) tgl::Vk().vkCmdSetStencilWriteMask(in.commandBuffer, VK_STENCIL_FACE_FRONT_AND_BACK, 0);
        if (r.Flagged(kPassSolid)) r.Widgets(kPassSolid, static_cast<int32_t>(kSolid + solid), true);
        if (r.Flagged(kPassTransparent)) {
            r.Bind(kSolidTransparent + solid, {in.sets.matrices, in.sets.settings, in.sets.material});
            r.Widgets(kPassTransparent, static_cast<int32_t>(kSolidTransparent + solid), true);
        }
    }
    if (r.Flagged(kPassGuides3D) && !in.resetPending) r.Widgets(kPassGuides3D, -1, false);
    // Recorded even while a reset is pending, unlike the guide widgets. It uses no font set.
    r.List(in.list3D, kDirect3d, in.placement3D, VK_NULL_HANDLE);
    if (mode.drawWire && r.Flagged(kPassWire)) {
        r.Bind(kWire, {in.sets.matrices});
        r.Widgets(kPassWire, kWire, true);
    }
    // Only the three edge styles the pipeline table builds have edge pipelines.
    static constexpr uint32_t kEdgeFamilies[3] = {kEdge, kEdgeInstance, kEdgeThickLine};
    // The style is checked before it indexes the three families, whereas the variant is clamped:
    // style 1 with variant 5 gives kEdgeInstance + 2.
    if (mode.drawEdges && r.Flagged(kPassEdges) && in.edgeStyle < 3) {
        const uint32_t entry = kEdgeFamilies[in.edgeStyle] + std::min(mode.edgeVariant, 2u);
        r.Bind(entry, {in.sets.matrices, in.sets.viewSize});
        r.Widgets(kPassEdges, static_cast<int32_t>(entry), true);
    }
    if (mode.drawPoints && r.Flagged(kPassPoints)) {
        r.Bind(kPoint, {in.sets.matrices});
        r.Widgets(kPassPoints, kPoint, true);
    }
    // Independent of the mode's edge switch and of the edge style: these edges use the third
    // instance entry in all modes.
    if (r.Flagged(kPassEdgesOnTop)) {
        r.Bind(kEdgeInstance + 2, {in.sets.matrices, in.sets.viewSize});
        r.Widgets(kPassEdgesOnTop, kEdgeInstance + 2, true);
    }
    if (!in.resetPending) {
        // Comes before the 2D list below, which carries the hovered edge's line.
        HoveredElementPass(in, r);
        if (r.Flagged(kPassGrid)) r.Widgets(kPassGrid, -1, false);
        if (r.Flagged(kPassFree)) r.Widgets(kPassFree, -1, false);
        if (r.Flagged(kPassOverlay)) r.Widgets(kPassOverlay, -1, false);
    }
    r.List(in.list2D, kDirect2d, in.placement2D, in.sets.font);
}

}  // namespace

// Does nothing without a registry, a display mode or a pipeline table. The bound result is
// optional: a local pointer takes its place when it is null. If no pipeline gets chosen, the
// caller's value is left as it was.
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
