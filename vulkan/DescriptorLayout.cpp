// Descriptor layout records, their sources and the descriptor writes of their data.
#include "vulkan/DescriptorLayout.h"

#include <algorithm>
#include <cstddef>

#include "vulkan/Texture.h"
#include "vulkan/scene/GpuBlock.h"

namespace tgl {

// Builds the binding records of descriptor set layouts and the Vulkan writes that point sets at
// their data. The Add methods store a binding with its source; later, Resolve finds the data's
// address and the source's write function fills a VkWriteDescriptorSet for it. The writes point
// into the block or texture itself, so that object must stay in place until the write has been
// used. These asserts guard the cast from te3d's buffer info to Vulkan's in
// WriteGpuBlockDescriptor.
static_assert(sizeof(te3d::DescriptorBufferInfo) == sizeof(VkDescriptorBufferInfo));
static_assert(offsetof(te3d::DescriptorBufferInfo, offset) == offsetof(VkDescriptorBufferInfo, offset));
static_assert(offsetof(te3d::DescriptorBufferInfo, range) == offsetof(VkDescriptorBufferInfo, range));

namespace {

// Equal to VK_DESCRIPTOR_TYPE_MAX_ENUM, so it matches no type a layout can use.
constexpr VkDescriptorType kNoDescriptor = static_cast<VkDescriptorType>(0x7FFFFFFF);

// Works on a copy of the caller's write, so fields not set here, such as pNext, pass through
// unchanged.
VkWriteDescriptorSet StartWrite(VkWriteDescriptorSet write, VkDescriptorSet set, uint32_t binding)
{
    write.sType = VK_STRUCTURE_TYPE_WRITE_DESCRIPTOR_SET;
    write.dstSet = set;
    write.dstBinding = binding;
    write.dstArrayElement = 0;
    write.descriptorCount = 1;
    return write;
}

}  // namespace

void* DescriptorSource::Resolve(void* viewBlocks, void* device) const
{
    switch (mode) {
    case kDataAtAddress: return address;
    case kDataInView: return viewBlocks && locate ? locate(viewBlocks) : nullptr;
    case kDataViaDevice: {
        // Two steps: from the device to the object it points at now, then to that object's member.
        // Resolving again after the device switches objects gives the new data.
        void* object = device && locate ? locate(device) : nullptr;
        return object && member ? member(object) : nullptr;
    }
    default: return nullptr;
    }
}

void DescriptorLayout::AddUniformBuffer(VkShaderStageFlags stages, const DescriptorSource& source, int32_t binding)
{
    Add(VK_DESCRIPTOR_TYPE_UNIFORM_BUFFER, kBlockKindUniformBuffer, stages, source, binding);
}

void DescriptorLayout::AddStorageBuffer(VkShaderStageFlags stages, const DescriptorSource& source, int32_t binding)
{
    Add(VK_DESCRIPTOR_TYPE_STORAGE_BUFFER, kBlockKindStorageBuffer, stages, source, binding);
}

void DescriptorLayout::AddCombinedImageSampler(VkShaderStageFlags stages, const DescriptorSource& source,
                                               int32_t binding)
{
    Add(VK_DESCRIPTOR_TYPE_COMBINED_IMAGE_SAMPLER, kBlockKindImage, stages, source, binding);
}

void DescriptorLayout::Add(VkDescriptorType type, int32_t kind, VkShaderStageFlags stages,
                           const DescriptorSource& source, int32_t binding)
{
    // For sources that point at BlockKindOf<T>, this registers the kind that
    // WriteBufferDescriptor<T> reads, so bindings must be added before their writes are made.
    if (source.blockKind) *source.blockKind = kind;
    const int32_t number = binding == -1 ? nextBinding : binding;
    // An explicit number moves the counter past the larger of the two: with nextBinding 2, binding
    // 5 leaves 6 and binding 0 leaves 3.
    nextBinding = binding == -1 ? nextBinding + 1 : std::max(nextBinding, binding) + 1;
    DescriptorBinding row;
    row.binding = {static_cast<uint32_t>(number), type, 1, stages, nullptr};
    row.source = source;
    bindings.push_back(row);
}

VkDescriptorType DescriptorTypeOfKind(int32_t kind)
{
    switch (kind) {
    case kBlockKindUniformBuffer: return VK_DESCRIPTOR_TYPE_UNIFORM_BUFFER;
    case kBlockKindDynamicUniformBuffer: return VK_DESCRIPTOR_TYPE_UNIFORM_BUFFER_DYNAMIC;
    case kBlockKindStorageBuffer: return VK_DESCRIPTOR_TYPE_STORAGE_BUFFER;
    case kBlockKindImage: return VK_DESCRIPTOR_TYPE_COMBINED_IMAGE_SAMPLER;
    default: return kNoDescriptor;
    }
}

VkWriteDescriptorSet WriteGpuBlockDescriptor(int32_t kind, VkWriteDescriptorSet write, VkDescriptorSet set,
                                             uint32_t binding, void* data)
{
    auto* block = static_cast<te3d::GpuBlock*>(data);
    block->descriptorInfo = {block->buffer, 0, block->byteSize};
    write = StartWrite(write, set, binding);
    write.descriptorType = DescriptorTypeOfKind(kind);
    write.pBufferInfo = reinterpret_cast<const VkDescriptorBufferInfo*>(&block->descriptorInfo);
    return write;
}

VkWriteDescriptorSet WriteTextureDescriptor(VkWriteDescriptorSet write, VkDescriptorSet set, uint32_t binding,
                                            void* data, uint32_t)
{
    auto* texture = static_cast<Texture*>(data);
    // The write names this layout, so the image must be in it when a shader samples the texture.
    texture->descriptorInfo = {texture->sampler, texture->view, VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL};
    write = StartWrite(write, set, binding);
    write.descriptorType = VK_DESCRIPTOR_TYPE_COMBINED_IMAGE_SAMPLER;
    write.pImageInfo = &texture->descriptorInfo;
    return write;
}

VkWriteDescriptorSet WriteTextureArrayDescriptor(VkWriteDescriptorSet write, VkDescriptorSet set, uint32_t binding,
                                                 void* data, uint32_t element)
{
    auto* pool = static_cast<TexturePool*>(data);
    // The index is checked against the vector as well as usedCount; a slot without an image falls
    // through to the dropped write.
    if (element < pool->usedCount && element < pool->slots.size() && pool->slots[element].texture.image)
        return WriteTextureDescriptor(write, set, binding, &pool->slots[element].texture, element);
    VkWriteDescriptorSet none{};
    // 0 is VK_DESCRIPTOR_TYPE_SAMPLER, a type none of the Add methods makes, so it can mark a
    // write to drop.
    none.descriptorType = static_cast<VkDescriptorType>(0);
    return none;
}

}  // namespace tgl
