// The description defaults and setters.
#include "vulkan/PipelineDesc.h"

#include "vulkan/VertexLayout.h"
#include "vulkan/VulkanDevice.h"
#include "vulkan/scene/BlockKind.h"

namespace tgl {

namespace {

constexpr VkColorComponentFlags kRgba =
    VK_COLOR_COMPONENT_R_BIT | VK_COLOR_COMPONENT_G_BIT | VK_COLOR_COMPONENT_B_BIT | VK_COLOR_COMPONENT_A_BIT;

// The module may be null here; Pipeline::Create refuses such a description. The entry point name
// is a string literal, so copies of the record can share its pointer.
VkPipelineShaderStageCreateInfo Stage(VkShaderStageFlagBits stage, VkShaderModule module)
{
    VkPipelineShaderStageCreateInfo info{};
    info.sType = VK_STRUCTURE_TYPE_PIPELINE_SHADER_STAGE_CREATE_INFO;
    info.stage = stage;
    info.module = module;
    info.pName = "main";
    return info;
}

// Front and back faces get the same state, so winding does not matter. Both masks and the
// reference are all ones; a mask that the pipeline lists as dynamic is ignored here and comes from
// the command buffer instead.
void SetStencil(VkPipelineDepthStencilStateCreateInfo& state, VkStencilOp fail, VkStencilOp pass, VkStencilOp depthFail,
                VkCompareOp compare)
{
    state.stencilTestEnable = VK_TRUE;
    state.front = {fail, pass, depthFail, compare, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF};
    state.back = state.front;
}

}  // namespace

// Sets the state that the setters then adjust: filled triangles without culling, depth test and
// write on, stencil and blending off, one sample. The stage order matches the indexes of variants,
// which Pipeline::Create relies on to pair them. Records not mentioned here stay zero, which in
// Vulkan means switched off.
PipelineDesc::PipelineDesc(VkPrimitiveTopology topology, VkShaderModule vertexModule, VkShaderModule fragmentModule,
                           std::optional<uint32_t> vertexVariant, std::optional<uint32_t> fragmentVariant)
    : variants{vertexVariant, fragmentVariant}
{
    stages = {Stage(VK_SHADER_STAGE_VERTEX_BIT, vertexModule), Stage(VK_SHADER_STAGE_FRAGMENT_BIT, fragmentModule)};

    inputAssembly.sType = VK_STRUCTURE_TYPE_PIPELINE_INPUT_ASSEMBLY_STATE_CREATE_INFO;
    inputAssembly.topology = topology;
    tessellation.sType = VK_STRUCTURE_TYPE_PIPELINE_TESSELLATION_STATE_CREATE_INFO;

    // Viewport and scissor are always dynamic.
    viewport.sType = VK_STRUCTURE_TYPE_PIPELINE_VIEWPORT_STATE_CREATE_INFO;
    viewport.viewportCount = 1;
    viewport.scissorCount = 1;

    rasterization.sType = VK_STRUCTURE_TYPE_PIPELINE_RASTERIZATION_STATE_CREATE_INFO;
    rasterization.polygonMode = VK_POLYGON_MODE_FILL;
    rasterization.cullMode = VK_CULL_MODE_NONE;
    rasterization.frontFace = VK_FRONT_FACE_COUNTER_CLOCKWISE;
    rasterization.lineWidth = 1.0f;

    multisample.sType = VK_STRUCTURE_TYPE_PIPELINE_MULTISAMPLE_STATE_CREATE_INFO;
    multisample.rasterizationSamples = VK_SAMPLE_COUNT_1_BIT;

    depthStencil.sType = VK_STRUCTURE_TYPE_PIPELINE_DEPTH_STENCIL_STATE_CREATE_INFO;
    depthStencil.depthTestEnable = VK_TRUE;
    depthStencil.depthWriteEnable = VK_TRUE;
    // Less-or-equal lets a fragment at exactly the stored depth pass, so geometry drawn again at
    // the same depth is still visible.
    depthStencil.depthCompareOp = VK_COMPARE_OP_LESS_OR_EQUAL;
    depthStencil.front = {VK_STENCIL_OP_KEEP, VK_STENCIL_OP_KEEP, VK_STENCIL_OP_KEEP, VK_COMPARE_OP_ALWAYS, 0, 0, 0};
    depthStencil.back = depthStencil.front;

    VkPipelineColorBlendAttachmentState attachment{};
    // The mask must be set even with blending off: a zero mask would write no colour at all.
    attachment.colorWriteMask = kRgba;
    blendAttachments = {attachment};
    blendState.sType = VK_STRUCTURE_TYPE_PIPELINE_COLOR_BLEND_STATE_CREATE_INFO;
    blendState.logicOp = VK_LOGIC_OP_COPY;
    blendState.attachmentCount = 1;
}

void PipelineDesc::SetTopology(VkPrimitiveTopology topology, bool primitiveRestart)
{
    inputAssembly.topology = topology;
    inputAssembly.primitiveRestartEnable = primitiveRestart ? VK_TRUE : VK_FALSE;
}

void PipelineDesc::SetLineWidth(float width) { rasterization.lineWidth = width; }

// In Vulkan, switching the test off also stops depth writes, whatever SetDepthWrite has chosen.
void PipelineDesc::SetDepthTest(bool on) { depthStencil.depthTestEnable = on ? VK_TRUE : VK_FALSE; }

void PipelineDesc::SetDepthWrite(bool on) { depthStencil.depthWriteEnable = on ? VK_TRUE : VK_FALSE; }

// The slope factor is multiplied by the polygon's greatest depth slope: factor 0.5 on a slope of
// 0.02 adds 0.01 to the depth. A clamp of 0 means the offset is not limited.
void PipelineDesc::SetDepthBias(bool on, float constantFactor, float slopeFactor)
{
    rasterization.depthBiasEnable = on ? VK_TRUE : VK_FALSE;
    rasterization.depthBiasConstantFactor = constantFactor;
    rasterization.depthBiasClamp = 0;
    rasterization.depthBiasSlopeFactor = slopeFactor;
}

// The fraction is a share of the samples that must be shaded separately: 0.7 at 4 samples gives
// 2.8, rounded up to 3.
void PipelineDesc::SetSampleShading(const VulkanDevice& device, float minimumFraction)
{
    const bool on = device.enabledFeatures.sampleRateShading && minimumFraction != 0;
    multisample.sampleShadingEnable = on ? VK_TRUE : VK_FALSE;
    multisample.minSampleShading = on ? minimumFraction : 0;
}

// Mixes colour by source alpha: a source of 0.8 with alpha 0.25 over 0.4 gives 0.2 + 0.3 = 0.5.
// The factors are written for off as well, where Vulkan ignores them. Only attachment 0, the one
// the constructor makes, is changed.
void PipelineDesc::SetAlphaBlending(bool on)
{
    VkPipelineColorBlendAttachmentState& attachment = blendAttachments[0];
    attachment.blendEnable = on ? VK_TRUE : VK_FALSE;
    attachment.srcColorBlendFactor = VK_BLEND_FACTOR_SRC_ALPHA;
    attachment.dstColorBlendFactor = VK_BLEND_FACTOR_ONE_MINUS_SRC_ALPHA;
    attachment.colorBlendOp = VK_BLEND_OP_ADD;
    attachment.srcAlphaBlendFactor = VK_BLEND_FACTOR_ONE_MINUS_SRC_ALPHA;
    attachment.dstAlphaBlendFactor = VK_BLEND_FACTOR_ZERO;
    attachment.alphaBlendOp = VK_BLEND_OP_ADD;
    blendState.logicOp = VK_LOGIC_OP_COPY;
    for (float& constant : blendState.blendConstants) constant = 0;
}

// The comparison passes for every fragment and all three outcomes replace, so the reference is
// written wherever the shape covers, even where the depth test hides it.
void PipelineDesc::SetStencilWrite()
{
    SetStencil(depthStencil, VK_STENCIL_OP_REPLACE, VK_STENCIL_OP_REPLACE, VK_STENCIL_OP_REPLACE, VK_COMPARE_OP_ALWAYS);
}

// A fragment passes only where the masked stencil differs from the reference, and then writes the
// reference. With equal compare and write masks, a second fragment on the same pixel fails, so
// overlapping shapes draw there once.
void PipelineDesc::SetStencilNotEqual()
{
    SetStencil(depthStencil, VK_STENCIL_OP_KEEP, VK_STENCIL_OP_REPLACE, VK_STENCIL_OP_KEEP, VK_COMPARE_OP_NOT_EQUAL);
}

// The block kind is written through the layout's pointer, so this call has an effect outside the
// description. Binding and attributes are copied, which lets callers pass a temporary layout.
void PipelineDesc::AddVertexLayout(const tegl::VertexLayout& layout)
{
    *layout.blockKind = kBlockKindVertexBuffer;
    bindings.push_back(layout.binding);
    attributes.insert(attributes.end(), layout.attributes.begin(), layout.attributes.end());
}

// Ranges are appended as given, without merging. Vulkan wants offset and size in multiples of 4
// and allows a stage in one range only, so call this once per stage.
void PipelineDesc::AddPushConstantRange(VkShaderStageFlags stageFlags, uint32_t offset, uint32_t size)
{
    pushConstantRanges.push_back({stageFlags, offset, size});
}

// Setting set 3 on an empty list makes four entries, with 0 to 2 null. The address is kept, not a
// copy, because Pipeline::Create stores the made handle in the record; the record must outlive the
// description.
void PipelineDesc::SetDescriptorSetLayout(uint32_t set, DescriptorLayout& layout)
{
    if (setLayouts.size() <= set) setLayouts.resize(set + 1, nullptr);
    setLayouts[set] = &layout;
}

// Vulkan's sample bits have the value of their count, 4 samples being bit value 4, so a cast is
// enough. The count must be a power of two from 1 to 64.
void PipelineDesc::SetSampleCount(uint32_t samples)
{
    multisample.rasterizationSamples = static_cast<VkSampleCountFlagBits>(samples);
}

}  // namespace tgl
