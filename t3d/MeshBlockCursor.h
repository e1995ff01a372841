// Internal to the mesh block readers: a bounded read position over the plain block, one
// over the block as it expands, the triangle count of a polygon, and the checks that tie
// a read mesh's maps and tables together.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "foundation/ByteBuffer.h"
#include "foundation/CompressedBlock.h"

namespace t3d {

class MeshData;

// Every read either takes all its bytes or fails, and a failed cursor stays failed.
struct MeshBlockCursor {
    const uint8_t* pos;
    const uint8_t* end;
    bool ok = true;

    size_t Left() const { return static_cast<size_t>(end - pos); }
    // True when `count` records of `size` bytes can still follow.
    bool Fits(uint64_t count, size_t size)
    {
        ok = ok && count <= Left() / size;
        return ok;
    }
    template <class T>
    bool Take(size_t consumed, T& value)
    {
        if (!ok || consumed == 0) {
            ok = false;
            value = {};
            return false;
        }
        pos += consumed;
        return true;
    }
    bool U8(uint8_t& v) { return Take(tutil::ByteBuffer::ReadU8(pos, end, v), v); }
    bool U16(uint16_t& v) { return Take(tutil::ByteBuffer::ReadU16(pos, end, v), v); }
    bool U32(uint32_t& v) { return Take(tutil::ByteBuffer::ReadU32(pos, end, v), v); }
    bool U64(uint64_t& v) { return Take(tutil::ByteBuffer::ReadU64(pos, end, v), v); }
    bool Guid(void* v16)
    {
        int unused = 0;
        return Take(tutil::ByteBuffer::Read128(pos, end, v16), unused);
    }
    bool Bytes(void* to, size_t count)
    {
        if (count == 0) return ok;
        int unused = 0;
        return Take(tutil::ByteBuffer::ReadBytes(pos, end, to, count), unused);
    }
    bool U32Array(uint32_t* to, size_t count)
    {
        if (count == 0) return ok;
        int unused = 0;
        return Take(tutil::ByteBuffer::ReadU32Array(pos, end, to, count), unused);
    }
    bool Skip(size_t count)
    {
        ok = ok && count <= Left();
        if (ok) pos += count;
        return ok;
    }
    // Tables are read in steps of this many records: here all at once, the bytes being there.
    size_t Step(uint64_t remaining, size_t) const { return static_cast<size_t>(remaining); }
    // The next `count` bytes, valid until the next read; null when they are not there.
    const uint8_t* Take(size_t count)
    {
        if (!Skip(count)) return nullptr;
        return pos - count;
    }
    // Gives back the last `count` bytes of the last Take.
    void Unread(size_t count) { pos -= count; }
};

// The same reads over a block as it expands: tables come in steps of at most 64 KiB, so
// memory follows the bytes the stream really holds, never the counts it claims.
class MeshBlockStreamCursor {
public:
    explicit MeshBlockStreamCursor(tutil::LzmaBlockReader& reader) : reader_(reader) {}

    bool ok = true;

    size_t Left() const
    {
        return buffer_.size() - next_ + static_cast<size_t>(std::min<uint64_t>(reader_.Left(), SIZE_MAX / 2));
    }
    bool Fits(uint64_t count, size_t size)
    {
        ok = ok && count <= Left() / size;
        return ok;
    }
    size_t Step(uint64_t remaining, size_t recordBytes) const
    {
        return static_cast<size_t>(std::min<uint64_t>(remaining, std::max<size_t>(1, kStepBytes / recordBytes)));
    }
    const uint8_t* Take(size_t count)
    {
        if (!ok) return nullptr;
        static constexpr uint8_t kNothing = 0;
        if (count == 0) return &kNothing;  // a pointer all the same: null means missing bytes
        const size_t have = buffer_.size() - next_;
        if (have >= count) {
            next_ += count;
            return buffer_.data() + next_ - count;
        }
        if (have > 0) std::memmove(buffer_.data(), buffer_.data() + next_, have);
        buffer_.resize(count);
        next_ = count;
        ok = reader_.Read(buffer_.data() + have, count - have);
        if (!ok) {
            buffer_.clear();
            next_ = 0;
            return nullptr;
        }
        return buffer_.data();
    }
    void Unread(size_t count) { next_ -= count; }

    bool U16(uint16_t& v) { return Field(2, v, tutil::ByteBuffer::ReadU16); }
    bool U32(uint32_t& v) { return Field(4, v, tutil::ByteBuffer::ReadU32); }
    bool Guid(void* v16)
    {
        const uint8_t* bytes = Take(16);
        if (bytes) std::memcpy(v16, bytes, 16);
        return bytes != nullptr;
    }
    bool Skip(size_t count) { return Take(count) != nullptr; }

private:
    static constexpr size_t kStepBytes = size_t(1) << 16;

    template <class T, class ReadFn>
    bool Field(size_t bytes, T& value, ReadFn read)
    {
        value = {};
        const uint8_t* at = Take(bytes);
        if (at) read(at, at + bytes, value);
        return at != nullptr;
    }

    tutil::LzmaBlockReader& reader_;
    std::vector<uint8_t> buffer_;  // the last step taken, and what was given back of it
    size_t next_ = 0;              // of buffer_: the first byte not yet read
};

// A polygon of n corners fans into n - 2 triangles; one of fewer corners into none.
inline uint32_t TrianglesOfPolygon(uint32_t corners) { return corners > 2 ? corners - 2 : 0; }

// True when every edge end names a vertex, every corner an edge, every map has one
// entry per element of its kind and every index names a value or is invalid.
enum class MeshBlockResult;
MeshBlockResult CheckReadMesh(const MeshData& mesh);

}  // namespace t3d
