// GPU blocks: creation by kind, release, mapping, the material block's room, and uploads,
// all through the calls the device layer installed.
#include "vulkan/scene/GpuBlock.h"

#include <algorithm>
#include <cstring>

#include "vulkan/scene/BlockKind.h"
#include "vulkan/scene/BufferCalls.h"
#include "vulkan/scene/SceneDeviceCalls.h"

namespace te3d {

namespace {

// Manages the life of one GPU buffer: its kind picks the usage flags, its element size and count
// give the byte size, and the installed calls do the device work. Index data is written through a
// short mapping of a host-visible buffer, vertex data through the uploader. Blocks mapped for
// longer are listed in the shared context until they are unmapped. Material writes that find no
// room set a change flag there instead of growing the block.
constexpr VkBufferUsageFlags kVertexUsage = 0x80;
constexpr VkBufferUsageFlags kIndexUsage = 0x40;
constexpr VkBufferUsageFlags kUniformUsage = 0x10;
constexpr VkBufferUsageFlags kStorageUsage = 0x20;

}  // namespace

VkBufferUsageFlags BufferUsageOfKind(int32_t kind)
{
    switch (kind) {
    case tgl::kBlockKindVertexBuffer: return kVertexUsage;
    case tgl::kBlockKindIndexBuffer: return kIndexUsage;
    case tgl::kBlockKindUniformBuffer:
    case tgl::kBlockKindDynamicUniformBuffer: return kUniformUsage;
    case tgl::kBlockKindStorageBuffer: return kStorageUsage;
    default: return 0;
    }
}

bool GpuBlock::Create(tgl::VulkanDevice& device, int32_t kind, uint32_t count)
{
    // Creating over a live buffer would lose it and its memory.
    Release(device);
    // Widened before multiplying: 1073741824 elements of 4 bytes make 4294967296, which 32 bits
    // would wrap to 0 and pass as an empty block. Here the size check below refuses it.
    const uint64_t bytes = uint64_t{count} * elementSize;
    if (bytes == 0) return true;
    const VkBufferUsageFlags usage = BufferUsageOfKind(kind);
    if (usage == 0 || bytes > UINT32_MAX) return false;
    byteSize = static_cast<uint32_t>(bytes);
    if (tgl::CreateBuffer(device, buffer, allocation, byteSize, usage, tgl::MEMORY_USAGE_CPU_TO_GPU)) return true;
    // A size without a buffer would be bound and written as if it were there.
    buffer = nullptr;
    allocation = nullptr;
    byteSize = 0;
    return false;
}

void GpuBlock::Release(tgl::VulkanDevice& device)
{
    if (!buffer) return;
    // Must come before the handles are cleared, because unmapping needs the allocation.
    Unmap();
    if (tgl::InstalledSceneDeviceCalls().destroyBuffer)
        tgl::InstalledSceneDeviceCalls().destroyBuffer(device, buffer, allocation);
    buffer = nullptr;
    allocation = nullptr;
    byteSize = 0;
    usedCount = 0;
}

void GpuBlock::Release()
{
    if (context && context->gpuDevice) Release(*context->gpuDevice);
}

bool GpuBlock::ReserveMaterialEntries(uint32_t count)
{
    if (!context) return false;
    // Five entries need 560 bytes, so a block of 448, room for four, fails and raises the flag.
    if (uint64_t{byteSize} < uint64_t{count} * kMaterialEntrySize || !buffer) {
        context->changeFlags |= kChangeEntryWritten;
        return false;
    }
    EnsureMapped();
    if (!mapped) {
        context->changeFlags |= kChangeEntryWritten;
        return false;
    }
    return true;
}

void GpuBlock::EnsureMapped()
{
    if (mapped || !context || !context->gpuDevice || !allocation) return;
    if (!tgl::MapMemory(*context->gpuDevice, allocation, &mapped)) {
        mapped = nullptr;
        return;
    }
    // Listed only after a successful map; the early return for a mapped block keeps it from being
    // listed twice.
    context->mappedBlocks.push_back(this);
}

void* GpuBlock::MappedData()
{
    EnsureMapped();
    return mapped;
}

void GpuBlock::Unmap()
{
    if (!mapped) return;
    if (context && context->gpuDevice) tgl::UnmapMemory(*context->gpuDevice, allocation);
    if (context) std::erase(context->mappedBlocks, this);
    mapped = nullptr;
}

void GpuBlock::UploadIndices(GpuContext& owner, std::span<const uint32_t> indices)
{
    // The old context's device has to free the buffer before the context is overwritten. With the
    // same owner, Create does the release.
    if (context && context != &owner) Release();
    context = &owner;
    // Create computes the byte size from this, so it is set first.
    elementSize = sizeof(uint32_t);
    if (owner.gpuDevice) Create(*owner.gpuDevice, tgl::kBlockKindIndexBuffer, static_cast<uint32_t>(indices.size()));
    usedCount = buffer ? static_cast<uint32_t>(indices.size()) : 0;
    if (!buffer) return;
    EnsureMapped();
    if (mapped) {
        std::memcpy(mapped, indices.data(), indices.size_bytes());
    } else {
        usedCount = 0;  // nothing written, nothing to draw
    }
    Unmap();
}

void GpuBlock::UploadVertices(GpuContext& owner, const void* vertices, uint32_t count, int32_t kind)
{
    if (context && context != &owner) Release();
    context = &owner;
    // Released before the input is checked, so with a device, empty or refused input leaves the
    // block without a buffer.
    if (owner.gpuDevice) Release(*owner.gpuDevice);
    const uint64_t bytes = uint64_t{count} * elementSize;
    if (bytes == 0 || bytes > UINT32_MAX || !vertices || !owner.gpuDevice || !owner.gpuUploader) return;
    const VkBufferUsageFlags usage = BufferUsageOfKind(kind);
    if (usage == 0) return;
    if (!tgl::CreateBufferWithData(*owner.gpuDevice, *owner.gpuUploader, buffer, allocation, vertices, bytes, usage)) {
        // Release takes a non-null buffer as live, so a failed call must leave no handle behind.
        buffer = nullptr;
        allocation = nullptr;
        return;
    }
    byteSize = static_cast<uint32_t>(bytes);
    usedCount = count;
}

}  // namespace te3d
