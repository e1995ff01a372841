// The pipeline table: the planned descriptions of every entry against the table of
// families and states, for on-screen and off-screen passes and every sample count; the
// descriptor layouts and shader block records; and the pipelines really created on the
// device, with failed entries logged and never bound, and line widths and point sizes
// kept within the device's ranges.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <map>
#include <set>
#include <string>

#include "platform/win/WinWindow.h"
#include "tests/vulkan/TestDevice.h"
#include "vulkan/ByteRange.h"
#include "vulkan/DeviceLimits.h"
#include "vulkan/MainDevice.h"
#include "vulkan/PipelineTable.h"
#include "vulkan/PointPushConstants.h"
#include "vulkan/ShaderModules.h"
#include "vulkan/VulkanCalls.h"
#include "vulkan/VulkanSwapchain.h"
#include "vulkan/scene/ShaderBlocks.h"

namespace {

using tegl::PipelinePlan;

// Kept as uint32_t so that the lists below compare directly with a plan's dynamicStates. The
// comparison is of whole vectors, so the order of the states counts as well.
constexpr uint32_t kVp = VK_DYNAMIC_STATE_VIEWPORT, kSc = VK_DYNAMIC_STATE_SCISSOR;
constexpr uint32_t kCompare = VK_DYNAMIC_STATE_STENCIL_COMPARE_MASK, kWrite = VK_DYNAMIC_STATE_STENCIL_WRITE_MASK;
constexpr VkPrimitiveTopology kPoints = VK_PRIMITIVE_TOPOLOGY_POINT_LIST, kLines = VK_PRIMITIVE_TOPOLOGY_LINE_LIST,
                              kTriangles = VK_PRIMITIVE_TOPOLOGY_TRIANGLE_LIST,
                              kStrip = VK_PRIMITIVE_TOPOLOGY_TRIANGLE_STRIP;

// What one entry is made of, as the table of families and states gives it.
struct Expected {
    const char* name;
    const char* vertexFile;
    const char* fragmentFile;
    VkPrimitiveTopology topology;
    int variant;  // -1: no specialisation
    bool blend, depthTest, depthWrite;
    int stencil;  // 0 off, 1 write preset, 2 not-equal preset
    float lineWidth;
    uint32_t stride, attributes;  // stride 0: no vertex binding
    std::vector<uint32_t> dynamicStates;
    std::vector<VkPushConstantRange> pushConstants;
    // The position in this list is the descriptor set number. LayoutName turns the planned layouts
    // into the same names.
    std::vector<const char*> sets;
};

// V and F give one push-constant range for the vertex or the fragment stage. Where an entry has
// both, the fragment range starts at the byte where the vertex range ends: V(0, 64) is followed by
// F(64, 8), which ends at 72.
const VkPushConstantRange V(uint32_t offset, uint32_t size) { return {VK_SHADER_STAGE_VERTEX_BIT, offset, size}; }
const VkPushConstantRange F(uint32_t offset, uint32_t size) { return {VK_SHADER_STAGE_FRAGMENT_BIT, offset, size}; }

// The table is written out by hand and takes nothing from DescribePipelines, so a change there has
// to be made here too. Entry 10 is left out on purpose: it is the slot that stays empty. That
// leaves 30 entries, 0 to 9 and 11 to 30.
std::map<uint32_t, Expected> ExpectedEntries()
{
    const std::vector<uint32_t> plain{kVp, kSc};
    const std::vector<const char*> solidSets{"matrices3D", "settings", "material", "texture"};
    const std::vector<const char*> edgeSets{"matrices3D", "viewSize"};
    std::map<uint32_t, Expected> entries;
    // The five solid entries differ just in the specialisation value i given to the fragment
    // stage. Each has its transparent twin five places further on, so variant 3 is entry 3 and
    // entry 8.
    for (int i = 0; i < 5; ++i) {
        // The stencil write mask is dynamic here, so it has to be set while recording, before a
        // draw with one of these pipelines.
        entries[i] = {"Pipeline SOLID (Shaded)",
                      "shader_solid.vert",
                      "shader_solid.frag",
                      kTriangles,
                      i,
                      false,
                      true,
                      true,
                      1,
                      1.0f,
                      20,
                      3,
                      {kVp, kSc, kWrite},
                      {V(0, 64), F(64, 8)},
                      solidSets};
        // Copied whole before the name and the blending are changed, so any other difference
        // between the planned twins makes CheckPlans fail.
        entries[5 + i] = entries[i];
        entries[5 + i].name = "Pipeline SOLID TRANSPARENT";
        entries[5 + i].blend = true;
    }
    entries[11] = {
        "Pipeline WIRE", "shader_wire.vert",    "shader_wire.frag", kLines, -1, true, true, false, 0, 1.0f, 20, 1,
        plain,           {V(0, 64), F(64, 32)}, {"matrices3D"}};
    struct Edge {
        uint32_t first;
        const char* name;
        const char* vertexFile;
        VkPrimitiveTopology topology;
        float width;
        uint32_t stride, attributes;
    };
    // Each row fills three entries in a row, with variants 0, 1 and 2, and variant 0 is the
    // blended one. The row starting at 15 therefore gives 15 blended and 16 and 17 not.
    for (const Edge& e : {Edge{12, "Pipeline EDGE", "shader_edge.vert", kStrip, 1.0f, 24, 4},
                          Edge{15, "Pipeline EDGE (ThickLine)", "shader_edgeThickLine.vert", kLines, 2.0f, 20, 3},
                          Edge{18, "Pipeline EDGE (instance)", "shader_edgeInstance.vert", kStrip, 1.0f, 48, 4}})
        for (int v = 0; v < 3; ++v)
            entries[e.first + v] = {e.name,
                                    e.vertexFile,
                                    "shader_edge.frag",
                                    e.topology,
                                    v,
                                    v == 0,
                                    true,
                                    false,
                                    0,
                                    e.width,
                                    e.stride,
                                    e.attributes,
                                    plain,
                                    {V(0, 80), F(80, 32)},
                                    edgeSets};
    entries[18].blend = true;
    entries[19].blend = false;
    entries[20].blend = true;
    // Entry 20 breaks the pattern of the loop: it repeats variant 0 with blending, but tests the
    // stencil instead of the depth. The solid entries store stencil bits, and this one draws where
    // the bits picked by its dynamic compare mask differ from the reference.
    entries[20].variant = 0;
    entries[20].depthTest = false;
    entries[20].stencil = 2;
    entries[20].dynamicStates = {kVp, kSc, kCompare};
    // The vertex range is 80 bytes although PointPushConstants fills just 68 of them. The fragment
    // range starts at 80, so the two blocks do not overlap.
    entries[21] = {"Pipeline Point",
                   "shader_point.vert",
                   "shader_point.frag",
                   kPoints,
                   -1,
                   true,
                   true,
                   true,
                   0,
                   1.0f,
                   20,
                   1,
                   plain,
                   {V(0, 80), F(80, 32)},
                   {"matrices3D"}};
    entries[22] = {"Pipeline Direct2d",
                   "shader_direct2d.vert",
                   "shader_direct2d.frag",
                   kTriangles,
                   -1,
                   true,
                   true,
                   true,
                   0,
                   1.0f,
                   16,
                   3,
                   plain,
                   {V(0, 16)},
                   {"font"}};
    entries[23] = {"Pipeline Direct3d",
                   "shader_direct3d.vert",
                   "shader_direct3d.frag",
                   kTriangles,
                   -1,
                   true,
                   true,
                   true,
                   0,
                   1.0f,
                   20,
                   3,
                   plain,
                   {V(0, 16)},
                   {}};
    entries[24] = {"Pipeline SCAN_polys",
                   "shader_scanPolys.vert",
                   "shader_scanPolys.frag",
                   kTriangles,
                   -1,
                   false,
                   true,
                   true,
                   0,
                   1.0f,
                   20,
                   1,
                   plain,
                   {V(0, 68)},
                   {"matrices3D"}};
    // Entry 25 shares everything with entry 22, the shader files included, apart from its name and
    // the missing blending. A change to entry 22 above carries over to it.
    entries[25] = entries[22];
    entries[25].name = "Pipeline Scan-Direct2d";
    entries[25].blend = false;
    // With no vertex binding, no attributes and no descriptor sets, the strip's corners can come
    // just from the vertex index and the 80 bytes of push constants.
    entries[26] = {"Pipeline Gradient",
                   "shader_gradient.vert",
                   "shader_gradient.frag",
                   kStrip,
                   -1,
                   true,
                   true,
                   true,
                   0,
                   1.0f,
                   0,
                   0,
                   plain,
                   {V(0, 80)},
                   {}};
    entries[27] = {
        "Pipeline Grid", "shader_grid.vert",    "shader_grid.frag", kStrip, -1, true, true, true, 0, 1.0f, 0, 0,
        plain,           {V(0, 32), F(32, 16)}, {"matrices3D"}};
    const char* overlayNames[] = {"Pipeline  ELEMENT OVERLAY (Vert)", "Pipeline  ELEMENT OVERLAY (Edge)",
                                  "Pipeline  ELEMENT OVERLAY (Poly)"};
    const VkPrimitiveTopology overlayTopologies[] = {kPoints, kLines, kTriangles};
    // The three entries differ in name and topology: 28 draws points, 29 lines and 30 triangles.
    // Their ranges end at 112 + 16 = 128 bytes, which uses up the push-constant space that a
    // device must offer, so neither block can grow without failing the check in CheckPlans.
    for (int i = 0; i < 3; ++i)
        entries[28 + i] = {overlayNames[i],
                           "shader_elementOverlay.vert",
                           "shader_elementOverlay.frag",
                           overlayTopologies[i],
                           -1,
                           true,
                           true,
                           true,
                           0,
                           1.0f,
                           0,
                           0,
                           plain,
                           {V(0, 112), F(112, 16)},
                           {"matrices3D"}};
    return entries;
}

// Fake module handles that name their file, counting how often each family asked.
struct FakeModules {
    // One line per request, repeats included. The length therefore counts requests and not
    // different files.
    std::vector<std::string> asked;
    std::set<std::string> named;
    // The returned function holds a pointer to this object, so the object must outlive it and must
    // not be moved while the plans are being described.
    tegl::ShaderModuleSource Source()
    {
        return [this](const char* file, bool isNamed) {
            asked.push_back(file);
            if (isNamed) named.insert(file);
            // The handle is the length of the list after the file was added. The first request
            // gets 1, so no handle equals VK_NULL_HANDLE, and File takes the 1 off again.
            return reinterpret_cast<VkShaderModule>(static_cast<uintptr_t>(asked.size()));
        };
    }
    std::string File(VkShaderModule module) const { return asked.at(reinterpret_cast<uintptr_t>(module) - 1); }
};

// Layouts are told apart by address, so this must be the same object that was given to
// DescribePipelines; a copy would turn each name into "?". An unknown layout gives that "?" so
// that the comparison fails with a readable text.
const char* LayoutName(const tegl::DescriptorLayouts& layouts, const tgl::DescriptorLayout* layout)
{
    if (layout == &layouts.matrices3DLayout) return "matrices3D";
    if (layout == &layouts.settingsLayout) return "settings";
    if (layout == &layouts.materialLayout) return "material";
    if (layout == &layouts.textureLayout) return "texture";
    if (layout == &layouts.viewSizeLayout) return "viewSize";
    if (layout == &layouts.fontLayout) return "font";
    return "?";
}

// A device with limits and features but no Vulkan handles, enough for planning, which creates
// nothing. Colour and depth get the same mask, so the usable count does not depend on which of the
// two is looked at.
tgl::VulkanDevice FakeDevice(VkSampleCountFlags sampleCounts, bool sampleRateShading)
{
    tgl::VulkanDevice device;
    device.properties.limits.framebufferColorSampleCounts = sampleCounts;
    device.properties.limits.framebufferDepthSampleCounts = sampleCounts;
    device.enabledFeatures.sampleRateShading = sampleRateShading;
    return device;
}

// Compares in both directions: each plan must match an expected entry and come once, and at the
// end each expected entry must have been planned. The ASSERT checks leave just this function, so a
// caller's loop goes on with its next case.
void CheckPlans(const std::vector<PipelinePlan>& plans, const FakeModules& modules,
                const tegl::DescriptorLayouts& layouts, const tgl::RenderPassKey& key, bool sampleShading)
{
    std::map<uint32_t, Expected> expected = ExpectedEntries();
    // Off-screen tables have no element overlays. The entries are taken out of the expectation, so
    // planning one of them off-screen is reported as not an entry of this table.
    if (key.offscreen)
        for (uint32_t entry : {28u, 29u, 30u}) expected.erase(entry);
    std::set<uint32_t> planned;
    for (const PipelinePlan& plan : plans) {
        SCOPED_TRACE("entry " + std::to_string(plan.entry) + ", " + std::to_string(key.samples) + " samples" +
                     (key.offscreen ? ", off-screen" : ""));
        // insert reports false when the entry was there already, which is how a second plan for
        // the same slot is noticed. Two plans for one slot would compete for the same place in the
        // table.
        EXPECT_TRUE(planned.insert(plan.entry).second) << "planned twice";
        // Has to stop here, because at() on the next line would throw for an entry that is not
        // expected.
        ASSERT_TRUE(expected.count(plan.entry)) << "not an entry of this table";
        const Expected& e = expected.at(plan.entry);
        const tgl::PipelineDesc& d = plan.description;
        EXPECT_EQ(std::string(plan.name), e.name);
        ASSERT_EQ(d.stages.size(), 2u);
        EXPECT_EQ(modules.File(d.stages[0].module), e.vertexFile);
        EXPECT_EQ(modules.File(d.stages[1].module), e.fragmentFile);
        EXPECT_STREQ(d.stages[0].pName, "main");
        // The two variants belong to the two stages in order. The vertex stage is not specialised,
        // and a fragment stage without a value is compared as -1.
        EXPECT_FALSE(d.variants[0].has_value());
        EXPECT_EQ(d.variants[1] ? static_cast<int>(*d.variants[1]) : -1, e.variant);
        EXPECT_EQ(d.inputAssembly.topology, e.topology);
        EXPECT_FALSE(d.inputAssembly.primitiveRestartEnable);
        EXPECT_EQ(plan.dynamicStates, e.dynamicStates);
        EXPECT_EQ(d.blendAttachments.at(0).blendEnable, VkBool32(e.blend));
        EXPECT_EQ(d.blendAttachments[0].colorWriteMask, 15u);
        if (e.blend) {
            EXPECT_EQ(d.blendAttachments[0].srcColorBlendFactor, VK_BLEND_FACTOR_SRC_ALPHA);
            EXPECT_EQ(d.blendAttachments[0].dstColorBlendFactor, VK_BLEND_FACTOR_ONE_MINUS_SRC_ALPHA);
            // The alpha written is the source alpha times one minus itself, and the old alpha is
            // dropped. With added terms, a source alpha of 0.25 leaves 0.1875, and an opaque pixel
            // leaves 0.
            EXPECT_EQ(d.blendAttachments[0].srcAlphaBlendFactor, VK_BLEND_FACTOR_ONE_MINUS_SRC_ALPHA);
            EXPECT_EQ(d.blendAttachments[0].dstAlphaBlendFactor, VK_BLEND_FACTOR_ZERO);
        }
        EXPECT_EQ(d.depthStencil.depthTestEnable, VkBool32(e.depthTest));
        EXPECT_EQ(d.depthStencil.depthWriteEnable, VkBool32(e.depthWrite));
        EXPECT_EQ(d.depthStencil.depthCompareOp, VK_COMPARE_OP_LESS_OR_EQUAL);
        EXPECT_EQ(d.depthStencil.stencilTestEnable, VkBool32(e.stencil != 0));
        // The comparison lets each fragment through, and a fragment that also passes the depth
        // test replaces the stencil value with the reference, as far as the write mask allows.
        if (e.stencil == 1) {
            EXPECT_EQ(d.depthStencil.front.compareOp, VK_COMPARE_OP_ALWAYS);
            EXPECT_EQ(d.depthStencil.front.failOp, VK_STENCIL_OP_REPLACE);
            EXPECT_EQ(d.depthStencil.back.passOp, VK_STENCIL_OP_REPLACE);
        }
        // A fragment is drawn where the stored value differs from the reference under the compare
        // mask. Where the stencil or the depth test fails, the stored value is kept.
        if (e.stencil == 2) {
            EXPECT_EQ(d.depthStencil.front.compareOp, VK_COMPARE_OP_NOT_EQUAL);
            EXPECT_EQ(d.depthStencil.front.failOp, VK_STENCIL_OP_KEEP);
            EXPECT_EQ(d.depthStencil.back.passOp, VK_STENCIL_OP_REPLACE);
            EXPECT_EQ(d.depthStencil.back.depthFailOp, VK_STENCIL_OP_KEEP);
        }
        if (e.stencil) {
            // With all bits set in the reference, the masks alone decide which bits count. A write
            // mask of 2 over a cleared stencil stores 2, and a compare mask of 2 then finds that
            // pixel equal.
            EXPECT_EQ(d.depthStencil.front.reference, 0xFFFFFFFFu);
        }
        // Solid faces are pushed back in proportion to their slope. Edges at the same depth then
        // pass the less-or-equal test instead of flickering against the face they belong to.
        const bool solid = plan.entry < 10;
        EXPECT_EQ(d.rasterization.depthBiasEnable, VkBool32(solid));
        EXPECT_EQ(d.rasterization.depthBiasSlopeFactor, solid ? 0.5f : 0.0f);
        EXPECT_EQ(d.rasterization.lineWidth, e.lineWidth);
        EXPECT_EQ(d.rasterization.cullMode, VkCullModeFlags(VK_CULL_MODE_NONE));
        EXPECT_EQ(d.multisample.rasterizationSamples, static_cast<VkSampleCountFlagBits>(key.samples));
        // Vulkan allows sample shading just when the device feature is enabled, so both conditions
        // must hold. With 0.7 and 4 samples, at least 3 samples of a pixel are shaded, since 2.8
        // is rounded up.
        EXPECT_EQ(d.multisample.sampleShadingEnable, VkBool32(solid && sampleShading));
        EXPECT_EQ(d.multisample.minSampleShading, solid && sampleShading ? 0.7f : 0.0f);
        if (e.stride == 0) {
            EXPECT_TRUE(d.bindings.empty());
        } else {
            ASSERT_EQ(d.bindings.size(), 1u);
            EXPECT_EQ(d.bindings[0].stride, e.stride);
            // Entries 18 to 20 read one 48-byte record per instance, so the corners of an edge's
            // strip share that record and have to be told apart by the vertex index. The other
            // entries step the buffer per vertex.
            EXPECT_EQ(d.bindings[0].inputRate, plan.entry >= 18 && plan.entry <= 20 ? VK_VERTEX_INPUT_RATE_INSTANCE
                                                                                    : VK_VERTEX_INPUT_RATE_VERTEX);
        }
        EXPECT_EQ(d.attributes.size(), e.attributes);
        ASSERT_EQ(d.pushConstantRanges.size(), e.pushConstants.size());
        for (size_t i = 0; i < e.pushConstants.size(); ++i) {
            EXPECT_EQ(d.pushConstantRanges[i].stageFlags, e.pushConstants[i].stageFlags);
            EXPECT_EQ(d.pushConstantRanges[i].offset, e.pushConstants[i].offset);
            EXPECT_EQ(d.pushConstantRanges[i].size, e.pushConstants[i].size);
            // The smallest push-constant space Vulkan guarantees.
            EXPECT_LE(d.pushConstantRanges[i].offset + d.pushConstantRanges[i].size, 128u);
        }
        ASSERT_EQ(d.setLayouts.size(), e.sets.size());
        // The index is the set number under which the shader reads the layout, so the right
        // layouts in another order are a failure too.
        for (size_t i = 0; i < e.sets.size(); ++i)
            EXPECT_STREQ(LayoutName(layouts, d.setLayouts[i]), e.sets[i]) << "set " << i;
    }
    for (const auto& [entry, e] : expected) EXPECT_TRUE(planned.count(entry)) << "entry " << entry << " missing";
    // The unused slot must stay without a plan, since the tests on the device expect its pipeline
    // and layout to be null.
    EXPECT_FALSE(planned.count(tegl::kUnused));
}

TEST(PipelinePlans, EveryEntryAsTheTableGivesIt)
{
    struct Case {
        tgl::RenderPassKey key;
        // Twelve families of two modules make 24 requests. Solid and transparent count as one
        // family, and entry 25 takes the modules of entry 22. Off-screen the element overlays drop
        // out, which leaves 22.
        size_t modules;
    };
    const Case cases[] = {
        {{VK_FORMAT_B8G8R8A8_UNORM, VK_FORMAT_D32_SFLOAT_S8_UINT, 1, false}, 24},
        {{VK_FORMAT_B8G8R8A8_UNORM, VK_FORMAT_D32_SFLOAT_S8_UINT, 4, false}, 24},
        {{VK_FORMAT_R8G8B8A8_UNORM, VK_FORMAT_D32_SFLOAT_S8_UINT, 1, true}, 22},
    };
    for (const Case& c : cases) {
        // The mask 0x0F stands for 1, 2, 4 and 8 samples, so both sample counts used in the cases
        // are ones this device offers.
        const tgl::VulkanDevice device = FakeDevice(0x0F, true);
        tegl::DescriptorLayouts layouts;
        FakeModules modules;
        const std::vector<PipelinePlan> plans = tegl::DescribePipelines(c.key, device, layouts, modules.Source());
        CheckPlans(plans, modules, layouts, c.key, true);
        EXPECT_EQ(plans.size(), c.key.offscreen ? 27u : 30u);
        EXPECT_EQ(modules.asked.size(), c.modules) << "each family makes its two modules once";
        // The source is told for each request whether the module is a named one. These six files
        // are asked for as named, and a file that joins or leaves the group has to be changed here
        // as well.
        EXPECT_EQ(modules.named,
                  (std::set<std::string>{"shader_direct2d.vert", "shader_direct2d.frag", "shader_direct3d.vert",
                                         "shader_direct3d.frag", "shader_point.vert", "shader_point.frag"}));
    }
}

TEST(PipelinePlans, SampleCountsFromTheDeviceLimits)
{
    struct Case {
        VkSampleCountFlags counts;
        bool sampleRateShading;
        uint32_t requested, samples;
    };
    // 0x1F offers up to 16 samples and 0x0F up to 8, so asking for 16 on the second device gives
    // 8. The third case switches sample-rate shading off, and the solid plans must then leave
    // sample shading disabled.
    const Case cases[] = {{0x1F, true, 16, 16}, {0x0F, true, 16, 8}, {0x0F, false, 8, 8}, {0x1F, true, 8, 8}};
    for (const Case& c : cases) {
        const tgl::VulkanDevice device = FakeDevice(c.counts, c.sampleRateShading);
        const tgl::RenderPassKey key{VK_FORMAT_B8G8R8A8_UNORM, VK_FORMAT_D24_UNORM_S8_UINT,
                                     device.MaxUsableSampleCount(c.requested), false};
        ASSERT_EQ(key.samples, c.samples);
        tegl::DescriptorLayouts layouts;
        FakeModules modules;
        CheckPlans(tegl::DescribePipelines(key, device, layouts, modules.Source()), modules, layouts, key,
                   c.sampleRateShading);
    }
}

TEST(PipelinePlans, SolidAndTransparentDifferOnlyInBlending)
{
    const tgl::VulkanDevice device = FakeDevice(0x0F, true);
    tegl::DescriptorLayouts layouts;
    FakeModules modules;
    const std::vector<PipelinePlan> plans = tegl::DescribePipelines({}, device, layouts, modules.Source());
    // The plans are taken by index, which works while they come in entry order from 0 to 5. The
    // two checks on entry below guard that assumption.
    tgl::PipelineDesc solid = plans.at(0).description, transparent = plans.at(5).description;
    EXPECT_EQ(plans[0].entry, 0u);
    EXPECT_EQ(plans[5].entry, 5u);
    EXPECT_FALSE(solid.blendAttachments[0].blendEnable);
    EXPECT_TRUE(transparent.blendAttachments[0].blendEnable);
    // The structures are compared byte by byte, pointers such as pNext included. A pointer that
    // differs between the two plans would fail here even if the data behind it were equal.
    EXPECT_EQ(std::memcmp(&solid.depthStencil, &transparent.depthStencil, sizeof(solid.depthStencil)), 0);
    EXPECT_EQ(std::memcmp(&solid.rasterization, &transparent.rasterization, sizeof(solid.rasterization)), 0);
    EXPECT_EQ(std::memcmp(&solid.multisample, &transparent.multisample, sizeof(solid.multisample)), 0);
    EXPECT_EQ(solid.variants[1], transparent.variants[1]);
}

TEST(RenderPassKey, EqualWhenAllFourFieldsAre)
{
    const tgl::RenderPassKey key{VK_FORMAT_R8G8B8A8_UNORM, VK_FORMAT_D32_SFLOAT_S8_UINT, 4, false};
    tgl::RenderPassKey other = key;
    EXPECT_EQ(key, other);
    // One field is changed per round, starting from a fresh copy. A field left out of the
    // comparison would make two different passes look the same, and a pipeline table could then be
    // used with a pass it does not fit.
    for (int field = 0; field < 4; ++field) {
        other = key;
        if (field == 0) other.colorFormat = VK_FORMAT_B8G8R8A8_UNORM;
        if (field == 1) other.depthFormat = VK_FORMAT_UNDEFINED;
        if (field == 2) other.samples = 1;
        if (field == 3) other.offscreen = true;
        EXPECT_FALSE(key == other) << "field " << field;
    }
}

// The sizes and offsets must match what the shaders declare, because a shifted field is read
// wrongly without an error. Three matrices of 64 bytes put viewPos at 192, and its 16 bytes bring
// the block to 208.
TEST(ShaderBlocks, LayoutsOfTheShaderBlocks)
{
    EXPECT_EQ(sizeof(tegl::Uniform_Matrices3D), 208u);
    EXPECT_EQ(offsetof(tegl::Uniform_Matrices3D, proj), 0u);
    EXPECT_EQ(offsetof(tegl::Uniform_Matrices3D, proj_depthBiased), 64u);
    EXPECT_EQ(offsetof(tegl::Uniform_Matrices3D, view), 128u);
    EXPECT_EQ(offsetof(tegl::Uniform_Matrices3D, viewPos), 192u);
    EXPECT_EQ(sizeof(tegl::Uniform_Settings), 96u);
    EXPECT_EQ(offsetof(tegl::Uniform_Settings, isDoubleSidedShading), 76u);
    EXPECT_EQ(sizeof(tegl::Uniform_ViewSize), 8u);
    te3d::Buffer_Material materials[2];
    // Materials lie one after another in a storage buffer, so the distance between two neighbours
    // is what counts. It must equal the array stride on the shader side, or material 1 and those
    // after it are read from the wrong place.
    EXPECT_EQ(reinterpret_cast<char*>(&materials[1]) - reinterpret_cast<char*>(&materials[0]), 112);
    EXPECT_EQ(offsetof(te3d::Buffer_Material, mode2d), 88u);
    EXPECT_EQ(offsetof(te3d::Buffer_Material, isTextureAlphaEnabled), 96u);
    // A 4 by 4 float matrix of 64 bytes is followed directly by one float. Padding would make the
    // block larger than 68.
    EXPECT_EQ(sizeof(tgl::PointPushConstants), 68u) << "the point pipeline's vertex block: transf, pointSize";
}

// A width or size is kept within the reported range when the feature is on, so 2 in the range 1 to
// 1.5 becomes 1.5. Without the feature, or with a range of 0 to 0, the result is 1, the one width
// Vulkan accepts for lines when wide lines are not enabled.
TEST(DeviceLimits, LineWidthsAndPointSizesWithinWhatTheDeviceDraws)
{
    struct Case {
        const char* what;
        bool feature;
        float low, high, requested, drawn;
    };
    const Case cases[] = {
        {"within the range", true, 1.0f, 8.0f, 2.0f, 2.0f},  {"beyond the range", true, 1.0f, 1.5f, 2.0f, 1.5f},
        {"below the range", true, 1.0f, 8.0f, 0.5f, 1.0f},   {"no feature", false, 1.0f, 8.0f, 2.0f, 1.0f},
        {"no range reported", true, 0.0f, 0.0f, 2.0f, 1.0f}, {"one is always drawn", false, 1.0f, 1.0f, 1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        tgl::VulkanDevice device;
        // Lines and points get the same feature flag and the same range, so one table of cases
        // serves both functions and SetPointSize, which must apply the same limits before it
        // stores the size.
        device.enabledFeatures.wideLines = c.feature;
        device.enabledFeatures.largePoints = c.feature;
        device.properties.limits.lineWidthRange[0] = device.properties.limits.pointSizeRange[0] = c.low;
        device.properties.limits.lineWidthRange[1] = device.properties.limits.pointSizeRange[1] = c.high;
        EXPECT_EQ(tgl::SupportedLineWidth(device, c.requested), c.drawn) << c.what;
        EXPECT_EQ(tgl::SupportedPointSize(device, c.requested), c.drawn) << c.what;
        tgl::PointPushConstants point;
        point.SetPointSize(device, c.requested);
        EXPECT_EQ(point.pointSize, c.drawn) << c.what;
    }
}

TEST(ByteRange, WholeWordsOnly)
{
    const uint8_t bytes[13] = {1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 4};
    // Four bytes make one word, lowest byte first on the little-endian hosts the test runs on. The
    // thirteenth byte is no full word and is dropped, and three bytes alone give no word at all.
    EXPECT_EQ(tgl::ByteRange(bytes, bytes + 12).ToWords(), (std::vector<uint32_t>{1, 2, 3}));
    EXPECT_EQ(tgl::ByteRange(bytes, bytes + 13).ToWords(), (std::vector<uint32_t>{1, 2, 3}));
    EXPECT_TRUE(tgl::ByteRange(bytes, bytes + 3).ToWords().empty());
    // Built from the array itself, the range takes its length from the array. Bytes are returned
    // in full, the odd one included.
    EXPECT_EQ(tgl::ByteRange(bytes).ToBytes().size(), 13u);
}

// A render pass of the key's formats and sample count, as the render-pass cache makes it.
VkRenderPass MakeRenderPass(VkDevice device, const tgl::RenderPassKey& key)
{
    const auto samples = static_cast<VkSampleCountFlagBits>(key.samples);
    // The layout in which the colour image is left depends on what comes next: an off-screen image
    // is copied from, and a single-sampled one on screen is presented directly. A multisampled one
    // on screen stays an attachment, since the resolved image is presented in its place.
    const VkImageLayout final = key.offscreen      ? VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL
                                : key.samples == 1 ? VK_IMAGE_LAYOUT_PRESENT_SRC_KHR
                                                   : VK_IMAGE_LAYOUT_COLOR_ATTACHMENT_OPTIMAL;
    // The stencil is cleared along with the depth, because the solid and edge entries work with
    // its contents. Neither is stored, as nothing reads them once the pass is over.
    std::vector<VkAttachmentDescription> attachments = {
        {0, key.colorFormat, samples, VK_ATTACHMENT_LOAD_OP_CLEAR, VK_ATTACHMENT_STORE_OP_STORE,
         VK_ATTACHMENT_LOAD_OP_DONT_CARE, VK_ATTACHMENT_STORE_OP_DONT_CARE, VK_IMAGE_LAYOUT_UNDEFINED, final},
        {0, key.depthFormat, samples, VK_ATTACHMENT_LOAD_OP_CLEAR, VK_ATTACHMENT_STORE_OP_DONT_CARE,
         VK_ATTACHMENT_LOAD_OP_CLEAR, VK_ATTACHMENT_STORE_OP_DONT_CARE, VK_IMAGE_LAYOUT_UNDEFINED,
         VK_IMAGE_LAYOUT_DEPTH_STENCIL_ATTACHMENT_OPTIMAL}};
    const VkAttachmentReference color{0, VK_IMAGE_LAYOUT_COLOR_ATTACHMENT_OPTIMAL};
    const VkAttachmentReference depth{1, VK_IMAGE_LAYOUT_DEPTH_STENCIL_ATTACHMENT_OPTIMAL};
    const VkAttachmentReference resolve{2, VK_IMAGE_LAYOUT_COLOR_ATTACHMENT_OPTIMAL};
    // With one sample there is nothing to resolve and the pass has two attachments. The resolve
    // reference above names index 2, which exists just when this third attachment is added, so the
    // subpass must use it under the same condition.
    if (key.samples != 1)
        attachments.push_back({0, key.colorFormat, VK_SAMPLE_COUNT_1_BIT, VK_ATTACHMENT_LOAD_OP_DONT_CARE,
                               VK_ATTACHMENT_STORE_OP_STORE, VK_ATTACHMENT_LOAD_OP_DONT_CARE,
                               VK_ATTACHMENT_STORE_OP_DONT_CARE, VK_IMAGE_LAYOUT_UNDEFINED,
                               key.offscreen ? final : VK_IMAGE_LAYOUT_PRESENT_SRC_KHR});
    VkSubpassDescription subpass{};
    subpass.pipelineBindPoint = VK_PIPELINE_BIND_POINT_GRAPHICS;
    subpass.colorAttachmentCount = 1;
    subpass.pColorAttachments = &color;
    subpass.pDepthStencilAttachment = &depth;
    subpass.pResolveAttachments = key.samples != 1 ? &resolve : nullptr;
    VkRenderPassCreateInfo info{};
    info.sType = VK_STRUCTURE_TYPE_RENDER_PASS_CREATE_INFO;
    info.attachmentCount = static_cast<uint32_t>(attachments.size());
    info.pAttachments = attachments.data();
    info.subpassCount = 1;
    info.pSubpasses = &subpass;
    VkRenderPass renderPass = VK_NULL_HANDLE;
    // A failure is noted but does not stop the test; the caller then goes on with a null render
    // pass.
    EXPECT_EQ(tgl::Vk().vkCreateRenderPass(device, &info, nullptr, &renderPass), VK_SUCCESS);
    return renderPass;
}

using PipelinesOnTheDevice = tsltest::DeviceTest;

TEST_F(PipelinesOnTheDevice, EveryPlannedEntryIsCreatedWithoutValidationMessages)
{
    const VkDevice device = vulkan->device.logicalDevice;
    VkDescriptorSetLayout firstMatrices = VK_NULL_HANDLE;
    // Three passes are built one after another on the same device: single-sampled, multisampled
    // and off-screen. What outlives a round is the set of descriptor layouts, which the checks on
    // firstMatrices rely on.
    for (const tgl::RenderPassKey key :
         {tgl::RenderPassKey{vulkan->device.surfaceFormat, vulkan->device.depthFormat, 1, false},
          tgl::RenderPassKey{vulkan->device.surfaceFormat, vulkan->device.depthFormat,
                             vulkan->device.MaxUsableSampleCount(4), false},
          tgl::RenderPassKey{VK_FORMAT_R8G8B8A8_UNORM, vulkan->device.depthFormat, 1, true}}) {
        SCOPED_TRACE(std::to_string(key.samples) + " samples" + (key.offscreen ? ", off-screen" : ""));
        const VkRenderPass renderPass = MakeRenderPass(device, key);
        ::testing::internal::CaptureStderr();
        tegl::PipelineTable* table = vulkan->BuildPipelines(key, renderPass);
        // The capture is ended before the first check. An ASSERT that left the test earlier would
        // keep stderr captured, and gtest allows one capture at a time.
        const std::string log = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(log.find("pipeline table"), std::string::npos) << log;
        ASSERT_NE(table, nullptr);
        for (uint32_t entry = 0; entry < tegl::kPipelineEntryCount; ++entry) {
            // Two kinds of slot may be empty: the unused one, and off-screen the slots from the
            // element overlays on. An empty slot has neither pipeline nor layout, and a filled one
            // has both.
            const bool empty = entry == tegl::kUnused || (key.offscreen && entry >= tegl::kElementOverlayVert);
            EXPECT_EQ(table->entries[entry].pipeline == VK_NULL_HANDLE, empty) << "entry " << entry;
            EXPECT_EQ(table->entries[entry].layout == VK_NULL_HANDLE, empty) << "entry " << entry;
        }
        // Vulkan no longer needs a shader module once the pipelines made from it exist, so the
        // build can destroy its modules before it returns.
        EXPECT_EQ(tgl::ShaderModuleList::Count(), 0u) << "the modules live only during the build";
        ASSERT_NE(vulkan->layouts.matrices3DLayout.setLayout, nullptr);
        if (!firstMatrices) firstMatrices = vulkan->layouts.matrices3DLayout.setLayout;
        // The handle has to stay the same from one key to the next, so that descriptor sets
        // allocated with it fit the pipelines of each table.
        EXPECT_EQ(vulkan->layouts.matrices3DLayout.setLayout, firstMatrices) << "set layouts are made once";
        EXPECT_EQ(table->entries[tegl::kSolid].setLayouts,
                  (std::vector<VkDescriptorSetLayout>{firstMatrices, vulkan->layouts.settingsLayout.setLayout,
                                                      vulkan->layouts.materialLayout.setLayout,
                                                      vulkan->layouts.textureLayout.setLayout}));
        // The test owns the table and the render pass of each round and frees both before the next
        // key. The descriptor layouts stay with the device.
        tegl::DestroyPipelineTable(device, table);
        tgl::Vk().vkDestroyRenderPass(device, renderPass, nullptr);
    }
}

// A wrapper of a second instance and device, with no tables of its own.
class SecondWrapper : public tgl::TVulkan {
public:
    // Reporting success without making a layout lets the start of the device go through, and
    // BuildPipelines returning null keeps this wrapper free of pipelines.
    bool CreateDescriptorLayouts() override { return true; }
    tegl::PipelineTable* BuildPipelines(const tgl::RenderPassKey&, VkRenderPass) override { return nullptr; }
};

TEST_F(PipelinesOnTheDevice, ASecondDeviceGoingLeavesThePipelineCacheOfTheFirst)
{
    const VkDevice device = vulkan->device.logicalDevice;
    const tgl::RenderPassKey key{VK_FORMAT_R8G8B8A8_UNORM, vulkan->device.depthFormat, 1, true};
    const VkRenderPass renderPass = MakeRenderPass(device, key);
    // The table is built and thrown away just to bring the shared device's pipeline cache into
    // being before the second device appears.
    tegl::DestroyPipelineTable(device, vulkan->BuildPipelines(key, renderPass));  // the cache is the shared device's
    {
        SecondWrapper second;
        ASSERT_TRUE(second.Init("second", tegl::MainDeviceRequirements(), false, "", 0));
        win::HWND window = win::CreateHiddenWindow(16, 16);
        ASSERT_NE(window, nullptr);
        tgl::VulkanSwapchain swapchain;
        // A device is picked against a surface, so the second instance needs a window of its own,
        // which stays hidden.
        ASSERT_TRUE(swapchain.CreateSurface(second.instance, window));
        ASSERT_TRUE(second.instance.PickDevice(swapchain.surface, second.device, second.requirements));
        // The order matters: the surface must go before the window it was made for and before its
        // instance, which goes with the wrapper at the end of this block.
        swapchain.Destroy();
        win::DestroyWindow(window);
    }  // its going once destroyed the shared device's cache with its own device
    tsltest::RebindDevice();
    tegl::PipelineTable* table = vulkan->BuildPipelines(key, renderPass);
    ASSERT_NE(table, nullptr);
    // A pipeline made after the second device is gone shows that the first device's cache still
    // works.
    EXPECT_NE(table->entries[tegl::kSolid].pipeline, VK_NULL_HANDLE);
    tegl::DestroyPipelineTable(device, table);
    tgl::Vk().vkDestroyRenderPass(device, renderPass, nullptr);
}

TEST_F(PipelinesOnTheDevice, AFailedEntryIsLoggedAndNeverBound)
{
    const VkDevice device = vulkan->device.logicalDevice;
    const tgl::RenderPassKey key{vulkan->device.surfaceFormat, vulkan->device.depthFormat, 1, false};
    const VkRenderPass renderPass = MakeRenderPass(device, key);
    // The wire module cannot be made: its entry fails, the others are made as usual.
    const tegl::ShaderModuleSource modules = [device](const char* file, bool) {
        // Just the vertex module of the wire family is null. The other files go through the real
        // loader, so a failure in another entry would be a true one.
        if (std::string(file) == "shader_wire.vert") return VkShaderModule{VK_NULL_HANDLE};
        const std::span<const uint32_t> words = tgl::ShaderModuleWords(file);
        return tgl::CreateShaderModule(device, tgl::ByteRange(words.data(), words.data() + words.size()).ToBytes(),
                                       true);
    };
    ::testing::internal::CaptureStderr();
    // CreatePipelineTable is called directly, in place of BuildPipelines, so that the test can
    // hand in its own module source. For the same reason it has to destroy the modules itself once
    // the table is made.
    tegl::PipelineTable* table = tegl::CreatePipelineTable(
        *vulkan, renderPass, tegl::DescribePipelines(key, vulkan->device, vulkan->layouts, modules));
    const std::string log = ::testing::internal::GetCapturedStderr();
    tgl::ShaderModuleList::DestroyAll(device);
    EXPECT_NE(log.find("entry 11 \"Pipeline WIRE\" was not created"), std::string::npos) << log;
    // The space after the number belongs to the search text and keeps a longer number from
    // matching.
    EXPECT_EQ(log.find("entry 10 "), std::string::npos) << "an entry empty by design is no failure";
    EXPECT_EQ(log.find("entry 12 "), std::string::npos) << log;
    EXPECT_EQ(table->entries[tegl::kWire].pipeline, VK_NULL_HANDLE);
    EXPECT_EQ(table->entries[tegl::kWire].layout, VK_NULL_HANDLE);

    VkCommandBufferAllocateInfo allocate{};
    allocate.sType = VK_STRUCTURE_TYPE_COMMAND_BUFFER_ALLOCATE_INFO;
    // The command buffer is recorded but not submitted. Binding a pipeline is allowed outside a
    // render pass, so none has to be begun.
    allocate.commandPool = vulkan->commandPool;
    allocate.level = VK_COMMAND_BUFFER_LEVEL_PRIMARY;
    allocate.commandBufferCount = 1;
    VkCommandBuffer commands = VK_NULL_HANDLE;
    ASSERT_EQ(tgl::Vk().vkAllocateCommandBuffers(device, &allocate, &commands), VK_SUCCESS);
    VkCommandBufferBeginInfo begin{};
    begin.sType = VK_STRUCTURE_TYPE_COMMAND_BUFFER_BEGIN_INFO;
    tgl::Vk().vkBeginCommandBuffer(commands, &begin);
    // Bind returns false for an entry without a pipeline and true for one it has bound. A caller
    // has to skip its draw on false, since the command buffer would still hold whatever was bound
    // before, or nothing.
    EXPECT_FALSE(table->entries[tegl::kWire].Bind(commands)) << "the draw of a missing entry is skipped";
    EXPECT_FALSE(table->entries[tegl::kUnused].Bind(commands));
    EXPECT_TRUE(table->entries[tegl::kEdge].Bind(commands));
    tgl::Vk().vkEndCommandBuffer(commands);
    // The buffer refers to the edge pipeline, so it is freed before the table is destroyed. As it
    // was not submitted, there is no need to wait for the device.
    tgl::Vk().vkFreeCommandBuffers(device, vulkan->commandPool, 1, &commands);

    tegl::DestroyPipelineTable(device, table);
    tgl::Vk().vkDestroyRenderPass(device, renderPass, nullptr);
}

TEST_F(PipelinesOnTheDevice, ThickLinesWithinWhatTheDeviceDraws)
{
    const VkDevice device = vulkan->device.logicalDevice;
    const tgl::RenderPassKey key{vulkan->device.surfaceFormat, vulkan->device.depthFormat, 1, false};
    const VkRenderPass renderPass = MakeRenderPass(device, key);
    // The copy holds the same logical device handle, so the pipeline below is created on the real
    // device while the width is judged by the changed feature flag.
    tgl::VulkanDevice narrow = vulkan->device;  // the same device as one without wide lines
    narrow.enabledFeatures.wideLines = VK_FALSE;
    FakeModules names;
    // The plans are described with fake modules, which name their files. Real modules are then
    // made for the one entry that is created, and the rest of the plans keep handles that must not
    // reach Vulkan.
    std::vector<PipelinePlan> plans = tegl::DescribePipelines(key, narrow, vulkan->layouts, names.Source());
    const std::string file = "shader_edgeThickLine.vert";
    for (PipelinePlan& plan : plans) {
        if (plan.entry != tegl::kEdgeThickLine) continue;
        ASSERT_EQ(plan.description.rasterization.lineWidth, 2.0f);
        for (VkPipelineShaderStageCreateInfo& stage : plan.description.stages) {
            // The fake handle has to be turned into its file name before the next statement puts
            // the real module in its place.
            const std::span<const uint32_t> words = tgl::ShaderModuleWords(names.File(stage.module));
            stage.module = tgl::CreateShaderModule(
                device, tgl::ByteRange(words.data(), words.data() + words.size()).ToBytes(), true);
        }
        tgl::Pipeline entry;
        EXPECT_TRUE(entry.Create(narrow, plan.description, renderPass, plan.dynamicStates));
        // The plan asks for a width of 2, and Create writes the width it settles on back into the
        // description. The limit is therefore applied at creation and not while planning.
        EXPECT_EQ(plan.description.rasterization.lineWidth, 1.0f);
        entry.Destroy(device);
    }
    tgl::ShaderModuleList::DestroyAll(device);
    tgl::Vk().vkDestroyRenderPass(device, renderPass, nullptr);
}

TEST_F(PipelinesOnTheDevice, SixLayoutsOfOneBindingAfterStartUp)
{
    struct Case {
        const tgl::DescriptorLayout* layout;
        VkDescriptorType type;
        VkShaderStageFlags stage;
        uint32_t size;
        const char* typeName;
        int32_t mode;
        // True where the binding's source carries a count of its own, which is the case for the
        // texture layout. Its descriptorCount is still 1 after start-up, like that of the other
        // five.
        bool counted;
    };
    const tegl::DescriptorLayouts& l = vulkan->layouts;
    const VkShaderStageFlags v = VK_SHADER_STAGE_VERTEX_BIT, f = VK_SHADER_STAGE_FRAGMENT_BIT;
    const Case cases[] = {
        {&l.matrices3DLayout, VK_DESCRIPTOR_TYPE_UNIFORM_BUFFER, v, 208, "tegl::Uniform_Matrices3D", 1, false},
        {&l.materialLayout, VK_DESCRIPTOR_TYPE_STORAGE_BUFFER, f, 112, "te3d::Buffer_Material", 2, false},
        {&l.textureLayout, VK_DESCRIPTOR_TYPE_COMBINED_IMAGE_SAMPLER, f, 0, "", 2, true},
        {&l.settingsLayout, VK_DESCRIPTOR_TYPE_UNIFORM_BUFFER, f, 96, "tegl::Uniform_Settings", 1, false},
        {&l.viewSizeLayout, VK_DESCRIPTOR_TYPE_UNIFORM_BUFFER, v, 8, "tegl::Uniform_ViewSize", 1, false},
        {&l.fontLayout, VK_DESCRIPTOR_TYPE_COMBINED_IMAGE_SAMPLER, f, 0, "", 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typeName);
        ASSERT_EQ(c.layout->bindings.size(), 1u);
        // The layout holds binding 0, so the next binding added would get number 1.
        EXPECT_EQ(c.layout->nextBinding, 1);
        const tgl::DescriptorBinding& row = c.layout->bindings[0];
        EXPECT_EQ(row.binding.binding, 0u);
        EXPECT_EQ(row.binding.descriptorType, c.type);
        EXPECT_EQ(row.binding.descriptorCount, 1u);
        EXPECT_EQ(row.binding.stageFlags, c.stage);
        // For buffers this is the size of the block the shader reads, the same 208, 96, 8 and 112
        // bytes that LayoutsOfTheShaderBlocks checks. Image bindings have no block, so their size
        // is 0 and their type name is empty.
        EXPECT_EQ(row.source.dataSize, c.size);
        EXPECT_EQ(row.source.typeName, c.typeName);
        EXPECT_EQ(row.source.mode, c.mode);
        EXPECT_EQ(row.source.count != nullptr, c.counted);
        ASSERT_NE(row.source.blockKind, nullptr);
        // The descriptor type is held twice, in the binding itself and through the source's block
        // kind. The two must agree, or data would be written to the set as another type than its
        // layout declares.
        EXPECT_EQ(tgl::DescriptorTypeOfKind(*row.source.blockKind), c.type);
    }
    // The kind follows from the block's C++ type alone: the material block is a storage buffer and
    // the matrices are a uniform buffer, as in the cases above.
    EXPECT_EQ(tgl::BlockKindOf<te3d::Buffer_Material>(), tgl::kBlockKindStorageBuffer);
    EXPECT_EQ(tgl::BlockKindOf<tegl::Uniform_Matrices3D>(), tgl::kBlockKindUniformBuffer);
    // Without an atlas the font binding has no data; with one, its texture.
    const tgl::DescriptorSource& font = l.fontLayout.bindings[0].source;
    EXPECT_EQ(font.Resolve(nullptr, vulkan), nullptr);
}

}  // namespace
