// Test support: the vertex records, matrices and packed values the pixel tests feed the
// built-in shaders with.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>

#include "vulkan/scene/ShaderBlocks.h"

namespace tsltest {

// A column-major 4 × 4 matrix, as the shaders' blocks hold it.
struct Mat4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
};

inline Mat4 Translation(float x, float y, float z)
{
    Mat4 t;
    t.m[12] = x;
    t.m[13] = y;
    t.m[14] = z;
    return t;
}

// Identity projection and view unless given: positions are clip positions.
inline tegl::Uniform_Matrices3D Matrices(const float viewPos[3], const Mat4& proj = {}, const Mat4& view = {},
                                         const Mat4& projDepthBiased = {})
{
    tegl::Uniform_Matrices3D m;
    std::memcpy(m.proj, proj.m, sizeof m.proj);
    std::memcpy(m.proj_depthBiased, projDepthBiased.m, sizeof m.proj_depthBiased);
    std::memcpy(m.view, view.m, sizeof m.view);
    std::memcpy(m.viewPos, viewPos, sizeof m.viewPos);
    return m;
}

// A normal as A2B10G10R10_SNORM: x in the low 10 bits, w 0.
inline uint32_t PackedNormal(float x, float y, float z)
{
    auto field = [](float v) { return static_cast<uint32_t>(static_cast<int32_t>(std::lround(v * 511.0f))) & 0x3FFu; };
    return field(x) | field(y) << 10 | field(z) << 20;
}

// A half float of a value that one has exactly (0, and magnitudes 2^-14 to 65504).
inline uint16_t Half(float value)
{
    if (value == 0.0f) return 0;
    uint32_t bits = 0;
    std::memcpy(&bits, &value, 4);
    const uint32_t sign = (bits >> 16) & 0x8000u;
    const int32_t exponent = static_cast<int32_t>((bits >> 23) & 0xFF) - 127 + 15;
    const uint32_t mantissa = (bits >> 13) & 0x3FFu;
    return static_cast<uint16_t>(sign | static_cast<uint32_t>(exponent) << 10 | mantissa);
}

// The standard vertex: position, packed normal, half-float texture coordinates.
struct StandardVertex {
    float position[3];
    uint32_t normal;
    uint16_t uv[2];
};
static_assert(sizeof(StandardVertex) == 20);

// The overlay painter's vertex with a depth of its own: position, half-float texture
// coordinates, RGBA8 colour.
struct Direct3dVertex {
    float position[3];
    uint16_t uv[2];
    uint8_t colour[4];
};
static_assert(sizeof(Direct3dVertex) == 20);

}  // namespace tsltest
