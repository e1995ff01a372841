// Fuzz target of the compressed-block reader: any bytes expand or are refused without
// reading out of bounds, and never grow past what the stream can produce.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "foundation/CompressedBlock.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::uint8_t> out;
    tutil::BlockStatus status = tutil::BlockStatus::Ok;
    const bool ok = tutil::LzmaDecompress(std::span<const std::uint8_t>(data, size), out, &status);
    if (ok != (status == tutil::BlockStatus::Ok)) std::abort();
    if (size >= 13 && out.size() > tutil::LzmaExpansionBound(size - 13)) std::abort();
    return 0;
}
