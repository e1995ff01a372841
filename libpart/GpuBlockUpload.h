// Filling the GPU blocks of a display-buffer set: index lists through a mapping of
// host-visible memory, vertex lists into device-local memory through a staging copy.
// Both go through the device layer's buffer calls; without a device they create nothing.
#pragma once

#include <cstdint>
#include <span>

#include "vulkan/scene/GpuBlock.h"

namespace te3d {

inline constexpr uint32_t kVertexSize = 20;  // the standard vertex layout
inline constexpr uint32_t kRebuildFlag = 2;  // the owner's rebuild request

// Maps the block's allocation once and lists it with the owner, which unmaps it.
void EnsureMapped(GpuBlock& block);
// A block too small for the list asks the owner for a rebuild and copies nothing.
void UploadIndices(GpuBlock& block, GpuContext& owner, std::span<const uint32_t> indices);
// `vertices` holds count 20-byte vertices; `layoutKind` is the kind the device recorded
// for the standard vertex layout, which picks the buffer usage.
void UploadVertices(GpuBlock& block, GpuContext& owner, const void* vertices, uint32_t count, uint32_t layoutKind);

}  // namespace te3d
