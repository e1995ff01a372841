// RGB and HSV conversions.
#include <limits>

#include <gtest/gtest.h>

#include "foundation/Color.h"
#include "tests/foundation/MathTestHelpers.h"

using namespace tvect;

namespace {

// Pairs an RGB colour with its HSV form, hue in degrees and the other parts from 0 to 1. The
// tables check each direction against such pairs, and further tests cover hues outside the circle,
// non-finite hues and the way there and back.
struct ColorCase {
    V3f rgb;
    V3f hsv;
};

}  // namespace

TEST(Color, RgbToHsvTable)
{
    // Grey and black have no hue and must give 0. In the last row red leads and blue exceeds green
    // by 0.25, so the hue is 60 x -0.25 = -15, which wraps to 345.
    const ColorCase cases[] = {
        {{1, 0, 0}, {0, 1, 1}},          {{0, 0, 1}, {240, 1, 1}},
        {{0, 1, 0}, {120, 1, 1}},        {{0.5f, 0.5f, 0.5f}, {0, 0, 0.5f}},
        {{0, 0, 0}, {0, 0, 0}},          {{1, 0, 1}, {300, 1, 1}},
        {{1, 1, 0}, {60, 1, 1}},         {{0, 1, 1}, {180, 1, 1}},
        {{1, 0.5f, 0.5f}, {0, 0.5f, 1}}, {{1, 0, 0.25f}, {345, 1, 1}},
    };
    for (const ColorCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.rgb.x << " " << c.rgb.y << " " << c.rgb.z);
        EXPECT_TRUE(VectorNear(RgbToHsv(c.rgb), c.hsv, 1e-4));
    }
}

TEST(Color, HsvToRgbCoversEverySector)
{
    // The hues 30, 90 up to 330 lie in the middle of the six sectors. The grey row shows that the
    // hue is ignored at saturation 0.
    const ColorCase cases[] = {
        {{1, 0.5f, 0}, {30, 1, 1}},  {{0.5f, 1, 0}, {90, 1, 1}},
        {{0, 1, 0.5f}, {150, 1, 1}}, {{0, 0.5f, 1}, {210, 1, 1}},
        {{0.5f, 0, 1}, {270, 1, 1}}, {{1, 0, 1}, {300, 1, 1}},
        {{1, 0, 0.5f}, {330, 1, 1}}, {{0.25f, 0.25f, 0.25f}, {123, 0, 0.25f}},
    };
    for (const ColorCase& c : cases) {
        SCOPED_TRACE(c.hsv.x);
        EXPECT_TRUE(VectorNear(HsvToRgb(c.hsv), c.rgb, 1e-5));
    }
}

TEST(Color, HueWrapsAroundTheCircle)
{
    // 360 degrees is red again, not the magenta the last sector's formula would give.
    EXPECT_TRUE(VectorNear(HsvToRgb({360, 1, 1}), V3f{1, 0, 0}, 1e-6));
    EXPECT_TRUE(VectorNear(HsvToRgb({-60, 1, 1}), V3f{1, 0, 1}, 1e-6));
    EXPECT_TRUE(VectorNear(HsvToRgb({720 + 120, 1, 1}), V3f{0, 1, 0}, 1e-6));
    // In float, -1e-9 + 360 rounds to 360 itself, so wrapping a negative hue can land on the
    // excluded upper end.
    EXPECT_TRUE(VectorNear(HsvToRgb({-1e-9f, 1, 1}), V3f{1, 0, 0}, 1e-6));
}

TEST(Color, NonFiniteHueDoesNotCrash)
{
    const V3f rgb = HsvToRgb({std::numeric_limits<float>::quiet_NaN(), 1, 1});
    EXPECT_EQ(rgb.x, 1.0f);
    EXPECT_EQ(HsvToRgb({std::numeric_limits<float>::infinity(), 0, 0.5f}).y, 0.5f);
}

TEST(Color, RoundTripThroughHsv)
{
    const V3f colours[] = {{0.2f, 0.4f, 0.6f}, {0.9f, 0.1f, 0.3f}, {0.3f, 0.8f, 0.1f}, {0.7f, 0.7f, 0.2f}};
    for (const V3f& c : colours) EXPECT_TRUE(VectorNear(HsvToRgb(RgbToHsv(c)), c, 1e-5));
}

TEST(Color, MakeColor4AppendsTheFourthValue)
{
    EXPECT_EQ(MakeColor4({0.1f, 0.2f, 0.3f}, 0.8f), (V4<float>{0.1f, 0.2f, 0.3f, 0.8f}));
}
