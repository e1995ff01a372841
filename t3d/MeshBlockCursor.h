// Internal to the mesh block readers: a bounded read position over the plain block, the
// triangle count of a polygon, and the checks that tie a read mesh's maps and tables
// together.
#pragma once

#include <cstddef>
#include <cstdint>

#include "foundation/ByteBuffer.h"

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
};

// A polygon of n corners fans into n - 2 triangles; one of fewer corners into none.
inline uint32_t TrianglesOfPolygon(uint32_t corners) { return corners > 2 ? corners - 2 : 0; }

// True when every edge end names a vertex, every corner an edge, every map has one
// entry per element of its kind and every index names a value or is invalid.
enum class MeshBlockResult;
MeshBlockResult CheckReadMesh(const MeshData& mesh);

}  // namespace t3d
