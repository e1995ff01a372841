// A view's descriptor pool and the descriptor sets it allocates and writes from the
// sources of the device's descriptor layouts.
#include <vector>

#include "vulkan/DescriptorPoolPlan.h"
#include "vulkan/TVView.h"
#include "vulkan/TVulkan.h"
#include "vulkan/VulkanCalls.h"

namespace tgl {

namespace {

// The first replacement that names the same data type as the source and says where its data is.
const DescriptorSource* FindReplacement(const DescriptorSource& source,
                                        const std::vector<DescriptorSource>& replacements)
{
    // Size and type name must both match, and with duplicates the earlier entry wins. The result
    // points into the caller's list, so it is valid only until that list is cleared or changed.
    for (const DescriptorSource& candidate : replacements)
        if (HasDataLocation(candidate) && candidate.dataSize == source.dataSize &&
            candidate.typeName == source.typeName)
            return &candidate;
    return nullptr;
}

// A write that Vulkan can take: a known descriptor type pointing at an existing buffer or
// image view. Anything else would be invalid usage, so it is dropped and the set keeps
// what it holds.
bool IsUsableWrite(const VkWriteDescriptorSet& write)
{
    switch (write.descriptorType) {
    case VK_DESCRIPTOR_TYPE_UNIFORM_BUFFER:
    case VK_DESCRIPTOR_TYPE_UNIFORM_BUFFER_DYNAMIC:
    case VK_DESCRIPTOR_TYPE_STORAGE_BUFFER: return write.pBufferInfo && write.pBufferInfo->buffer;
    case VK_DESCRIPTOR_TYPE_COMBINED_IMAGE_SAMPLER:
        return write.pImageInfo && write.pImageInfo->imageView && write.pImageInfo->sampler;
    default: return false;
    }
}

VkWriteDescriptorSet WriteFrom(const DescriptorSource& source, void* data, VkDescriptorSet set, uint32_t binding,
                               uint32_t element)
{
    // An empty write has descriptor type 0, which callers take as "nothing produced" and which
    // IsUsableWrite rejects.
    if (!data || !source.write) return VkWriteDescriptorSet{};
    return source.write(VkWriteDescriptorSet{}, set, binding, data, element);
}

}  // namespace

// Sizes the pool from the pipelines in `entries`, so it must run before sets are allocated. The
// handle of an earlier pool is overwritten; call DestroyDescriptorPool first.
void TVView::CreateDescriptorPool(const std::vector<const Pipeline*>& entries)
{
    if (!device || !device->device.logicalDevice) return;
    const DescriptorPoolPlan plan = PlanDescriptorPool(entries, uniformBlocks, device);
    // A pool without sets is invalid usage; the view then has no pool and allocates nothing.
    if (plan.maxSets == 0 || plan.sizes.empty()) return;
    VkDescriptorPoolCreateInfo info{};
    info.sType = VK_STRUCTURE_TYPE_DESCRIPTOR_POOL_CREATE_INFO;
    info.maxSets = plan.maxSets;
    info.poolSizeCount = static_cast<uint32_t>(plan.sizes.size());
    info.pPoolSizes = plan.sizes.data();
    Vk().vkCreateDescriptorPool(device->device.logicalDevice, &info, nullptr, &descriptorPool);
}

// Allocates one set and writes all its bindings in a single update. A replacement from the caller
// goes before the layout's own source. `sets` always ends up with one element, null when there is
// no device, pool or layout or when the allocation fails.
void TVView::AllocateDescriptorSet(const DescriptorLayout& layout, std::vector<VkDescriptorSet>& sets,
                                   std::vector<DescriptorSource>& replacements)
{
    sets.assign(1, VK_NULL_HANDLE);
    const VkDevice vkDevice = device ? device->device.logicalDevice : VK_NULL_HANDLE;
    if (vkDevice && descriptorPool && layout.setLayout) {
        VkDescriptorSetAllocateInfo info{};
        info.sType = VK_STRUCTURE_TYPE_DESCRIPTOR_SET_ALLOCATE_INFO;
        info.descriptorPool = descriptorPool;
        info.descriptorSetCount = 1;
        info.pSetLayouts = &layout.setLayout;
        if (Vk().vkAllocateDescriptorSets(vkDevice, &info, sets.data()) != VK_SUCCESS) sets[0] = VK_NULL_HANDLE;
    }
    if (sets[0]) {
        std::vector<VkWriteDescriptorSet> writes;
        for (const DescriptorBinding& row : layout.bindings) {
            const uint32_t number = row.binding.binding;
            VkWriteDescriptorSet write{};
            // Element 0 is used because a single set shows the first element of its data.
            if (const DescriptorSource* replacement = FindReplacement(row.source, replacements))
                write = WriteFrom(*replacement, replacement->Resolve(uniformBlocks, device), sets[0], number, 0);
            // Type 0 means that no replacement matched or that its data could not be resolved; the
            // layout's own source is then tried. A replacement that did produce a write is not
            // retried, even if that write is dropped below.
            if (write.descriptorType == 0)
                write = WriteFrom(row.source, row.source.Resolve(uniformBlocks, device), sets[0], number, 0);
            if (IsUsableWrite(write)) writes.push_back(write);
        }
        if (!writes.empty())
            Vk().vkUpdateDescriptorSets(vkDevice, static_cast<uint32_t>(writes.size()), writes.data(), 0, nullptr);
    }
    // Replacements serve one allocation only. They are cleared on failure as well, so they cannot
    // reach the next layout.
    replacements.clear();
}

// Allocates one set per element of the data behind the layout's first binding; other bindings are
// not written. Unlike the single-set method, the layout's own source comes first and a replacement
// is used only when it has no data location. With no elements, device, pool or layout, `setLists`
// stays as it was.
void TVView::AllocateDescriptorSetArray(const DescriptorLayout& layout,
                                        std::vector<std::vector<VkDescriptorSet>>& setLists,
                                        std::vector<DescriptorSource>& replacements)
{
    const DescriptorSource* source = nullptr;
    if (!layout.bindings.empty()) {
        const DescriptorSource& own = layout.bindings[0].source;
        source = HasDataLocation(own) ? &own : FindReplacement(own, replacements);
    }
    void* data = source ? source->Resolve(uniformBlocks, device) : nullptr;
    // The count is read through the resolved data, so it is the number of elements at this moment;
    // later growth needs a new allocation.
    const uint32_t* countAddress = data && source->count ? source->count(data) : nullptr;
    const uint32_t count = countAddress ? *countAddress : 0;
    const VkDevice vkDevice = device ? device->device.logicalDevice : VK_NULL_HANDLE;
    if (count != 0 && vkDevice && descriptorPool && layout.setLayout) {
        // Earlier lists are discarded, leaving one list with a null set per element.
        setLists.assign(1, std::vector<VkDescriptorSet>(count, VK_NULL_HANDLE));
        std::vector<VkDescriptorSet>& sets = setLists[0];
        // Vulkan expects one layout handle per requested set, so the same handle is repeated
        // `count` times.
        const std::vector<VkDescriptorSetLayout> layouts(count, layout.setLayout);
        VkDescriptorSetAllocateInfo info{};
        info.sType = VK_STRUCTURE_TYPE_DESCRIPTOR_SET_ALLOCATE_INFO;
        info.descriptorPool = descriptorPool;
        info.descriptorSetCount = count;
        info.pSetLayouts = layouts.data();
        // A failed allocation (more elements than the pool reserved) leaves the sets null,
        // and nothing is written into them.
        if (Vk().vkAllocateDescriptorSets(vkDevice, &info, sets.data()) != VK_SUCCESS) {
            sets.assign(count, VK_NULL_HANDLE);
        } else {
            const uint32_t number = layout.bindings[0].binding.binding;
            std::vector<VkWriteDescriptorSet> writes;
            writes.reserve(count);
            for (uint32_t i = 0; i < count; ++i) {
                // Set i points at element i through the same binding number: with three elements,
                // sets 0, 1 and 2 differ only in the element they show.
                const VkWriteDescriptorSet write =
                    WriteFrom(*source, source->Resolve(uniformBlocks, device), sets[i], number, i);
                if (IsUsableWrite(write)) writes.push_back(write);
            }
            if (!writes.empty())
                Vk().vkUpdateDescriptorSets(vkDevice, static_cast<uint32_t>(writes.size()), writes.data(), 0, nullptr);
        }
    }
    // Must stay after the loop, because `source` may point into this list.
    replacements.clear();
}

void TVView::DestroyDescriptorPool()
{
    if (!device || !device->device.logicalDevice) return;
    // Destroying the pool also frees every set allocated from it, so set handles kept elsewhere
    // must no longer be used. The GPU must have finished with them.
    if (descriptorPool) Vk().vkDestroyDescriptorPool(device->device.logicalDevice, descriptorPool, nullptr);
    // The null handle makes later allocations yield null sets and a repeated call skip the
    // destruction.
    descriptorPool = VK_NULL_HANDLE;
    ReleaseBuffers(device->device);
}

}  // namespace tgl
