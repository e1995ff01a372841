// tgl::PipelineDesc: the complete fixed-function state of one graphics pipeline, with the
// setters the pipeline table adjusts it by. A description owns every array its records
// point to and carries its specialisation values itself, so a copy is a self-contained
// pipeline; the records' pointers are filled when the pipeline is created.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <vulkan/vulkan_core.h>

namespace tegl {
struct VertexLayout;
}

namespace tgl {

class VulkanDevice;
struct DescriptorLayout;

class PipelineDesc {
public:
    // Vertex then fragment stage, entry point "main"; a stage with a variant gets the
    // specialisation constant 0 set to it.
    PipelineDesc(VkPrimitiveTopology topology, VkShaderModule vertexModule, VkShaderModule fragmentModule,
                 std::optional<uint32_t> vertexVariant = std::nullopt,
                 std::optional<uint32_t> fragmentVariant = std::nullopt);

    void SetTopology(VkPrimitiveTopology topology, bool primitiveRestart);
    void SetLineWidth(float width);
    void SetDepthTest(bool on);
    void SetDepthWrite(bool on);
    void SetDepthBias(bool on, float constantFactor, float slopeFactor);
    // On with the fraction only when the device enabled sample-rate shading and it is not 0.
    void SetSampleShading(const VulkanDevice& device, float minimumFraction);
    void SetAlphaBlending(bool on);
    void SetStencilWrite();
    void SetStencilNotEqual();
    // Marks the layout's block kind as vertex buffer; appends its binding and attributes.
    void AddVertexLayout(const tegl::VertexLayout& layout);
    void AddPushConstantRange(VkShaderStageFlags stages, uint32_t offset, uint32_t size);
    // Grows the list with empty sets up to the set number.
    void SetDescriptorSetLayout(uint32_t set, DescriptorLayout& layout);
    void SetFragmentVariant(uint32_t variant) { variants[1] = variant; }
    void SetSampleCount(uint32_t samples);

    std::vector<VkPipelineShaderStageCreateInfo> stages;
    std::optional<uint32_t> variants[2];  // per stage: the value of specialisation constant 0
    std::vector<VkVertexInputBindingDescription> bindings;
    std::vector<VkVertexInputAttributeDescription> attributes;
    VkPipelineInputAssemblyStateCreateInfo inputAssembly{};
    VkPipelineTessellationStateCreateInfo tessellation{};  // never handed to creation
    VkPipelineViewportStateCreateInfo viewport{};
    VkPipelineRasterizationStateCreateInfo rasterization{};
    VkPipelineMultisampleStateCreateInfo multisample{};
    VkPipelineDepthStencilStateCreateInfo depthStencil{};
    std::vector<VkPipelineColorBlendAttachmentState> blendAttachments;
    VkPipelineColorBlendStateCreateInfo blendState{};
    std::vector<VkPushConstantRange> pushConstantRanges;
    std::vector<DescriptorLayout*> setLayouts;  // by set number; null until set
};

}  // namespace tgl
