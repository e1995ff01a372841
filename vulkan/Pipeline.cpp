// Creation of one graphics pipeline with its pipeline layout, through the process-wide
// pipeline cache.
#include "vulkan/Pipeline.h"

#include "vulkan/DescriptorLayout.h"
#include "vulkan/DeviceLimits.h"
#include "vulkan/PipelineDesc.h"
#include "vulkan/VulkanCalls.h"
#include "vulkan/VulkanDevice.h"

namespace tgl {

namespace {

// Made by the first pipeline of the process, on that pipeline's device; a failed first try
// is not repeated while the device lives, and later pipelines go without a cache. A cache
// belongs to its device: pipelines of another device (a second instance's) go without.
VkPipelineCache pipelineCache = VK_NULL_HANDLE;
// The device whose call first tried to make the cache. Create compares it with its own device
// before using the handle, because Vulkan objects must not be mixed between devices.
VkDevice pipelineCacheDevice = VK_NULL_HANDLE;
bool pipelineCacheTried = false;

// Maps specialisation constant 0 to the four bytes at offset 0 of the data, so a stage's whole
// specialisation data is its one uint32_t variant.
constexpr VkSpecializationMapEntry kVariantEntry{0, 0, sizeof(uint32_t)};

// Turns the record's binding rows into a Vulkan set layout and stores the handle in the record
// itself. Pipelines that share a record therefore share one set layout: Create calls this only
// while the handle is null. After a failure the handle is null again, so the next pipeline over
// the same record tries once more.
void CreateSetLayout(VkDevice device, DescriptorLayout& record)
{
    std::vector<VkDescriptorSetLayoutBinding> bindings;
    for (const DescriptorBinding& row : record.bindings) bindings.push_back(row.binding);
    VkDescriptorSetLayoutCreateInfo info{};
    info.sType = VK_STRUCTURE_TYPE_DESCRIPTOR_SET_LAYOUT_CREATE_INFO;
    info.bindingCount = static_cast<uint32_t>(bindings.size());
    info.pBindings = bindings.data();
    if (Vk().vkCreateDescriptorSetLayout(device, &info, nullptr, &record.setLayout) != VK_SUCCESS)
        record.setLayout = VK_NULL_HANDLE;
}

}  // namespace

// Works in steps that build on each other: shader modules are checked, set layouts made or reused,
// then the pipeline layout, the pointers inside the description, the cache and last the pipeline.
// It writes into the description and overwrites the entry's handles, so the entry should be empty
// when it comes in. A pipeline layout already made stays in the entry after a later failure, and
// Destroy releases it.
bool Pipeline::Create(const VulkanDevice& device, PipelineDesc& description, VkRenderPass renderPass,
                      const std::vector<uint32_t>& dynamicStates)
{
    const VkDevice logical = device.logicalDevice;
    // A module that could not be made leaves the entry empty.
    for (const VkPipelineShaderStageCreateInfo& stage : description.stages)
        if (!stage.module) return false;
    setLayouts.clear();
    // Copies pointers only; the records belong to the caller and must outlive their use through
    // this entry.
    descriptorLayouts = description.setLayouts;
    for (DescriptorLayout* record : descriptorLayouts) {
        // A set number that was skipped keeps its place with a null handle, so that the index in
        // the list stays equal to the set number in the shaders.
        if (!record) {
            setLayouts.push_back(VK_NULL_HANDLE);
            continue;
        }
        if (!record->setLayout) CreateSetLayout(logical, *record);
        setLayouts.push_back(record->setLayout);
    }

    VkPipelineLayoutCreateInfo layoutInfo{};
    layoutInfo.sType = VK_STRUCTURE_TYPE_PIPELINE_LAYOUT_CREATE_INFO;
    layoutInfo.setLayoutCount = static_cast<uint32_t>(setLayouts.size());
    layoutInfo.pSetLayouts = setLayouts.data();
    layoutInfo.pushConstantRangeCount = static_cast<uint32_t>(description.pushConstantRanges.size());
    layoutInfo.pPushConstantRanges = description.pushConstantRanges.data();
    if (Vk().vkCreatePipelineLayout(logical, &layoutInfo, nullptr, &layout) != VK_SUCCESS) {
        layout = VK_NULL_HANDLE;
        return false;
    }

    // The description's records point into the description itself, as it is now.
    VkSpecializationInfo specializations[2]{};
    // Stage i takes variants[i], vertex at 0 and fragment at 1; the bound of 2 is the size of both
    // arrays.
    for (size_t i = 0; i < description.stages.size() && i < 2; ++i) {
        VkPipelineShaderStageCreateInfo& stage = description.stages[i];
        // The specialisation records are locals of this call, so a description used before still
        // holds a pointer to a record that is gone. Clearing it first keeps a stage without a
        // variant from passing that pointer on.
        stage.pSpecializationInfo = nullptr;
        if (!description.variants[i]) continue;
        specializations[i] = {1, &kVariantEntry, sizeof(uint32_t), &*description.variants[i]};
        stage.pSpecializationInfo = &specializations[i];
    }
    VkPipelineVertexInputStateCreateInfo vertexInput{};
    vertexInput.sType = VK_STRUCTURE_TYPE_PIPELINE_VERTEX_INPUT_STATE_CREATE_INFO;
    vertexInput.vertexBindingDescriptionCount = static_cast<uint32_t>(description.bindings.size());
    vertexInput.pVertexBindingDescriptions = description.bindings.data();
    vertexInput.vertexAttributeDescriptionCount = static_cast<uint32_t>(description.attributes.size());
    vertexInput.pVertexAttributeDescriptions = description.attributes.data();
    // A copied description still carries pointers into the vectors of its source. Count and
    // pointer are set again here, from this description's own attachments.
    description.blendState.attachmentCount = static_cast<uint32_t>(description.blendAttachments.size());
    description.blendState.pAttachments = description.blendAttachments.data();
    description.rasterization.lineWidth = SupportedLineWidth(device, description.rasterization.lineWidth);
    VkPipelineDynamicStateCreateInfo dynamic{};
    dynamic.sType = VK_STRUCTURE_TYPE_PIPELINE_DYNAMIC_STATE_CREATE_INFO;
    dynamic.dynamicStateCount = static_cast<uint32_t>(dynamicStates.size());
    // The cast works because Vulkan's enums are 32 bits wide, the same as the stored words.
    dynamic.pDynamicStates = reinterpret_cast<const VkDynamicState*>(dynamicStates.data());

    VkGraphicsPipelineCreateInfo info{};
    info.sType = VK_STRUCTURE_TYPE_GRAPHICS_PIPELINE_CREATE_INFO;
    info.stageCount = static_cast<uint32_t>(description.stages.size());
    info.pStages = description.stages.data();
    info.pVertexInputState = &vertexInput;
    info.pInputAssemblyState = &description.inputAssembly;
    info.pViewportState = &description.viewport;
    info.pRasterizationState = &description.rasterization;
    info.pMultisampleState = &description.multisample;
    info.pDepthStencilState = &description.depthStencil;
    info.pColorBlendState = &description.blendState;
    info.pDynamicState = &dynamic;
    info.layout = layout;
    info.renderPass = renderPass;
    info.subpass = 0;
    info.basePipelineIndex = 0;

    // The flag is set before the attempt, so success and failure alike count as the one try; only
    // DestroyPipelineCache clears it.
    if (!pipelineCacheTried) {
        pipelineCacheTried = true;
        pipelineCacheDevice = logical;
        VkPipelineCacheCreateInfo cacheInfo{};
        cacheInfo.sType = VK_STRUCTURE_TYPE_PIPELINE_CACHE_CREATE_INFO;
        if (Vk().vkCreatePipelineCache(logical, &cacheInfo, nullptr, &pipelineCache) != VK_SUCCESS) {
            pipelineCache = VK_NULL_HANDLE;
            return false;
        }
    }
    const VkPipelineCache cache = pipelineCacheDevice == logical ? pipelineCache : VK_NULL_HANDLE;
    if (Vk().vkCreateGraphicsPipelines(logical, cache, 1, &info, nullptr, &pipeline) != VK_SUCCESS) {
        pipeline = VK_NULL_HANDLE;
        return false;
    }
    return true;
}

bool Pipeline::Bind(VkCommandBuffer commandBuffer) const
{
    if (!pipeline) return false;
    Vk().vkCmdBindPipeline(commandBuffer, VK_PIPELINE_BIND_POINT_GRAPHICS, pipeline);
    return true;
}

// Either handle may be null, so an entry that was never created, or only got its layout, can be
// passed too. The set layouts are not destroyed: they belong to the shared records, and the entry
// merely forgets them.
void Pipeline::Destroy(VkDevice device)
{
    if (layout) Vk().vkDestroyPipelineLayout(device, layout, nullptr);
    if (pipeline) Vk().vkDestroyPipeline(device, pipeline, nullptr);
    *this = Pipeline{};
}

// Must run while the device still exists, since Vulkan wants a device's objects gone before the
// device. Clearing all three variables puts the state back to that of a fresh process, so a later
// device can become the cache's owner.
void DestroyPipelineCache(VkDevice device)
{
    if (device != pipelineCacheDevice) return;
    if (pipelineCache) Vk().vkDestroyPipelineCache(device, pipelineCache, nullptr);
    pipelineCache = VK_NULL_HANDLE;
    pipelineCacheDevice = VK_NULL_HANDLE;
    pipelineCacheTried = false;
}

}  // namespace tgl
