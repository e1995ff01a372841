// Polyline outlines and fills: the closing duplicate, the winding that turns outlines
// outward, mitre and bevel joins stitched with fan triangles, antialiasing fringes around
// fills, and the row stitching on its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "tests/vulkan/PainterFixture.h"
#include "vulkan/Polyline.h"

namespace {

using tvect::V2f;

// Corners run (0,0), (10,0), (10,10), (0,10), whose shoelace sum is positive. Reversing keeps the
// same shape but flips that sign, so a test can tell winding effects from geometry.
std::vector<V2f> Square(bool reversed)
{
    std::vector<V2f> points{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    if (reversed) std::reverse(points.begin(), points.end());
    return points;
}

// Each shape appears in both directions, so the sign must follow point order and not shape.
// EXPECT_EQ compares floats exactly, so the result has to be exactly 1 or -1, not an area.
TEST(PolylineWinding, IsPositiveWhenPositiveOffsetsPointOutside)
{
    struct Case {
        std::vector<V2f> points;
        float sign;
    };
    // Concave at (10,10), where the turn goes against the other five corners. The sign therefore
    // has to come from the outline as a whole; judging by a single corner could give the wrong
    // answer here.
    const std::vector<V2f> ell{{0, 0}, {20, 0}, {20, 10}, {10, 10}, {10, 20}, {0, 20}};
    std::vector<V2f> ellReversed = ell;
    std::reverse(ellReversed.begin(), ellReversed.end());
    for (const Case& c : std::vector<Case>{{Square(false), 1},
                                           {Square(true), -1},
                                           {{{0, 0}, {10, 0}, {5, 8}}, 1},
                                           {{{0, 0}, {5, 8}, {10, 0}}, -1},
                                           {ell, 1},
                                           {ellReversed, -1}})
        EXPECT_EQ(tegl::WindingSign(c.points), c.sign) << c.points.size() << " points";
}

TEST(PolylineStitch, PairsRowsAndFansTheExtraBevelPoint)
{
    using Triangle = std::vector<uint32_t>;
    // A row is given as the index of its first vertex plus one flag per vertex. A flag of 1 marks
    // a vertex whose successor belongs to the same corner, as at a bevel.
    auto stitch = [](const tegl::OutlineRow& previous, const tegl::OutlineRow& current, bool closed) {
        std::vector<Triangle> triangles;
        tegl::StitchRows(previous, current, closed, [&](uint32_t a, uint32_t b, uint32_t c) {
            triangles.push_back({a, b, c});
        });
        return triangles;
    };
    // Vertices 1 and 2 are the two bevel points facing the single vertex 11. The quad 0-1-11-10
    // comes first, then the fan triangle 1-2-11 advances only the flagged row, and the quad
    // 2-3-12-11 finishes.
    EXPECT_EQ(stitch({0, {0, 1, 0, 0}}, {10, {0, 0, 0}}, false),
              (std::vector<Triangle>{{0, 1, 10}, {1, 11, 10}, {1, 2, 11}, {2, 3, 11}, {3, 12, 11}}));
    // Here the flag sits in the second row, so the fan triangle 1-12-11 pivots on vertex 1
    // instead. Closing adds the last quad from 2 and 13 back to the first vertices 0 and 10.
    EXPECT_EQ(stitch({0, {0, 0, 0}}, {10, {0, 1, 0, 0}}, true),
              (std::vector<Triangle>{
                  {0, 1, 10}, {1, 11, 10}, {1, 12, 11}, {1, 2, 12}, {2, 13, 12}, {2, 0, 13}, {0, 10, 13}}));
    // Rows that do not pair up still end inside both rows.
    const auto uneven = stitch({0, {0, 0}}, {10, {0, 0, 0, 0, 1}}, true);
    EXPECT_EQ(uneven.size(), 7u) << "a quad, three fan triangles and the closing two";
    for (const Triangle& t : uneven)
        for (uint32_t i : t) EXPECT_TRUE(i <= 1 || (i >= 10 && i <= 14)) << i;
}

using Polyline = tsltest::PainterTest;

TEST_F(Polyline, ClosingDuplicateIsDroppedIntoARingOfQuads)
{
    std::vector<V2f> square = Square(false);
    // 5e-6 off the first point on each axis, so it counts as the same point: four corners remain,
    // giving two rows of four vertices.
    square.push_back({5e-6f, -5e-6f});
    vulkan->DrawPolyline(square, true, true, false, -1);
    EXPECT_EQ(Vertices2D().size(), 8u);
    EXPECT_EQ(Indices2D(),
              (std::vector<uint32_t>{0, 1, 4, 1, 5, 4, 1, 2, 5, 2, 6, 5, 2, 3, 6, 3, 7, 6, 3, 0, 7, 0, 4, 7}));
    // Draws append to the block, so without clearing, the second count would include the first
    // eight vertices.
    tegl::ClearOverlayBlock(block2D);
    square.back() = {2e-5f, 0};  // a point of its own
    vulkan->DrawPolyline(square, true, true, false, -1);
    EXPECT_EQ(Vertices2D().size(), 10u);
}

TEST_F(Polyline, OutlineAlignedOutsideLiesOutsideInEitherOrder)
{
    vulkan->lineWidth = 2;
    // With width 2, an alignment of 0.5 moves the band from -1..1 to 0..2 outside the path. The
    // inner row lies on the square itself and the outer corners at -2 and 12, which is 7 from the
    // centre at 5.
    vulkan->strokeAlign = 0.5f;
    for (bool reversed : {false, true}) {
        tegl::ClearOverlayBlock(block2D);
        vulkan->DrawPolyline(Square(reversed), true, true, false, -1);
        const auto vertices = Vertices2D();
        ASSERT_EQ(vertices.size(), 8u);
        // The 1e-4 margin lets the inner row sit on the edges despite rounding; only points
        // strictly inside fail.
        for (const tegl::Overlay2DVertex& v : vertices)
            EXPECT_FALSE(v.x > 1e-4f && v.x < 10 - 1e-4f && v.y > 1e-4f && v.y < 10 - 1e-4f)
                << "inside at " << v.x << ", " << v.y << (reversed ? " reversed" : "");
        for (size_t i = 4; i < 8; ++i) {
            EXPECT_NEAR(std::fabs(vertices[i].x - 5), 7, 1e-4) << "the outer row's mitred corners";
            EXPECT_NEAR(std::fabs(vertices[i].y - 5), 7, 1e-4);
        }
    }
}

TEST_F(Polyline, SharpCornerIsBevelledOutsideAndMitredInside)
{
    vulkan->lineWidth = 2;  // miter limit 10 of the frame defaults
    // Half the tip angle is atan(8/100), about 4.6 degrees, so the mitre ratio 1/sin is about
    // 12.5, over the limit of 10. The outer side gets two bevel points near x = 100 while the
    // inner side keeps its mitre at about x = 87.5, y = 8.
    vulkan->DrawPolyline({{0, 0}, {100, 8}, {0, 16}}, false, true, false, -1);
    const auto vertices = Vertices2D();
    ASSERT_EQ(vertices.size(), 7u) << "three points in one row, four in the other";
    EXPECT_EQ(Indices2D().size(), 15u) << "two quads and one fan triangle";
    int mitre = 0, bevel = 0;
    for (const tegl::Overlay2DVertex& v : vertices) {
        if (std::fabs(v.y - 8) < 1e-3f && v.x < 90) ++mitre;  // about 12.5 units in from the tip
        if (v.x > 99) ++bevel;
    }
    EXPECT_EQ(mitre, 1);
    EXPECT_EQ(bevel, 2);

    // A corner within the limit is mitred on both sides.
    tegl::ClearOverlayBlock(block2D);
    // The half angle is now about 16.7 degrees and the ratio about 3.5, so no extra point is made:
    // two rows of three and two quads.
    vulkan->DrawPolyline({{0, 0}, {100, 30}, {0, 60}}, false, true, false, -1);
    EXPECT_EQ(Vertices2D().size(), 6u);
    EXPECT_EQ(Indices2D().size(), 12u);
}

TEST_F(Polyline, FillAloneIsOneFan)
{
    vulkan->DrawPolyline({{10, 10}, {30, 10}, {30, 20}, {10, 20}}, true, false, true, 0);
    EXPECT_EQ(Vertices2D().size(), 4u);
    EXPECT_EQ(Indices2D(), (std::vector<uint32_t>{0, 1, 2, 0, 2, 3}));
}

TEST_F(Polyline, AntialiasedFillShrinksByHalfAFringeAndFadesOutside)
{
    vulkan->antialias = true;
    vulkan->fringeWidth = 1;
    vulkan->fillColor = {0.2f, 0.4f, 0.6f, 1};
    vulkan->DrawPolyline({{10, 10}, {30, 10}, {30, 20}, {10, 20}}, true, false, true, 0);
    const auto vertices = Vertices2D();
    ASSERT_EQ(vertices.size(), 8u);
    // Six indices fill the interior, and the fringe adds two triangles for each of the four edges.
    // The fringe reuses the fill's vertices 0 to 3 as its inner row, so only four more are needed.
    EXPECT_EQ(Indices2D().size(), 6u + 8u * 3u);
    const uint32_t fill = tegl::PackOverlayColor(0.2f, 0.4f, 0.6f, 1);
    EXPECT_NEAR(vertices[0].x, 10.5f, 1e-4);
    EXPECT_NEAR(vertices[0].y, 10.5f, 1e-4);
    EXPECT_NEAR(vertices[2].x, 29.5f, 1e-4);
    EXPECT_EQ(vertices[0].color, fill);
    EXPECT_NEAR(vertices[4].x, 9.5f, 1e-4);
    EXPECT_NEAR(vertices[4].y, 9.5f, 1e-4);
    EXPECT_NEAR(vertices[6].y, 20.5f, 1e-4);
    // The outer row keeps the fill's colour and loses only its alpha, so interpolation across the
    // fringe changes opacity and not hue.
    EXPECT_EQ(vertices[4].color, tegl::WithoutAlpha(fill));
}

TEST_F(Polyline, AntialiasedStrokeAroundAFillStartsFromTheFillsVertices)
{
    vulkan->antialias = true;
    vulkan->fringeWidth = 1;
    vulkan->lineWidth = 3;
    vulkan->DrawPolyline(Square(false), true, true, true, 0);
    // Four rows of four: the fill's own vertices serve as the innermost row, and the stroke adds
    // three more. Three bands between them give eight triangles each.
    EXPECT_EQ(Vertices2D().size(), 4u + 3u * 4u);
    const auto indices = Indices2D();
    ASSERT_EQ(indices.size(), 6u + 3u * 8u * 3u);
    EXPECT_EQ(std::vector<uint32_t>(indices.begin() + 6, indices.begin() + 9), (std::vector<uint32_t>{0, 1, 4}));
    const auto vertices = Vertices2D();
    EXPECT_EQ(vertices[15].color >> 24, 0u) << "outer fringe transparent";
    EXPECT_EQ(vertices[4].color >> 24, 255u);
    // The solid part lies between the nominal edges, each fringe centred on one.
    EXPECT_NEAR(vertices[0].x, 2, 1e-5) << "the inner fringe from 2 to 1 inside, about the edge 1.5 inside";
    EXPECT_NEAR(vertices[4].x, 1, 1e-5);
    EXPECT_NEAR(vertices[8].x, -1, 1e-5);
    EXPECT_NEAR(vertices[12].x, -2, 1e-5);

    // Without the fill the inner row is written in the stroke colour, transparent.
    tegl::ClearOverlayBlock(block2D);
    vulkan->DrawPolyline(Square(false), true, true, false, 0);
    EXPECT_EQ(Vertices2D().size(), 16u);
    EXPECT_EQ(Vertices2D()[0].color >> 24, 0u);
}

TEST_F(Polyline, OpenTwoPointLineIsABandFlushWithItsEnds)
{
    vulkan->lineWidth = 2;
    vulkan->DrawPolyline({{0, 0}, {10, 0}}, false, true, false, -1);
    const auto vertices = Vertices2D();
    ASSERT_EQ(vertices.size(), 4u);
    EXPECT_EQ(Indices2D().size(), 6u);
    std::vector<float> ys;
    for (const tegl::Overlay2DVertex& v : vertices) {
        EXPECT_TRUE(v.x == 0 || v.x == 10) << v.x;
        ys.push_back(v.y);
    }
    // Sorted because which side of the line is written first does not matter here.
    std::sort(ys.begin(), ys.end());
    EXPECT_EQ(ys, (std::vector<float>{-1, -1, 1, 1}));
}

TEST_F(Polyline, NothingAskedOrTooFewPointsDrawNothing)
{
    vulkan->DrawPolyline(Square(false), true, false, false, -1);
    vulkan->DrawPolyline({{1, 1}}, false, true, true, -1);
    // Dropping the closing duplicate leaves a single point, too few for an outline or a fill.
    vulkan->DrawPolyline({{1, 1}, {1, 1}}, true, true, true, -1);
    EXPECT_EQ(block2D.vertices.usedCount, 0u);
    EXPECT_EQ(block2D.indices.usedCount, 0u);
    // Two points fill nothing but still get their outline.
    vulkan->DrawPolyline({{0, 0}, {5, 0}}, false, true, true, -1);
    EXPECT_EQ(block2D.vertices.usedCount, 4u);
    EXPECT_EQ(block2D.indices.usedCount, 6u);
}

TEST_F(Polyline, TransformIsAppliedBeforeOffsetting)
{
    vulkan->transform2D = {};
    vulkan->transform2D.m = tvect::M33f::Diagonal(3, 3, 1);
    vulkan->transform2D.t = {100, 0, 0};
    vulkan->DrawPolyline({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true, false, true, 0);
    const auto vertices = Vertices2D();
    ASSERT_EQ(vertices.size(), 4u);
    // The corner (10,10) is scaled first and then moved: 10 * 3 + 100 = 130 and 10 * 3 + 0 = 30.
    // Moving before scaling would give 330 for x.
    EXPECT_EQ(vertices[2].x, 130.0f);
    EXPECT_EQ(vertices[2].y, 30.0f);
}

}  // namespace
