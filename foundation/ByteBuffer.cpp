// tutil::ByteBuffer. Values are copied byte for byte in the host's order,
// which is little-endian on every platform the add-on runs on.
#include "foundation/ByteBuffer.h"

#include <bit>
#include <cstring>

#include "foundation/Assert.h"

// Moves integers, 16-byte values, raw bytes and texts between variables and byte areas. The Write
// methods go through Append, which grows the vector; the Put methods store at an address with no
// bound to check; the Read methods compare the request with the end before copying. Results count
// bytes, so a caller can advance its position by them. Values are copied raw, so the stored order
// is little-endian only because of this assertion.
static_assert(std::endian::native == std::endian::little, "the binary formats are little-endian");

namespace tutil {

namespace {

size_t Append(std::vector<uint8_t>& out, const void* bytes, size_t count)
{
    // Leaving before the null check lets an empty range come with a null pointer.
    if (count == 0) return 0;
    TSL_ASSERT(bytes != nullptr, "bytes to append given as a null pointer");
    const size_t old = out.size();
    // Growing may move the storage, so the target address is taken afterwards and `bytes` must not
    // point into `out`.
    out.resize(old + count);
    std::memcpy(out.data() + old, bytes, count);
    return count;
}

// True when [pos, pos + count) lies inside [pos, end).
bool Fits(const uint8_t* pos, const uint8_t* end, size_t count)
{
    // Comparing the distance avoids forming pos + count, which could overflow; pos <= end must
    // hold first, or the cast would turn a negative distance into a huge one.
    return pos != nullptr && end != nullptr && pos <= end && static_cast<size_t>(end - pos) >= count;
}

// memcpy lets `at` have any alignment. The caller must have sizeof(T) bytes there.
template <typename T>
size_t PutValue(uint8_t* at, T value)
{
    TSL_ASSERT(at != nullptr, "a value stored into a null area");
    std::memcpy(at, &value, sizeof(T));
    return sizeof(T);
}

template <typename T>
size_t ReadValue(const uint8_t* pos, const uint8_t* end, T& value)
{
    // A stored zero also gives value 0, so only the returned count tells a failed read apart.
    if (!Fits(pos, end, sizeof(T))) {
        value = 0;
        return 0;
    }
    std::memcpy(&value, pos, sizeof(T));
    return sizeof(T);
}

}  // namespace

size_t ByteBuffer::WriteU8(std::vector<uint8_t>& out, uint8_t value) { return Append(out, &value, 1); }
size_t ByteBuffer::WriteU16(std::vector<uint8_t>& out, uint16_t value) { return Append(out, &value, 2); }
size_t ByteBuffer::WriteU32(std::vector<uint8_t>& out, uint32_t value) { return Append(out, &value, 4); }
size_t ByteBuffer::WriteU64(std::vector<uint8_t>& out, uint64_t value) { return Append(out, &value, 8); }
size_t ByteBuffer::Write128(std::vector<uint8_t>& out, const void* value16) { return Append(out, value16, 16); }

size_t ByteBuffer::WriteU32Array(std::vector<uint8_t>& out, const uint32_t* values, size_t count)
{
    return Append(out, values, count * 4);
}

size_t ByteBuffer::WriteBytes(std::vector<uint8_t>& out, const void* bytes, size_t count)
{
    return Append(out, bytes, count);
}

// "ab" appends 3 bytes: a, b, 0. A NUL inside the text is written too, but ReadString would stop
// there.
size_t ByteBuffer::WriteString(std::vector<uint8_t>& out, const std::string& text)
{
    Append(out, text.data(), text.size());
    out.push_back(0);
    return text.size() + 1;
}

size_t ByteBuffer::PutU16(uint8_t* at, uint16_t value) { return PutValue(at, value); }
size_t ByteBuffer::PutU32(uint8_t* at, uint32_t value) { return PutValue(at, value); }
size_t ByteBuffer::PutU64(uint8_t* at, uint64_t value) { return PutValue(at, value); }

size_t ByteBuffer::PutString(uint8_t* at, const std::string& text)
{
    TSL_ASSERT(at != nullptr, "a text stored into a null area");
    if (!text.empty()) std::memcpy(at, text.data(), text.size());
    // The terminator needs room as well: the area must hold text.size() + 1 bytes.
    at[text.size()] = 0;
    return text.size() + 1;
}

size_t ByteBuffer::ReadU8(const uint8_t* pos, const uint8_t* end, uint8_t& value) { return ReadValue(pos, end, value); }
size_t ByteBuffer::ReadU16(const uint8_t* pos, const uint8_t* end, uint16_t& value)
{
    return ReadValue(pos, end, value);
}
size_t ByteBuffer::ReadU32(const uint8_t* pos, const uint8_t* end, uint32_t& value)
{
    return ReadValue(pos, end, value);
}
size_t ByteBuffer::ReadU64(const uint8_t* pos, const uint8_t* end, uint64_t& value)
{
    return ReadValue(pos, end, value);
}

size_t ByteBuffer::Read128(const uint8_t* pos, const uint8_t* end, void* value16)
{
    if (!Fits(pos, end, 16)) {
        std::memset(value16, 0, 16);
        return 0;
    }
    std::memcpy(value16, pos, 16);
    return 16;
}

size_t ByteBuffer::ReadU32Array(const uint8_t* pos, const uint8_t* end, uint32_t* values, size_t count)
{
    // count * 4 must not wrap: a stored count can be anything.
    if (count > SIZE_MAX / 4 || !Fits(pos, end, count * 4)) return 0;
    // With a count of 0, `values` may be null.
    if (count != 0) std::memcpy(values, pos, count * 4);
    return count * 4;
}

size_t ByteBuffer::ReadBytes(const uint8_t* pos, const uint8_t* end, void* bytes, size_t count)
{
    // All or nothing: a partial copy is never made.
    if (!Fits(pos, end, count)) return 0;
    if (count != 0) std::memcpy(bytes, pos, count);
    return count;
}

size_t ByteBuffer::ReadString(const uint8_t* pos, const uint8_t* end, std::string& text)
{
    // This test must come before the next one, which would answer 0 for a null `pos`.
    if (pos == nullptr) {
        text.clear();
        return 1;
    }
    if (end == nullptr || pos >= end) {
        text.clear();
        return 0;
    }
    const size_t avail = static_cast<size_t>(end - pos);
    const void* nul = std::memchr(pos, 0, avail);
    if (nul == nullptr) {
        text.assign(reinterpret_cast<const char*>(pos), avail);
        return avail;
    }
    // For the bytes a, b, 0, c the length is 2 and the result 3, which puts the next read at c.
    const size_t length = static_cast<size_t>(static_cast<const uint8_t*>(nul) - pos);
    text.assign(reinterpret_cast<const char*>(pos), length);
    return length + 1;
}

}  // namespace tutil
