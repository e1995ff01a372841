// The device's render-pass cache: one render pass with its pipeline table per key.
#include "vulkan/PipelineTable.h"
#include "vulkan/TVulkan.h"
#include "vulkan/VulkanCalls.h"

namespace tgl {

VkImageLayout ColorFinalLayout(const RenderPassKey& key)
{
    if (key.offscreen) return VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL;
    // A multisampled window pass resolves into the swapchain image; its own colour stays.
    return key.samples == 1 ? VK_IMAGE_LAYOUT_PRESENT_SRC_KHR : VK_IMAGE_LAYOUT_COLOR_ATTACHMENT_OPTIMAL;
}

RenderPassEntry TVulkan::GetRenderPass(const RenderPassKey& key)
{
    for (size_t i = 0; i < renderPassKeys.size(); ++i)
        if (renderPassKeys[i] == key) return renderPasses[i];
    RenderPassEntry entry;
    if (!device.CreateRenderPass(entry.renderPass, ColorFinalLayout(key), key.offscreen, key.colorFormat,
                                 key.depthFormat, key.samples))
        return {};
    entry.pipelineTable = BuildPipelines(key, entry.renderPass);
    renderPassKeys.push_back(key);
    renderPasses.push_back(entry);
    return entry;
}

void TVulkan::DestroyRenderPasses()
{
    if (device.logicalDevice)
        for (RenderPassEntry& entry : renderPasses) {
            tegl::DestroyPipelineTable(device.logicalDevice, entry.pipelineTable);
            Vk().vkDestroyRenderPass(device.logicalDevice, entry.renderPass, nullptr);
        }
    renderPasses.clear();
    renderPassKeys.clear();
}

}  // namespace tgl
