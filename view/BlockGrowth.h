// Growing a GPU block of the view to a new element count, with or without its contents.
#pragma once

#include <cstdint>

#include "vulkan/scene/GpuBlock.h"

namespace tegl {

// False, with nothing changed, when the block already holds n elements; false too when
// the new buffer cannot be made, the block then empty and its contents lost. Kept
// contents come back with the count of the elements copied.
bool GrowBlock(te3d::GpuBlock& block, uint32_t n, bool keep, int32_t kind);

// What a block that overflowed grows to: 1.5 times the demand, rounded.
constexpr uint32_t GrownCount(uint32_t demand) { return static_cast<uint32_t>(demand * 1.5 + 0.5); }

}  // namespace tegl
