// Index and vertex uploads of display-buffer blocks through the device's buffer calls.
#include "libpart/GpuBlockUpload.h"

#include <cstring>

#include "vulkan/scene/BufferCalls.h"

namespace te3d {

namespace {

// Fills GPU buffers along two paths. Index lists are written through a temporary mapping that is
// listed with the owning context while it lasts, and vertex lists go through the context's
// uploader. Both record the owner and the sizes in the block before looking for a device, so these
// are set even when no buffer is created.
constexpr VkBufferUsageFlags kIndexUsage = 0x40;
constexpr VkBufferUsageFlags kVertexUsage = 0x80;
constexpr VkBufferUsageFlags kUniformUsage = 0x10;
constexpr VkBufferUsageFlags kStorageUsage = 0x20;

// A kind not listed here gives no usage bits at all.
VkBufferUsageFlags UsageOfKind(uint32_t kind)
{
    switch (kind) {
    case 1: return kVertexUsage;
    case 2: return kIndexUsage;
    case 4:
    case 5: return kUniformUsage;
    case 6: return kStorageUsage;
    default: return 0;
    }
}

}  // namespace

// Does nothing if the block is already mapped, so the owner's list does not get it twice for one
// mapping.
void EnsureMapped(GpuBlock& block)
{
    if (block.mapped != nullptr || block.context == nullptr || block.context->gpuDevice == nullptr ||
        block.allocation == nullptr)
        return;
    block.context->mappedBlocks.push_back(&block);
    tgl::MapMemory(*block.context->gpuDevice, block.allocation, &block.mapped);
}

void UploadIndices(GpuBlock& block, GpuContext& owner, std::span<const uint32_t> indices)
{
    block.context = &owner;
    const uint64_t bytes = static_cast<uint64_t>(indices.size()) * block.elementSize;
    block.usedCount = static_cast<uint32_t>(indices.size());
    block.byteSize = static_cast<uint32_t>(bytes);
    if (block.byteSize != 0 && owner.gpuDevice != nullptr)
        tgl::CreateBuffer(*owner.gpuDevice, block.buffer, block.allocation, block.byteSize, kIndexUsage,
                          tgl::MEMORY_USAGE_CPU_TO_GPU);
    EnsureMapped(block);
    // The list always has 4 bytes per index. With an element size of 2, 100 indices make a block
    // of 200 bytes for 400 bytes of data, so a rebuild is requested instead of writing past the
    // end.
    if (block.byteSize < indices.size_bytes())
        owner.changeFlags = kRebuildFlag;
    else if (block.mapped != nullptr && !indices.empty())
        std::memcpy(block.mapped, indices.data(), indices.size_bytes());
    block.usedCount = static_cast<uint32_t>(indices.size());
    // Undoes EnsureMapped completely: unmapped, off the owner's list and pointer cleared, so that
    // the next upload maps afresh.
    if (block.mapped != nullptr) {
        tgl::UnmapMemory(*owner.gpuDevice, block.allocation);
        std::erase(owner.mappedBlocks, &block);
        block.mapped = nullptr;
    }
}

void UploadVertices(GpuBlock& block, GpuContext& owner, const void* vertices, uint32_t count, uint32_t layoutKind)
{
    block.context = &owner;
    block.usedCount = count;
    block.byteSize = count * kVertexSize;
    // An empty list or a missing uploader ends here, with count and size already recorded.
    if (count == 0 || vertices == nullptr || owner.gpuDevice == nullptr || owner.gpuUploader == nullptr) return;
    tgl::CreateBufferWithData(*owner.gpuDevice, *owner.gpuUploader, block.buffer, block.allocation, vertices,
                              block.byteSize, UsageOfKind(layoutKind));
}

}  // namespace te3d
