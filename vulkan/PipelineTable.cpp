// The pipeline table of a render pass: the families with their descriptions, variants and
// dynamic states, and the table made from them.
#include "vulkan/PipelineTable.h"

#include <string>

#include "foundation/ErrorLog.h"
#include "vulkan/MainDevice.h"
#include "vulkan/VertexLayout.h"
#include "vulkan/VulkanCalls.h"

namespace tegl {

namespace {

using tegl::VertexLayout;
using tgl::PipelineDesc;

// The ranges given with these two follow one another without overlap in each family, so the vertex
// and fragment parts can be pushed separately.
constexpr VkShaderStageFlags kVertex = VK_SHADER_STAGE_VERTEX_BIT;
constexpr VkShaderStageFlags kFragment = VK_SHADER_STAGE_FRAGMENT_BIT;
constexpr uint32_t kAll = VertexLayout::kAllAttributes;

// The stored dynamic-state lists, as 32-bit words.
const uint32_t kViewportScissor[] = {VK_DYNAMIC_STATE_VIEWPORT, VK_DYNAMIC_STATE_SCISSOR};
// A state listed here is not taken from the pipeline: the command buffer must set the write mask
// before it draws with such an entry.
const uint32_t kWithStencilWriteMask[] = {VK_DYNAMIC_STATE_VIEWPORT, VK_DYNAMIC_STATE_SCISSOR,
                                          VK_DYNAMIC_STATE_STENCIL_WRITE_MASK};
const uint32_t kWithStencilCompareMask[] = {VK_DYNAMIC_STATE_VIEWPORT, VK_DYNAMIC_STATE_SCISSOR,
                                            VK_DYNAMIC_STATE_STENCIL_COMPARE_MASK};

std::vector<uint32_t> States(const uint32_t* begin, const uint32_t* end) { return {begin, end}; }
// Takes the length from the array type, so a list can grow without a count to keep in step.
template <size_t N>
std::vector<uint32_t> States(const uint32_t (&states)[N])
{
    return States(states, states + N);
}

// Collects the plans for one render pass. The family functions get a description from Family,
// adjust it and hand it to Add, often several times; the finished list is then taken out of plans.
class Planner {
public:
    // The key is copied but the module source is held by reference, so it must outlive the
    // planner.
    Planner(const tgl::RenderPassKey& key, const ShaderModuleSource& modules) : key_(key), modules_(modules) {}

    // With fragmentVariant the fragment stage starts at variant 0, which SetFragmentVariant
    // changes before each Add; without it the stage has no specialisation. The vertex stage never
    // has one. A null module is not noticed here but makes the creation of the pipeline fail.
    PipelineDesc Family(VkPrimitiveTopology topology, const char* vertexFile, const char* fragmentFile,
                        bool fragmentVariant = false, bool named = false)
    {
        // Separate statements fix the order of the requests, vertex before fragment; as arguments
        // of one call their order would be open.
        const VkShaderModule vertex = modules_(vertexFile, named);
        const VkShaderModule fragment = modules_(fragmentFile, named);
        return PipelineDesc(topology, vertex, fragment, std::nullopt,
                            fragmentVariant ? std::optional<uint32_t>(0) : std::nullopt);
    }

    // Stores a copy, so the caller can go on changing its description for the next entry. The
    // sample count is set on that copy, which gives every plan the count of the key. The name is
    // kept as a pointer and must stay valid as long as the plan; the callers pass literals.
    void Add(uint32_t entry, const char* name, const PipelineDesc& description, std::vector<uint32_t> states)
    {
        plans.push_back({entry, name, description, std::move(states)});
        plans.back().description.SetSampleCount(key_.samples);
    }

    std::vector<PipelinePlan> plans;

private:
    tgl::RenderPassKey key_;
    const ShaderModuleSource& modules_;
};

// Plans entries 0 to 9 from one description: five opaque variants, then the same five with
// blending. Variant 3, for example, fills entries 3 and 8. Changes to the description carry over
// to each later Add, so the order of the calls matters.
void SolidFamilies(Planner& planner, const tgl::VulkanDevice& device, DescriptorLayouts& layouts)
{
    PipelineDesc solid =
        planner.Family(VK_PRIMITIVE_TOPOLOGY_TRIANGLE_LIST, "shader_solid.vert", "shader_solid.frag", true);
    solid.AddVertexLayout(VertexLayout::Standard(0, 0, 3));
    solid.AddPushConstantRange(kVertex, 0, 64);
    // Starts where the vertex range ends: bytes 0 to 63 belong to the vertex stage, 64 to 71 to
    // the fragment stage.
    solid.AddPushConstantRange(kFragment, 64, 8);
    solid.SetDescriptorSetLayout(0, layouts.matrices3DLayout);
    solid.SetDescriptorSetLayout(1, layouts.settingsLayout);
    solid.SetDescriptorSetLayout(2, layouts.materialLayout);
    solid.SetDescriptorSetLayout(3, layouts.textureLayout);
    solid.SetSampleShading(device, 0.7f);
    // Pushes sloped faces slightly away from the viewer, so that lines lying on them win the
    // less-or-equal depth comparison.
    solid.SetDepthBias(true, 0.0f, 0.5f);
    solid.SetStencilWrite();
    for (uint32_t variant = 0; variant < 5; ++variant) {
        solid.SetFragmentVariant(variant);
        planner.Add(kSolid + variant, "Pipeline SOLID (Shaded)", solid, States(kWithStencilWriteMask));
    }
    // Blending is the only difference to the first five; depth write and stencil write stay on.
    solid.SetAlphaBlending(true);
    for (uint32_t variant = 0; variant < 5; ++variant) {
        solid.SetFragmentVariant(variant);
        planner.Add(kSolidTransparent + variant, "Pipeline SOLID TRANSPARENT", solid, States(kWithStencilWriteMask));
    }
}

// Lines are still tested against depth, so nearer surfaces hide them, but they write none and
// cannot hide what is drawn later.
void WireFamily(Planner& planner, DescriptorLayouts& layouts)
{
    PipelineDesc wire = planner.Family(VK_PRIMITIVE_TOPOLOGY_LINE_LIST, "shader_wire.vert", "shader_wire.frag");
    wire.AddVertexLayout(VertexLayout::Standard(0, 0, 1));
    wire.AddPushConstantRange(kVertex, 0, 64);
    wire.AddPushConstantRange(kFragment, 64, 32);
    wire.SetDescriptorSetLayout(0, layouts.matrices3DLayout);
    wire.SetAlphaBlending(true);
    wire.SetDepthWrite(false);
    planner.Add(kWire, "Pipeline WIRE", wire, States(kViewportScissor));
}

// The three edge families share their push constants, sets and fragment shader.
PipelineDesc EdgeFamily(Planner& planner, VkPrimitiveTopology topology, const char* vertexFile,
                        const VertexLayout& vertices, DescriptorLayouts& layouts)
{
    // The true asks for a fragment variant, which the callers set before each Add.
    PipelineDesc edge = planner.Family(topology, vertexFile, "shader_edge.frag", true);
    edge.AddVertexLayout(vertices);
    edge.AddPushConstantRange(kVertex, 0, 80);
    edge.AddPushConstantRange(kFragment, 80, 32);
    edge.SetDescriptorSetLayout(0, layouts.matrices3DLayout);
    edge.SetDescriptorSetLayout(1, layouts.viewSizeLayout);
    edge.SetDepthWrite(false);
    return edge;
}

// Plans entries 12 to 20, three for each of the three kinds of edge. The first two kinds differ
// only in their table row and share a loop; the instance kind is handled apart because its third
// entry needs other depth and stencil state.
void EdgeFamilies(Planner& planner, DescriptorLayouts& layouts)
{
    // One row per family; first is the entry of variant 0, and the others follow it directly.
    struct Family {
        uint32_t first;
        const char* name;
        VkPrimitiveTopology topology;
        const char* vertexFile;
        VertexLayout vertices;
        // A request only: Pipeline::Create replaces it with a width the device supports, so 2.0
        // may come out thinner.
        float lineWidth;
    };
    const Family families[] = {
        {kEdge, "Pipeline EDGE", VK_PRIMITIVE_TOPOLOGY_TRIANGLE_STRIP, "shader_edge.vert",
         VertexLayout::Edge(0, 0, kAll), 1.0f},
        {kEdgeThickLine, "Pipeline EDGE (ThickLine)", VK_PRIMITIVE_TOPOLOGY_LINE_LIST, "shader_edgeThickLine.vert",
         VertexLayout::ThickEdge(0, 0, kAll), 2.0f},
    };
    // Each family starts from a new description, so nothing set for one leaks into the next.
    for (const Family& family : families) {
        PipelineDesc edge = EdgeFamily(planner, family.topology, family.vertexFile, family.vertices, layouts);
        edge.SetLineWidth(family.lineWidth);
        for (uint32_t variant = 0; variant < 3; ++variant) {
            edge.SetFragmentVariant(variant);
            // Set on each pass because the description is reused: variant 0 blends, 1 and 2 are
            // opaque. For the thick lines this gives entry 15 blended, 16 and 17 opaque.
            edge.SetAlphaBlending(variant == 0);
            planner.Add(family.first + variant, family.name, edge, States(kViewportScissor));
        }
    }

    PipelineDesc instance = EdgeFamily(planner, VK_PRIMITIVE_TOPOLOGY_TRIANGLE_STRIP, "shader_edgeInstance.vert",
                                       VertexLayout::EdgeInstance(0, 0, kAll), layouts);
    // Entries 18 and 19; variant 0 blends and variant 1 is opaque.
    for (uint32_t variant = 0; variant < 2; ++variant) {
        instance.SetFragmentVariant(variant);
        instance.SetAlphaBlending(variant != 1);
        planner.Add(kEdgeInstance + variant, "Pipeline EDGE (instance)", instance, States(kViewportScissor));
    }
    // The third draws where the stencil does not hold the reference yet, whatever the depth.
    instance.SetFragmentVariant(0);
    // Must be switched on again, since the loop ended with variant 1 and left blending off.
    instance.SetAlphaBlending(true);
    instance.SetDepthTest(false);
    // Passing fragments write the reference, so overlapping instances do not blend twice on one
    // pixel while the masks select the same bits.
    instance.SetStencilNotEqual();
    // The compare mask is dynamic here and must be set before drawing; the write mask stays the
    // pipeline's, all ones.
    planner.Add(kEdgeInstance + 2, "Pipeline EDGE (instance)", instance, States(kWithStencilCompareMask));
}

// Gradient and grid have no vertex layout, so their vertex shaders get no vertex input and must
// work out positions themselves. The gradient reads no descriptor set either; its only input is
// its push constants.
void BackgroundFamilies(Planner& planner, DescriptorLayouts& layouts)
{
    PipelineDesc scan =
        planner.Family(VK_PRIMITIVE_TOPOLOGY_TRIANGLE_LIST, "shader_scanPolys.vert", "shader_scanPolys.frag");
    scan.AddVertexLayout(VertexLayout::Standard(0, 0, 1));
    scan.AddPushConstantRange(kVertex, 0, 68);
    scan.SetDescriptorSetLayout(0, layouts.matrices3DLayout);
    planner.Add(kScanPolys, "Pipeline SCAN_polys", scan, States(kViewportScissor));

    PipelineDesc gradient =
        planner.Family(VK_PRIMITIVE_TOPOLOGY_TRIANGLE_STRIP, "shader_gradient.vert", "shader_gradient.frag");
    gradient.AddPushConstantRange(kVertex, 0, 80);
    gradient.SetAlphaBlending(true);
    planner.Add(kGradient, "Pipeline Gradient", gradient, States(kViewportScissor));

    PipelineDesc grid = planner.Family(VK_PRIMITIVE_TOPOLOGY_TRIANGLE_STRIP, "shader_grid.vert", "shader_grid.frag");
    grid.AddPushConstantRange(kVertex, 0, 32);
    grid.AddPushConstantRange(kFragment, 32, 16);
    grid.SetDescriptorSetLayout(0, layouts.matrices3DLayout);
    grid.SetAlphaBlending(true);
    planner.Add(kGrid, "Pipeline Grid", grid, States(kViewportScissor));
}

// One description gives three entries that differ in topology alone: points, lines and triangles.
// With no vertex layout, the vertex shader has to work without vertex input.
void ElementOverlayFamily(Planner& planner, DescriptorLayouts& layouts)
{
    PipelineDesc overlay =
        planner.Family(VK_PRIMITIVE_TOPOLOGY_POINT_LIST, "shader_elementOverlay.vert", "shader_elementOverlay.frag");
    overlay.AddPushConstantRange(kVertex, 0, 112);
    // Ends at byte 128, which is the least push constant space Vulkan guarantees. Larger ranges
    // could fail on some devices.
    overlay.AddPushConstantRange(kFragment, 112, 16);
    overlay.SetDescriptorSetLayout(0, layouts.matrices3DLayout);
    overlay.SetAlphaBlending(true);
    planner.Add(kElementOverlayVert, "Pipeline  ELEMENT OVERLAY (Vert)", overlay, States(kViewportScissor));
    overlay.SetTopology(VK_PRIMITIVE_TOPOLOGY_LINE_LIST, false);
    planner.Add(kElementOverlayEdge, "Pipeline  ELEMENT OVERLAY (Edge)", overlay, States(kViewportScissor));
    overlay.SetTopology(VK_PRIMITIVE_TOPOLOGY_TRIANGLE_LIST, false);
    planner.Add(kElementOverlayPoly, "Pipeline  ELEMENT OVERLAY (Poly)", overlay, States(kViewportScissor));
}

// These families ask for named shader modules, through the last argument of Family. Nothing here
// changes the depth state, so the constructor's test and write stay on.
void OverlayFamilies(Planner& planner, DescriptorLayouts& layouts)
{
    PipelineDesc direct2d = planner.Family(VK_PRIMITIVE_TOPOLOGY_TRIANGLE_LIST, "shader_direct2d.vert",
                                           "shader_direct2d.frag", false, true);
    direct2d.AddVertexLayout(VertexLayout::Direct2d(0, 0, kAll));
    direct2d.AddPushConstantRange(kVertex, 0, 16);
    direct2d.SetDescriptorSetLayout(0, layouts.fontLayout);
    direct2d.SetAlphaBlending(true);
    planner.Add(kDirect2d, "Pipeline Direct2d", direct2d, States(kViewportScissor));
    // The scan entry reuses the whole description and differs from entry 22 in blending only.
    direct2d.SetAlphaBlending(false);
    planner.Add(kScanDirect2d, "Pipeline Scan-Direct2d", direct2d, States(kViewportScissor));

    PipelineDesc direct3d = planner.Family(VK_PRIMITIVE_TOPOLOGY_TRIANGLE_LIST, "shader_direct3d.vert",
                                           "shader_direct3d.frag", false, true);
    direct3d.AddVertexLayout(VertexLayout::Direct3d(0, 0, kAll));
    direct3d.AddPushConstantRange(kVertex, 0, 16);
    direct3d.SetAlphaBlending(true);
    planner.Add(kDirect3d, "Pipeline Direct3d", direct3d, States(kViewportScissor));

    PipelineDesc point =
        planner.Family(VK_PRIMITIVE_TOPOLOGY_POINT_LIST, "shader_point.vert", "shader_point.frag", false, true);
    point.AddVertexLayout(VertexLayout::Standard(0, 0, 1));
    point.AddPushConstantRange(kVertex, 0, 80);
    point.AddPushConstantRange(kFragment, 80, 32);
    point.SetDescriptorSetLayout(0, layouts.matrices3DLayout);
    point.SetAlphaBlending(true);
    planner.Add(kPoint, "Pipeline Point", point, States(kViewportScissor));
}

}  // namespace

// Only describes: apart from asking for modules and marking block kinds, nothing is created until
// CreatePipelineTable runs. An on-screen key gives 30 plans, which is all 31 entries but number
// 10; an offscreen key gives 27. The plans point to the records in layouts, which must outlive
// them.
std::vector<PipelinePlan> DescribePipelines(const tgl::RenderPassKey& key, const tgl::VulkanDevice& device,
                                            DescriptorLayouts& layouts, const ShaderModuleSource& modules)
{
    Planner planner(key, modules);
    SolidFamilies(planner, device, layouts);
    WireFamily(planner, layouts);
    EdgeFamilies(planner, layouts);
    BackgroundFamilies(planner, layouts);
    if (!key.offscreen) ElementOverlayFamily(planner, layouts);
    OverlayFamilies(planner, layouts);
    // A member of a local object is not moved on return by itself; without the move the whole list
    // would be copied.
    return std::move(planner.plans);
}

// The caller owns the table and gives it back through DestroyPipelineTable. The plans can come in
// any order, since each one names its own entry; entries without a plan stay empty.
PipelineTable* CreatePipelineTable(TVulkan& vulkan, VkRenderPass renderPass, std::vector<PipelinePlan> plans)
{
    auto* table = new PipelineTable;
    for (PipelinePlan& plan : plans) {
        // The index is not checked, so a plan's entry must be below kPipelineEntryCount.
        tgl::Pipeline& entry = table->entries[plan.entry];
        vulkan.CreatePipeline(renderPass, plan.description, plan.name, entry, plan.dynamicStates);
        // Success is read from the handle itself. A failure is logged and the loop goes on, so one
        // bad pipeline costs only its own entry; Bind returns false for it later.
        if (!entry.pipeline) {
            const std::string what = "entry " + std::to_string(plan.entry) + " \"" + plan.name + "\" was not created";
            tutil::LogError("pipeline table", what.c_str());
        }
    }
    return table;
}

// A null table is accepted. The entries must be destroyed by hand before the delete, because
// Pipeline has no destructor that frees its handles. As Vulkan requires, no pending command buffer
// may still use the pipelines.
void DestroyPipelineTable(VkDevice device, PipelineTable* table)
{
    if (!table) return;
    for (tgl::Pipeline& entry : table->entries) entry.Destroy(device);
    delete table;
}

}  // namespace tegl
