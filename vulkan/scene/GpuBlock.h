// te3d::GpuBlock: one GPU buffer of the device layer with its element layout, and the
// device's GPU context through which a block reaches the device, the list of blocks
// mapped during a frame and the rebuild flags.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "vulkan/scene/VulkanHandles.h"

namespace tgl {
class VulkanDevice;
struct OneShotCommands;
}  // namespace tgl

namespace te3d {

class GpuBlock;

// Bits of the context's change flags.
inline constexpr uint32_t kChangeSlotsReallocated = 1;  // the active scene or a slot array changed
inline constexpr uint32_t kChangeEntryWritten = 2;      // a slot was written or a block must grow

// A run of members of the device wrapper.
struct GpuContext {
    tgl::VulkanDevice* gpuDevice = nullptr;
    tgl::OneShotCommands* gpuUploader = nullptr;
    std::vector<GpuBlock*> mappedBlocks;  // unmapped and emptied by the view
    uint32_t changeFlags = 0;             // not 0: every view drops its descriptor sets before drawing
};

// The descriptor write's view of a block, laid out as VkDescriptorBufferInfo.
struct DescriptorBufferInfo {
    VkBuffer buffer = nullptr;
    uint64_t offset = 0;
    uint64_t range = 0;
};

// The buffer usage of a block kind (tgl::BlockKind); 0 for a kind no block accepts.
VkBufferUsageFlags BufferUsageOfKind(int32_t kind);

class GpuBlock {
public:
    static constexpr uint32_t kMaterialEntrySize = 112;

    // A host-visible buffer of count elements. A block that holds a buffer gives it back
    // first. A zero size succeeds without a buffer; a kind without usage and a failed
    // allocation fail and leave the block empty, size 0.
    bool Create(tgl::VulkanDevice& device, int32_t kind, uint32_t count);
    // Unmaps, waits for the device and frees the buffer; size and count become 0.
    void Release(tgl::VulkanDevice& device);
    // Releases through the block's context; nothing for a block never filled.
    void Release();
    // Room for count material entries, mapped and listed with the context. A block too
    // small (or without a buffer, or unmappable) asks the views to grow it and fails.
    bool ReserveMaterialEntries(uint32_t count);
    // Maps the allocation once and lists the block with its context, which unmaps it.
    void EnsureMapped();
    // The host pointer draw code writes through, mapping the block first; null when it
    // cannot be mapped.
    void* MappedData();
    // A host-visible index buffer of the list's length, written through a mapping that is
    // closed again. An existing buffer is replaced.
    void UploadIndices(GpuContext& owner, std::span<const uint32_t> indices);
    // A device-local buffer of count vertices of elementSize bytes, through one staging copy.
    void UploadVertices(GpuContext& owner, const void* vertices, uint32_t count, int32_t kind);
    // Closes the mapping EnsureMapped opened and takes the block off its context's list.
    void Unmap();

    VkBuffer buffer = nullptr;
    VmaAllocation allocation = nullptr;
    uint32_t byteSize = 0;
    uint32_t usedCount = 0;
    uint32_t elementSize = 0;
    void* mapped = nullptr;
    GpuContext* context = nullptr;        // null until the block is first filled
    DescriptorBufferInfo descriptorInfo;  // what the last descriptor write of the block points at
};

}  // namespace te3d
