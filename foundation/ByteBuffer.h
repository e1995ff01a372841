// tutil::ByteBuffer: little-endian values and NUL-terminated texts
// appended to, stored into and read from byte areas of the binary formats.
// Every operation returns the number of bytes it wrote or consumed.
//
// Reads take the end of the data as well as the read position: the data often comes
// from outside (a stored scene), so no read goes past `end`. A read that does not fit
// consumes nothing: it returns 0 and sets its destination to zero / empty.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tutil {

struct ByteBuffer {
    // Writing: append to `out`.
    static size_t WriteU8(std::vector<uint8_t>& out, uint8_t value);
    static size_t WriteU16(std::vector<uint8_t>& out, uint16_t value);
    static size_t WriteU32(std::vector<uint8_t>& out, uint32_t value);
    static size_t WriteU64(std::vector<uint8_t>& out, uint64_t value);
    static size_t Write128(std::vector<uint8_t>& out, const void* value16);
    static size_t WriteU32Array(std::vector<uint8_t>& out, const uint32_t* values, size_t count);
    static size_t WriteBytes(std::vector<uint8_t>& out, const void* bytes, size_t count);
    static size_t WriteString(std::vector<uint8_t>& out, const std::string& text);

    // Putting: store at `at`, inside an area the caller has already reserved.
    static size_t PutU16(uint8_t* at, uint16_t value);
    static size_t PutU32(uint8_t* at, uint32_t value);
    static size_t PutU64(uint8_t* at, uint64_t value);
    static size_t PutString(uint8_t* at, const std::string& text);

    // Reading: copy from [pos, end) into the destination.
    static size_t ReadU8(const uint8_t* pos, const uint8_t* end, uint8_t& value);
    static size_t ReadU16(const uint8_t* pos, const uint8_t* end, uint16_t& value);
    static size_t ReadU32(const uint8_t* pos, const uint8_t* end, uint32_t& value);
    static size_t ReadU64(const uint8_t* pos, const uint8_t* end, uint64_t& value);
    static size_t Read128(const uint8_t* pos, const uint8_t* end, void* value16);
    // All `count` values or none: a short read leaves `values` untouched and returns 0.
    static size_t ReadU32Array(const uint8_t* pos, const uint8_t* end, uint32_t* values, size_t count);
    static size_t ReadBytes(const uint8_t* pos, const uint8_t* end, void* bytes, size_t count);
    // The bytes up to the first NUL, returning their count + 1. A text without a NUL
    // before `end` ends at `end` (returns end - pos; 0 when pos == end). A null `pos`
    // gives the empty text and returns 1, as the Part says.
    static size_t ReadString(const uint8_t* pos, const uint8_t* end, std::string& text);
};

}  // namespace tutil
