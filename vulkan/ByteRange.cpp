// Copies of constant byte ranges.
#include "vulkan/ByteRange.h"

#include <cstring>

namespace tgl {

// Wraps a pair of pointers without owning the bytes, which must outlive the view; the copies are
// independent of it.
ByteRange::ByteRange(const void* first, const void* last)
    : begin(static_cast<const uint8_t*>(first)), end(static_cast<const uint8_t*>(last))
{
}

std::vector<uint8_t> ByteRange::ToBytes() const { return {begin, end}; }

std::vector<uint32_t> ByteRange::ToWords() const
{
    // 10 bytes give 2 words; the last 2 bytes are dropped.
    std::vector<uint32_t> words(static_cast<size_t>(end - begin) / 4);
    if (!words.empty()) std::memcpy(words.data(), begin, words.size() * 4);
    return words;
}

}  // namespace tgl
