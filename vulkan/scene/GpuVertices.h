// The vertex records of a mesh's display buffers, laid out as the vertex layouts read
// them (little-endian). Their block kinds become vertex buffer when the device registers
// their layouts; until then no block of them is made.
#pragma once

#include <cstdint>

#include "vulkan/scene/BlockKind.h"

namespace te3d {

// Position; normal packed as signed 10-10-10-2 (0 without normals); uv as two halves.
struct StandardVertex {
    static constexpr int32_t kStartBlockKind = tgl::kBlockKindNone;
    float position[3] = {};
    uint32_t normal = 0;
    uint32_t uv = 0;
};

// One corner of an edge's quad: position, the direction (signed bytes) and both polygon normals.
struct EdgeQuadVertex {
    static constexpr int32_t kStartBlockKind = tgl::kBlockKindNone;
    float position[3] = {};
    uint32_t direction = 0;
    uint32_t normal0 = 0;  // 0 without a first polygon
    uint32_t normal1 = 0;  // 0 without a second polygon
};

// One end of an edge drawn as a thick line, with both polygon normals.
struct EdgeLineVertex {
    static constexpr int32_t kStartBlockKind = tgl::kBlockKindNone;
    float position[3] = {};
    uint32_t normal0 = 0;
    uint32_t normal1 = 0;
};

// One edge drawn per instance: its ends and the centres of its two polygons.
struct EdgeInstance {
    static constexpr int32_t kStartBlockKind = tgl::kBlockKindNone;
    float from[3] = {};
    float to[3] = {};
    float center0[3] = {};
    float center1[3] = {};  // the first centre again without a second polygon in the same part
};

static_assert(sizeof(StandardVertex) == 20);
static_assert(sizeof(EdgeQuadVertex) == 24);
static_assert(sizeof(EdgeLineVertex) == 20);
static_assert(sizeof(EdgeInstance) == 48);

}  // namespace te3d
