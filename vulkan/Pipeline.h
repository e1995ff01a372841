// tgl::Pipeline: one entry of a pipeline table, the pipeline with its own pipeline layout
// and the descriptor layouts it was made over; and the process-wide pipeline cache that
// every pipeline is created through.
#pragma once

#include <cstdint>
#include <vector>

#include <vulkan/vulkan_core.h>

namespace tgl {

class PipelineDesc;
class VulkanDevice;
struct DescriptorLayout;

struct Pipeline {
    VkPipeline pipeline = VK_NULL_HANDLE;
    VkPipelineLayout layout = VK_NULL_HANDLE;
    std::vector<DescriptorLayout*> descriptorLayouts;  // set order
    std::vector<VkDescriptorSetLayout> setLayouts;     // set order

    // Creates the set layouts a record does not have yet, the pipeline layout and the
    // pipeline. The line width is clamped to what the device draws. True when the
    // pipeline exists.
    bool Create(const VulkanDevice& device, PipelineDesc& description, VkRenderPass renderPass,
                const std::vector<uint32_t>& dynamicStates);
    // Binds the pipeline for drawing; false, with nothing recorded, for an entry that has
    // no pipeline, whose draw the caller then skips.
    bool Bind(VkCommandBuffer commandBuffer) const;
    // Pipeline layout, then pipeline; the entry is left empty.
    void Destroy(VkDevice device);
};

// Destroys the process-wide pipeline cache when `device` is the one that made it (any other
// device's going leaves it alone); the next pipeline makes a new one.
void DestroyPipelineCache(VkDevice device);

}  // namespace tgl
