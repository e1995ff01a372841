// The device's pipeline tables: shader modules from the built-in SPIR-V, the planned
// pipelines, and the creation of one pipeline with its debug name.
#include "vulkan/ByteRange.h"
#include "vulkan/MainDevice.h"
#include "vulkan/ShaderModules.h"

namespace tegl {

PipelineTable* TVulkan::BuildPipelines(const tgl::RenderPassKey& key, VkRenderPass renderPass)
{
    // The callback DescribePipelines gets for turning a file name into a module. A name with no
    // built-in words gives VK_NULL_HANDLE, so nothing is created or named for it.
    const ShaderModuleSource modules = [this](const char* fileName, bool named) {
        const std::span<const uint32_t> words = tgl::ShaderModuleWords(fileName);
        if (words.empty()) return VkShaderModule{VK_NULL_HANDLE};
        const tgl::ByteRange code(words.data(), words.data() + words.size());
        const VkShaderModule module = tgl::CreateShaderModule(device.logicalDevice, code.ToBytes(), true);
        if (named) device.SetShaderModuleName(module, fileName);
        return module;
    };
    PipelineTable* table = CreatePipelineTable(*this, renderPass, DescribePipelines(key, device, layouts, modules));
    // Vulkan reads a shader module only while a pipeline is being created, so the modules can go
    // now; destroying them before the table is built would hand it dead handles.
    tgl::ShaderModuleList::DestroyAll(device.logicalDevice);
    return table;
}

void TVulkan::CreatePipeline(VkRenderPass renderPass, tgl::PipelineDesc description, const char* name,
                             tgl::Pipeline& entry, const std::vector<uint32_t>& dynamicStates)
{
    entry.Create(device, description, renderPass, dynamicStates);
    // Only a pipeline that exists can carry a debug name; after a failed creation the handle is
    // null and naming is skipped.
    if (entry.pipeline) device.SetPipelineName(entry.pipeline, name);
}

}  // namespace tegl
