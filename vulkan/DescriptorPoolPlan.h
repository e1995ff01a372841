// The size of a view's descriptor pool over the entries of a pipeline table: every layout
// counts once, an array layout with the capacity of its array.
#pragma once

#include <cstdint>
#include <vector>

#include <vulkan/vulkan_core.h>

namespace tgl {

struct DescriptorLayout;
struct DescriptorSource;
struct Pipeline;

struct DescriptorPoolPlan {
    uint32_t maxSets = 0;
    std::vector<VkDescriptorPoolSize> sizes;  // uniform, dynamic uniform, image, storage; no zero counts
};

// The sets one layout needs: 1, or for a layout whose one binding reads an array, the
// array's capacity (0 while its data cannot be resolved).
uint32_t DescriptorSetsOfLayout(const DescriptorLayout& layout, void* viewBlocks, void* device);

DescriptorPoolPlan PlanDescriptorPool(const std::vector<const Pipeline*>& entries, void* viewBlocks, void* device);

// Whether the source says where its data is (the data offset of the stored record).
bool HasDataLocation(const DescriptorSource& source);

}  // namespace tgl
