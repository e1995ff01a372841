// Sizing a view's descriptor pool.
#include "vulkan/DescriptorPoolPlan.h"

#include <algorithm>

#include "vulkan/DescriptorLayout.h"
#include "vulkan/Pipeline.h"

namespace tgl {

// Counts the sets and descriptors a view's pool must hold for the layouts of its pipelines.
// PlanDescriptorPool walks the entries, takes a layout's set count from DescriptorSetsOfLayout and
// adds it to the totals of the layout's descriptor types. Array sizes are read from live data
// through Resolve, so a plan reflects the capacity at the time of the call.
bool HasDataLocation(const DescriptorSource& source)
{
    return source.mode == kDataAtAddress ? source.address != nullptr : source.locate != nullptr;
}

uint32_t DescriptorSetsOfLayout(const DescriptorLayout& layout, void* viewBlocks, void* device)
{
    if (layout.bindings.size() != 1 || !layout.bindings[0].source.count) return 1;
    const DescriptorSource& source = layout.bindings[0].source;
    void* data = source.Resolve(viewBlocks, device);
    if (!data) return 0;
    const uint32_t* count = source.count(data);
    // The array's capacity is stored right after its element count.
    return count ? count[1] : 0;
}

DescriptorPoolPlan PlanDescriptorPool(const std::vector<const Pipeline*>& entries, void* viewBlocks, void* device)
{
    constexpr VkDescriptorType kOrder[] = {VK_DESCRIPTOR_TYPE_UNIFORM_BUFFER, VK_DESCRIPTOR_TYPE_UNIFORM_BUFFER_DYNAMIC,
                                           VK_DESCRIPTOR_TYPE_COMBINED_IMAGE_SAMPLER,
                                           VK_DESCRIPTOR_TYPE_STORAGE_BUFFER};
    uint32_t counts[4] = {0, 0, 0, 0};
    DescriptorPoolPlan plan;
    std::vector<const DescriptorLayout*> seen;
    for (const Pipeline* entry : entries) {
        if (!entry) continue;
        for (const DescriptorLayout* layout : entry->descriptorLayouts) {
            if (!layout || std::find(seen.begin(), seen.end(), layout) != seen.end()) continue;
            seen.push_back(layout);
            const uint32_t sets = DescriptorSetsOfLayout(*layout, viewBlocks, device);
            plan.maxSets += sets;
            for (const DescriptorBinding& binding : layout->bindings) {
                const auto slot = std::find(std::begin(kOrder), std::end(kOrder), binding.binding.descriptorType);
                // A set holds one descriptor per binding: two uniform bindings in a single set add
                // 2, an image array of capacity 64 adds 64.
                if (slot != std::end(kOrder)) counts[slot - std::begin(kOrder)] += sets;
            }
        }
    }
    // Vulkan requires the descriptorCount of a pool size to be above zero, so unused types are
    // left out.
    for (int i = 0; i < 4; ++i)
        if (counts[i] != 0) plan.sizes.push_back({kOrder[i], counts[i]});
    return plan;
}

}  // namespace tgl
