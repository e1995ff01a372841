// Vertex attribute packers.
#include "vulkan/scene/VertexPacking.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace tgl {

namespace {

// Rounded to the nearest step of a signed normalised field of `bits` bits.
uint32_t Snorm(float value, int bits)
{
    const float top = static_cast<float>((1 << (bits - 1)) - 1);
    const float clamped = std::isnan(value) ? 0.0f : std::clamp(value, -1.0f, 1.0f);
    const int32_t step = static_cast<int32_t>(std::lround(clamped * top));
    return static_cast<uint32_t>(step) & ((1u << bits) - 1);
}

}  // namespace

uint32_t PackSnorm10x3_2(float x, float y, float z, float w)
{
    return Snorm(x, 10) | Snorm(y, 10) << 10 | Snorm(z, 10) << 20 | Snorm(w, 2) << 30;
}

uint32_t PackSnorm8x4(float x, float y, float z, float w)
{
    return Snorm(x, 8) | Snorm(y, 8) << 8 | Snorm(z, 8) << 16 | Snorm(w, 8) << 24;
}

uint16_t FloatToHalf(float value)
{
    const uint32_t bits = std::bit_cast<uint32_t>(value);
    const uint32_t sign = (bits >> 16) & 0x8000;
    const int32_t exponent = static_cast<int32_t>((bits >> 23) & 0xFF) - 127 + 15;
    uint32_t mantissa = bits & 0x7FFFFF;
    if (((bits >> 23) & 0xFF) == 0xFF) return static_cast<uint16_t>(sign | 0x7C00 | (mantissa ? 0x200 : 0));
    if (exponent >= 31) return static_cast<uint16_t>(sign | 0x7C00);  // too large: infinity
    if (exponent <= 0) {
        if (exponent < -10) return static_cast<uint16_t>(sign);  // too small: zero
        mantissa |= 0x800000;
        const uint32_t shift = static_cast<uint32_t>(14 - exponent);
        uint32_t half = mantissa >> shift;
        if ((mantissa >> (shift - 1)) & 1) ++half;  // round half up
        return static_cast<uint16_t>(sign | half);
    }
    uint32_t half = sign | static_cast<uint32_t>(exponent) << 10 | mantissa >> 13;
    if (mantissa & 0x1000) ++half;  // round half up; a carry moves into the exponent correctly
    return static_cast<uint16_t>(half);
}

uint32_t PackHalf2(float u, float v) { return uint32_t{FloatToHalf(u)} | uint32_t{FloatToHalf(v)} << 16; }

}  // namespace tgl
