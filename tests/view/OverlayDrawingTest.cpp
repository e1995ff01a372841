// The overlay widgets' drawing helpers over the shared device's painter: the setters' guards
// put the painter's settings back on every path, and the shapes reach the painter's
// polyline with the closing and fill mode each needs.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <set>
#include <stdexcept>

#include "foundation/TaperedBand.h"
#include "tests/vulkan/PainterFixture.h"
#include "view/OverlayDrawing.h"
#include "vulkan/MainDevice.h"

namespace {

using OverlayDrawing = tsltest::PainterTest;

struct PackedCase {
    uint32_t packed;
    tvect::V4<float> colour;
};

// Red sits in the lowest byte and alpha in the highest: 0x80FF0000 has no red or green, full blue
// and an alpha of 128/255.
TEST_F(OverlayDrawing, PackedFillColoursUnpackRedFirstAndComeBackWithTheGuard)
{
    const PackedCase cases[] = {
        {0x80FF0000u, {0.0f, 0.0f, 1.0f, 128.0f / 255.0f}},
        {0xFF0000FFu, {1.0f, 0.0f, 0.0f, 1.0f}},
        {0x0000FF00u, {0.0f, 1.0f, 0.0f, 0.0f}},
        {0x00000000u, {0.0f, 0.0f, 0.0f, 0.0f}},
    };
    // This colour equals none of the cases, so a guard that failed to restore it would show.
    const tvect::V4<float> before{0.25f, 0.5f, 0.75f, 1.0f};
    vulkan->fillColor = before;
    for (const PackedCase& c : cases) {
        {
            // The inner scope ends the guard's life before the last check. Even the all-zero
            // colour must arm it: zero is a colour to set, not a sign to leave the fill alone.
            const auto guard = tegl::PushFillColour(*vulkan, c.packed);
            EXPECT_TRUE(guard.Armed());
            EXPECT_EQ(vulkan->fillColor, c.colour) << std::hex << c.packed;
        }
        EXPECT_EQ(vulkan->fillColor, before);
    }
}

TEST_F(OverlayDrawing, EverySetterRestoresItsSettingWhenAnExceptionLeavesTheScope)
{
    // These starting values differ from the ones set inside the try block, so each check after it
    // can tell a restored setting from one left behind.
    vulkan->antialias = false;
    vulkan->strokeColor = {0.1f, 0.2f, 0.3f, 0.4f};
    vulkan->strokeAlign = 0.5f;
    vulkan->miterLimit = 2.0f;
    vulkan->capRule = 1;
    const float cyan[3] = {0.0f, 0.8f, 1.0f};
    try {
        const auto antialias = tegl::PushAntialias(*vulkan, true);
        const auto stroke = tegl::PushStrokeColour(*vulkan, cyan, 0.4f);
        // This guard only saves alignment, miter limit and cap rule; the caller then changes them
        // freely, as the lines below do.
        const auto style = tegl::PushStrokeStyle(*vulkan);
        EXPECT_TRUE(vulkan->antialias);
        EXPECT_EQ(vulkan->strokeColor, (tvect::V4<float>{0.0f, 0.8f, 1.0f, 0.4f}));
        EXPECT_EQ(vulkan->strokeAlign, 0.5f);  // saved, not changed
        vulkan->strokeAlign = -0.5f;
        vulkan->miterLimit = -1.0f;
        vulkan->capRule = 2;
        // Unwinding destroys the three guards before the handler is entered, so the checks below
        // already see the restored settings.
        throw std::runtime_error("drawing failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(vulkan->antialias);
    EXPECT_EQ(vulkan->strokeColor, (tvect::V4<float>{0.1f, 0.2f, 0.3f, 0.4f}));
    EXPECT_EQ(vulkan->strokeAlign, 0.5f);
    EXPECT_EQ(vulkan->miterLimit, 2.0f);
    EXPECT_EQ(vulkan->capRule, 1);
}

TEST_F(OverlayDrawing, TheTaperedBandIsFilledAsAFanFromItsTip)
{
    const tvect::V2f start{10, 50}, end{90, 50};
    tegl::DrawTaperedBand(*vulkan, false, true, start, end, 8, 20, 16, 1, 1);
    const std::vector<tegl::Overlay2DVertex> vertices = Vertices2D();
    const std::vector<uint32_t> indices = Indices2D();
    ASSERT_EQ(vertices.size(), 7u);
    // A fan over n points makes n - 2 triangles: 7 points give 5 triangles and 15 indices.
    ASSERT_EQ(indices.size(), 3u * 5u);
    const std::vector<tvect::V2f> band = tgeom::BuildTaperedBand(start, end, 8, 20, 16, 1, 1);
    EXPECT_FLOAT_EQ(vertices[3].x, band[3].x);
    EXPECT_FLOAT_EQ(vertices[3].y, band[3].y);
    // Point 3 is the band's tip, and a triangle without it would mean the fan started from another
    // corner.
    for (size_t triangle = 0; triangle < indices.size(); triangle += 3) {
        const std::set<uint32_t> corners{indices[triangle], indices[triangle + 1], indices[triangle + 2]};
        EXPECT_TRUE(corners.count(3)) << "triangle " << triangle / 3 << " does not fan from the tip";
    }
}

TEST_F(OverlayDrawing, CirclesAndRoundedRectanglesFanFromTheirFirstPointAndArcsStayOpen)
{
    tegl::DrawCircleSegments(*vulkan, false, true, {50, 50}, 10, 6, 0);
    std::vector<uint32_t> indices = Indices2D();
    // Six segments give six points, hence 4 triangles, all sharing point 0.
    ASSERT_EQ(indices.size(), 3u * 4u);
    for (size_t triangle = 0; triangle < indices.size(); triangle += 3)
        EXPECT_TRUE((std::set<uint32_t>{indices[triangle], indices[triangle + 1], indices[triangle + 2]}.count(0)));

    // The block keeps what was drawn before, so without clearing it the counts below would include
    // the circle.
    tegl::ClearOverlayBlock(block2D);
    tegl::DrawRoundedRect(*vulkan, false, true, {0, 0}, {40, 20}, 0, false, false, false, false);
    // With a radius of 0 each corner is a single point, with no repeated ones from empty arcs: 4
    // vertices and 2 triangles.
    EXPECT_EQ(Vertices2D().size(), 4u);
    EXPECT_EQ(Indices2D().size(), 6u);

    // Stroked only, an open quarter arc is one band of quads with no closing piece: its
    // first and last vertices lie at the arc's two ends.
    tegl::ClearOverlayBlock(block2D);
    // A width of 2 puts the band's border 1 to each side of the arc; the limit of 1.01 below is
    // that distance plus room for rounding.
    vulkan->lineWidth = 2;
    tegl::DrawArc(*vulkan, true, false, {50, 50}, 10, 0, std::numbers::pi_v<float> / 2);
    const std::vector<tegl::Overlay2DVertex> arc = Vertices2D();
    ASSERT_FALSE(arc.empty());
    float nearStart = 1e9f, nearEnd = 1e9f;
    for (const tegl::Overlay2DVertex& v : arc) {
        // Angles start at the top and run clockwise on screen: 0 lies at (50, 40) and a quarter
        // turn at (60, 50).
        nearStart = std::min(nearStart, std::hypot(v.x - 50.0f, v.y - 40.0f));
        nearEnd = std::min(nearEnd, std::hypot(v.x - 60.0f, v.y - 50.0f));
    }
    EXPECT_LE(nearStart, 1.01f);
    EXPECT_LE(nearEnd, 1.01f);
}

// The expected number counts points, one more than the pieces when the first point is included.
struct ArcCase {
    float radius, tolerance, start, end;
    bool includeFirst;
    size_t points;
};

TEST_F(OverlayDrawing, ArcsTakeAsManyPiecesAsTheToleranceAsksWithTheSweepWrapped)
{
    const float pi = std::numbers::pi_v<float>;
    const ArcCase cases[] = {
        {10, 0.2f, 0, pi, true, 9},                // pi / (2 acos(0.98)) = 7.84 -> 8 pieces
        {10, 0.2f, 0, pi, false, 8},               // the first point left out
        {10, 0.2f, 1.0f, 0.5f, true, 15},          // the sweep wraps to 2 pi - 0.5: 14.44 -> 14 pieces
        {10, 20.0f, 0, pi, true, 2},               // a tolerance beyond the radius: one coarse piece
        {0, 0.2f, 0, pi, true, 2},                 // no radius: one piece, never a division by zero
        {10, 0.0f, 0, pi, true, (1u << 16) + 1u},  // no tolerance: bounded, not endless
    };
    for (const ArcCase& c : cases) {
        std::vector<tvect::V2f> points;
        // A piece may span 2 acos(1 - tolerance / radius), about 0.4007 for 0.2 on 10. The sweep
        // divided by that is rounded to the nearest whole number, so 7.84 gives 8 and 14.44 gives
        // 14, and at least one piece remains.
        tegl::AppendArcByTolerance({0, 0}, c.radius, c.tolerance, points, c.start, c.end, c.includeFirst);
        EXPECT_EQ(points.size(), c.points) << "radius " << c.radius << " tolerance " << c.tolerance;
    }
}

TEST_F(OverlayDrawing, TheTextWidthMatchesThePenAdvanceOfTheDrawnText)
{
    ASSERT_NE(vulkan->currentAtlas, nullptr);
    for (int32_t face : {0, 4, 8}) {
        vulkan->textFace = face;
        const tvect::V2f pen = tegl::DrawText(*vulkan, "Wall 12.5 m", {10, 20});
        // Three ways to measure must agree for each face: the pen's travel from its start at x =
        // 10, the width from the atlas and the painter's own. Text laid out by one and drawn by
        // another would otherwise drift.
        EXPECT_FLOAT_EQ(pen.x - 10.0f, tegl::GlyphRunWidth(*vulkan->currentAtlas, "Wall 12.5 m", face)) << face;
        EXPECT_FLOAT_EQ(tegl::GlyphRunWidth(*vulkan->currentAtlas, "Wall 12.5 m", face),
                        vulkan->TextWidth("Wall 12.5 m", face));
    }
    EXPECT_EQ(tegl::GlyphRunWidth(*vulkan->currentAtlas, "", 0), 0.0f);
}

}  // namespace
