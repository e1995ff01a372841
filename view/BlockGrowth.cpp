// Growing a block: the contents copied out, the buffer made again, the contents copied back.
#include "view/BlockGrowth.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace tegl {

// The mapped contents are saved in a local vector before the old buffer is released, then written
// into the new one, so both buffers never exist together.
bool GrowBlock(te3d::GpuBlock& block, uint32_t n, bool keep, int32_t kind)
{
    if (!block.context || !block.context->gpuDevice || block.elementSize == 0) return false;
    // Compared in 64 bits: 2^30 elements of 8 bytes would wrap to 0 in 32 bits and pass as already
    // held.
    if (uint64_t{block.byteSize} >= uint64_t{n} * block.elementSize) return false;
    std::vector<uint8_t> kept;
    uint32_t keptCount = 0;
    if (keep && block.buffer) {
        block.EnsureMapped();
        if (block.mapped) {
            // A usedCount beyond the buffer's capacity is cut to it, which keeps the copy inside
            // the mapping.
            keptCount = std::min(block.usedCount, block.byteSize / block.elementSize);
            kept.assign(static_cast<const uint8_t*>(block.mapped),
                        static_cast<const uint8_t*>(block.mapped) + size_t{keptCount} * block.elementSize);
        }
    }
    block.Release();
    if (!block.Create(*block.context->gpuDevice, kind, n)) return false;
    if (keep && keptCount != 0) {
        block.EnsureMapped();
        if (block.mapped) std::memcpy(block.mapped, kept.data(), kept.size());
        block.usedCount = keptCount;
    }
    return true;
}

}  // namespace tegl
