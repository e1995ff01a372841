// The painter's shapes as the outlines they hand on: circle chords by the curve tolerance,
// ellipses at their fixed tolerance, rectangles corner by corner; and one-line texts
// measured as they are drawn.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/vulkan/PainterFixture.h"
#include "vulkan/TextLayout.h"

namespace {

using tvect::V2f;

// The expected counts are pi / acos(1 - tolerance / radius) taken to a whole number. Radius 10 at
// tolerance 0.2 gives pi / acos(0.98) = 15.7, so 16 chords. A zero, negative or NaN radius gives
// 0.
TEST(CircleSegments, FollowTheSagittaOfTheTolerance)
{
    struct Case {
        float radius, tolerance;
        int segments;
    };
    for (const Case& c : std::vector<Case>{
             {10, 0.2f, 16},
             {1, 0.2f, 5},
             {10, 0.02f, 50},
             {0.1f, 0.2f, 1},  // below two thirds of the tolerance: too few to draw
             {0, 0.2f, 0},
             {-3, 0.2f, 0},
             {NAN, 0.2f, 0},
         })
        EXPECT_EQ(tegl::CircleSegments(c.radius, c.tolerance), c.segments) << c.radius << " at " << c.tolerance;
    // The ratio 1e-60 is below what a float holds, so the angle per chord would vanish and the
    // quotient would have no finite value without the cap of 65536.
    EXPECT_LE(tegl::CircleSegments(1e30f, 1e-30f), 1 << 16) << "bounded";
}

using OverlayShapes = tsltest::PainterTest;

// Filled without a stroke, the outline's own points are the fill's vertices.
TEST_F(OverlayShapes, ACircleEndsStraightAboveItsCentre)
{
    vulkan->curveTolerance = 0.2f;
    vulkan->DrawCircle(false, true, {50, 40}, 10);
    const auto vertices = Vertices2D();
    ASSERT_EQ(vertices.size(), 16u);
    // The y axis points down, so the top is 40 - 10 = 30. A circle ends there, while an ellipse
    // starts there.
    EXPECT_NEAR(vertices.back().x, 50, 1e-4);
    EXPECT_NEAR(vertices.back().y, 30, 1e-4);
    for (const auto& v : vertices) EXPECT_NEAR(std::hypot(v.x - 50, v.y - 40), 10, 1e-4);
    EXPECT_EQ(Indices2D().size(), 3u * 14u) << "a fan from the first point";

    vulkan->curveTolerance = 0.02f;
    vulkan->DrawCircle(false, true, {0, 0}, 10);
    // The block is not emptied between the two calls, so the second circle's 50 points follow the
    // first 16.
    EXPECT_EQ(Vertices2D().size(), 16u + 50u);
}

TEST_F(OverlayShapes, CirclesTooSmallOrWithoutRadiusDrawNothing)
{
    vulkan->curveTolerance = 0.2f;
    for (float radius : {0.1f, 0.0f, -5.0f}) vulkan->DrawCircle(true, true, {5, 5}, radius);
    EXPECT_TRUE(Vertices2D().empty());
}

TEST_F(OverlayShapes, AnEllipseKeepsItsOwnToleranceAndStartsAtTheTop)
{
    // If this tolerance were used, pi / acos(1 - 0.0001) would give about 222 points instead of
    // 10.
    vulkan->curveTolerance = 0.001f;  // not used
    vulkan->DrawEllipse(false, true, {20, 20}, 10, 4);
    const auto vertices = Vertices2D();
    // 2 pi / (2 acos(0.95)) = 9.9 for the larger radius at tolerance 0.5.
    ASSERT_EQ(vertices.size(), 10u);
    EXPECT_NEAR(vertices[0].x, 20, 1e-4);
    EXPECT_NEAR(vertices[0].y, 16, 1e-4);
    vulkan->DrawEllipse(true, true, {20, 20}, 0, 4);
    EXPECT_EQ(Vertices2D().size(), 10u);
}

TEST_F(OverlayShapes, ARectangleGoesRoundFromItsFirstCorner)
{
    const float corners[4] = {2, 3, 12, 8};
    vulkan->DrawRect(false, true, corners);
    const auto vertices = Vertices2D();
    ASSERT_EQ(vertices.size(), 4u);
    const V2f want[4] = {{2, 3}, {12, 3}, {12, 8}, {2, 8}};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(vertices[k].x, want[k].x) << k;
        EXPECT_EQ(vertices[k].y, want[k].y) << k;
    }
}

TEST_F(OverlayShapes, MeasuredTextIsTheSnappedAdvanceAndTheFaceSizeWithTheMargin)
{
    vulkan->textFace = 0;
    const tvect::V4<float> empty = vulkan->MeasureText("", {10, 30}, {3, 2});
    // With no advance the width is the margin on both sides, 10 - 3 to 10 + 3. The given y is the
    // bottom of the text, so the top is 30 less the margin 2 and face 0's height 12.
    EXPECT_EQ(empty, (tvect::V4<float>{7, 30 - 2 - 12, 13, 32}));

    tgl::FontAtlas& atlas = *vulkan->currentAtlas;
    float advances = 0;
    for (const tgl::FontAtlas::Glyph& glyph : atlas.GetGlyphs("Width 12", 0))
        advances += tegl::PixelAdvance(glyph, atlas.scale, atlas.roundingBias);
    const tvect::V4<float> rect = vulkan->MeasureText("Width 12", {10, 30}, {3, 2});
    EXPECT_FLOAT_EQ(rect.z - rect.x, advances + 6);
    EXPECT_EQ(rect.z - rect.x, std::round(rect.z - rect.x)) << "whole pixels at UI scale 1";
    // The pen ends at 10 plus the advances. The rectangle ends one margin of 3 further right,
    // which is taken off before comparing.
    const V2f pen = vulkan->DrawGlyphRun("Width 12", {10, 30}, 0);
    EXPECT_FLOAT_EQ(pen.x, rect.z - 3) << "the measured width is the drawn one";

    vulkan->textFace = 7;
    const tvect::V4<float> big = vulkan->MeasureText("", {0, 0}, {0, 0});
    EXPECT_EQ(big.w - big.y, 15);
    vulkan->textFace = 4;
    EXPECT_EQ(vulkan->MeasureText("", {0, 0}, {1, 1}).y, -10.0f) << "small size 9 and the margin";
}

}  // namespace
