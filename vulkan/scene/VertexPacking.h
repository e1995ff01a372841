// Packers of vertex attributes: signed normalised 10-10-10-2 and 8-8-8-8 words and two
// half floats, component x in the lowest bits.
#pragma once

#include <cstdint>

namespace tgl {

uint32_t PackSnorm10x3_2(float x, float y, float z, float w);
uint32_t PackSnorm8x4(float x, float y, float z, float w);
uint32_t PackHalf2(float u, float v);
uint16_t FloatToHalf(float value);

}  // namespace tgl
