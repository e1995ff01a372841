// tgl::ByteRange: a view over constant bytes (shader code, a stored list of 32-bit values)
// that copies them out as bytes or as whole 32-bit words.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tgl {

struct ByteRange {
    ByteRange(const void* begin, const void* end);
    template <typename T, size_t N>
    explicit ByteRange(const T (&items)[N]) : ByteRange(items, items + N)
    {
    }

    std::vector<uint8_t> ToBytes() const;
    // The length rounded down to whole words; empty below 4 bytes.
    std::vector<uint32_t> ToWords() const;

    const uint8_t* begin;
    const uint8_t* end;
};

}  // namespace tgl
