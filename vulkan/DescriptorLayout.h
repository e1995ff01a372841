// tgl::DescriptorLayout: one descriptor set layout as the device describes it, its bindings
// each with the source that says where a view finds the binding's data and how a
// descriptor write for it is made. The Vulkan set layout is made by the first pipeline
// that uses the record.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <vulkan/vulkan_core.h>

#include "vulkan/scene/BlockKind.h"

namespace tgl {

// Fills a descriptor write for the data of one binding (one element of an array binding).
// A write whose descriptor type is 0 carries nothing and is dropped by the caller.
using DescriptorWriteFunction = VkWriteDescriptorSet (*)(VkWriteDescriptorSet write, VkDescriptorSet set,
                                                         uint32_t binding, void* data, uint32_t element);
// From an owner to the object or member a source reads; null when there is none.
using DataLocator = void* (*)(void* owner);
// From an array's data to its element count; the array's capacity follows the count.
using CountFunction = uint32_t* (*)(void* data);

enum DescriptorDataMode : int32_t {
    kDataAtAddress = 0,  // the source's address is the data
    kDataInView = 1,     // the view's uniform blocks hold the data
    kDataViaDevice = 2,  // the device points at an object that holds the data; none while it points nowhere
};

struct DescriptorSource {
    uint32_t dataSize = 0;  // of one record of the data type; 0 for images
    std::string typeName;   // the qualified name of the data type; empty for images
    int32_t* blockKind = nullptr;
    DescriptorWriteFunction write = nullptr;
    void* address = nullptr;       // the data in mode kDataAtAddress
    DataLocator locate = nullptr;  // kDataInView: the view's member; kDataViaDevice: the object the device points at
    DataLocator member = nullptr;  // kDataViaDevice: the object's member
    int32_t mode = kDataAtAddress;
    CountFunction count = nullptr;  // an array: one descriptor set per element

    // The data address for a view's uniform blocks and the device; null when there is none.
    void* Resolve(void* viewBlocks, void* device) const;
};

struct DescriptorBinding {
    VkDescriptorSetLayoutBinding binding{};
    DescriptorSource source;
};

struct DescriptorLayout {
    int32_t nextBinding = 0;
    VkDescriptorSetLayout setLayout = VK_NULL_HANDLE;  // made by the first pipeline that uses the record
    std::vector<DescriptorBinding> bindings;

    // Each sets the source's block kind (uniform buffer, storage buffer, image) and adds one
    // binding of count 1; binding -1 takes the next free number.
    void AddUniformBuffer(VkShaderStageFlags stages, const DescriptorSource& source, int32_t binding = -1);
    void AddStorageBuffer(VkShaderStageFlags stages, const DescriptorSource& source, int32_t binding = -1);
    void AddCombinedImageSampler(VkShaderStageFlags stages, const DescriptorSource& source, int32_t binding = -1);

private:
    void Add(VkDescriptorType type, int32_t kind, VkShaderStageFlags stages, const DescriptorSource& source,
             int32_t binding);
};

// The descriptor type a block kind writes: uniform, dynamic uniform, storage buffer or
// image; any other kind 0x7FFFFFFF.
VkDescriptorType DescriptorTypeOfKind(int32_t kind);

// The write of a GPU block of the data type, covering the whole block.
VkWriteDescriptorSet WriteGpuBlockDescriptor(int32_t kind, VkWriteDescriptorSet write, VkDescriptorSet set,
                                             uint32_t binding, void* block);
template <typename T>
VkWriteDescriptorSet WriteBufferDescriptor(VkWriteDescriptorSet write, VkDescriptorSet set, uint32_t binding,
                                           void* block, uint32_t)
{
    return WriteGpuBlockDescriptor(BlockKindOf<T>(), write, set, binding, block);
}
// The write of a texture, sampled in SHADER_READ_ONLY_OPTIMAL.
VkWriteDescriptorSet WriteTextureDescriptor(VkWriteDescriptorSet write, VkDescriptorSet set, uint32_t binding,
                                            void* texture, uint32_t element);
// The write of one slot of a texture pool; type 0 beyond the used slots or for a slot
// without image.
VkWriteDescriptorSet WriteTextureArrayDescriptor(VkWriteDescriptorSet write, VkDescriptorSet set, uint32_t binding,
                                                 void* pool, uint32_t element);

}  // namespace tgl
