// The vertex attribute packers: truncating half floats and the signed normalised formats.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "vulkan/scene/VertexPacking.h"

namespace {

struct HalfCase {
    float value;
    uint16_t packed;
};

TEST(VertexPacking, HalfTruncatesWithoutSubnormals)
{
    const float inf = std::numeric_limits<float>::infinity();
    const HalfCase cases[] = {
        {1.0f, 0x3C00},
        {-2.0f, 0xC000},
        {65536.0f, 0x7C00},          // exponent 16: infinity
        {-1e20f, 0xFC00},            // with its sign
        {65504.0f, 0x7BFF},          // the largest half
        {std::ldexp(1.0f, -16), 0},  // below the smallest normal half: zero
        {std::ldexp(1.0f, -15), 0},  // exponent -15 is zero too
        {std::ldexp(1.0f, -14), 0x0400},
        {-0.0f, 0x8000},
        {1.0f + std::ldexp(1.0f, -11), 0x3C00},  // mantissa bits below the top ten are cut, not rounded
        {inf, 0x7C00},
        {-inf, 0xFC00},
        {std::bit_cast<float>(0x7FC00001u), 0x7C01},  // a NaN keeps its low ten mantissa bits
        {std::bit_cast<float>(0x7FC00000u), 0x7C00},  // ... and without them becomes infinity
    };
    for (const HalfCase& c : cases) EXPECT_EQ(tgl::PackHalf(c.value), c.packed) << c.value;
}

TEST(VertexPacking, HalfPairPutsTheFirstLow) { EXPECT_EQ(tgl::PackHalf2(1.0f, -2.0f), 0xC0003C00u); }

TEST(VertexPacking, Snorm8x4ClampsAndRoundsAwayFromZero)
{
    EXPECT_EQ(tgl::PackSnorm8x4(1.0f, -1.0f, 0.0f, 2.0f), 0x7F00817Fu);
    // 0.5 * 127 = 63.5 rounds to 64, -63.5 to -64.
    EXPECT_EQ(tgl::PackSnorm8x4(0.5f, -0.5f, -3.0f, 0.0f), 0x0081C040u);
    EXPECT_EQ(tgl::PackSnorm8x4(std::nanf(""), 0.0f, 0.0f, 0.0f), 0u);
}

TEST(VertexPacking, Snorm10x3_2PacksTenBitTwosComplementAndAnUnscaledTop)
{
    const uint32_t packed = tgl::PackSnorm10x3_2(1.0f, -1.0f, 0.0f, 1.0f);
    EXPECT_EQ(packed & 0x3FFu, 511u);
    EXPECT_EQ((packed >> 10) & 0x3FFu, 0x201u);
    EXPECT_EQ((packed >> 20) & 0x3FFu, 0u);
    EXPECT_EQ(packed >> 30, 1u);
    // w = -1 is two's complement 0b11; w = 0.4 rounds to 0; values beyond 1 clamp.
    EXPECT_EQ(tgl::PackSnorm10x3_2(0.0f, 0.0f, 5.0f, -1.0f), 0xC0000000u | (511u << 20));
    EXPECT_EQ(tgl::PackSnorm10x3_2(0.0f, 0.0f, 0.0f, 0.4f), 0u);
}

}  // namespace
