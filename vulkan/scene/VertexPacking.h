// Packers from floats to the compact vertex attribute formats of the display buffers:
// truncating half floats, signed normalised RGBA8 and 10:10:10:2.
#pragma once

#include <cstdint>

namespace tgl {

// Sign copied; exponents above 15 give infinity and those of -15 or below a signed zero (no
// subnormals); a NaN keeps the low 10 bits of its mantissa, so one whose low bits are 0
// becomes infinity.
uint16_t PackHalf(float value);
// The first value in bits 0 to 15.
uint32_t PackHalf2(float first, float second);
// Each value clamped to [-1, 1], times 127, rounded half away from zero; the first in the
// lowest byte. A NaN packs as 0.
uint32_t PackSnorm8x4(float x, float y, float z, float w);
// x, y, z clamped to [-1, 1], times 511, rounded, as 10-bit two's complement in bits 0 to
// 29; w clamped and rounded, unscaled, into bits 30 and 31. A NaN packs as 0.
uint32_t PackSnorm10x3_2(float x, float y, float z, float w);

}  // namespace tgl
