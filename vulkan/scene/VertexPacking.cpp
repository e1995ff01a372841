// Vertex attribute packers.
#include "vulkan/scene/VertexPacking.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace tgl {

namespace {

// Clamped to [-1, 1], scaled and rounded half away from zero; NaN, which has no integer, is 0.
int32_t SnormStep(float value, float scale)
{
    // Comparisons with NaN are false, so clamping would not remove it, and converting it to an
    // integer is undefined.
    if (std::isnan(value)) return 0;
    return static_cast<int32_t>(std::round(std::clamp(value, -1.0f, 1.0f) * scale));
}

}  // namespace

uint16_t PackHalf(float value)
{
    const uint32_t bits = std::bit_cast<uint32_t>(value);
    const uint16_t sign = static_cast<uint16_t>((bits >> 16) & 0x8000u);
    const uint32_t exponentField = (bits >> 23) & 0xFFu;
    const uint32_t mantissa = bits & 0x7FFFFFu;
    if (exponentField == 0xFFu) return static_cast<uint16_t>(sign | 0x7C00u | (mantissa & 0x3FFu));
    const int32_t exponent = static_cast<int32_t>(exponentField) - 127;
    if (exponent > 15) return static_cast<uint16_t>(sign | 0x7C00u);
    // The smallest exponent kept is -14, stored as 1; -15 would give field 0, which means zero or
    // a subnormal.
    if (exponent <= -15) return sign;
    // The shift drops 13 mantissa bits, rounding toward zero. For -2.5 the sign is 0x8000,
    // exponent 1 gives 0x4000 and the mantissa 0x100, together 0xC100.
    return static_cast<uint16_t>(sign | (static_cast<uint32_t>(exponent + 15) << 10) | (mantissa >> 13));
}

uint32_t PackHalf2(float first, float second)
{
    return static_cast<uint32_t>(PackHalf(first)) | static_cast<uint32_t>(PackHalf(second)) << 16;
}

uint32_t PackSnorm8x4(float x, float y, float z, float w)
{
    const float values[4] = {x, y, z, w};
    uint32_t packed = 0;
    // The mask stops a negative value's sign bits from filling the higher bytes: -1 becomes -127,
    // kept as 0x81.
    for (int i = 0; i < 4; ++i) packed |= (static_cast<uint32_t>(SnormStep(values[i], 127.0f)) & 0xFFu) << (8 * i);
    return packed;
}

uint32_t PackSnorm10x3_2(float x, float y, float z, float w)
{
    const float values[3] = {x, y, z};
    uint32_t packed = 0;
    // Here -1 becomes -511, kept as 0x201.
    for (int i = 0; i < 3; ++i) packed |= (static_cast<uint32_t>(SnormStep(values[i], 511.0f)) & 0x3FFu) << (10 * i);
    // A w of -1 sets both top bits.
    return packed | (static_cast<uint32_t>(SnormStep(w, 1.0f)) & 0x3u) << 30;
}

}  // namespace tgl
