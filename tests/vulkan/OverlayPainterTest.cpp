// The overlay painter's geometry as written into the mapped blocks: vertex formats and
// colour packing, segment quads with and without fringes, fills by fan and ear clipping,
// projection into the view, box outlines, glyph runs, and blocks that overflow.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <vector>

#include "tests/vulkan/PainterFixture.h"
#include "vulkan/OverlayPainter.h"
#include "vulkan/VertexLayout.h"
#include "vulkan/scene/VertexPacking.h"

namespace {

using tegl::Overlay2DVertex;
using tegl::Overlay3DVertex;
using tegl::PackOverlayColor;
using tvect::V2f;
using tvect::V3f;

// Packing puts red in the lowest byte and alpha in the highest, so 0xFF000100 yields 255.
uint8_t Alpha(uint32_t color) { return uint8_t(color >> 24); }

TEST(OverlayVertex, FormatsAreThoseOfTheDirectPipelines)
{
    EXPECT_EQ(sizeof(Overlay2DVertex), 16u);
    EXPECT_EQ(sizeof(Overlay3DVertex), 20u);
    // The painter writes these structs straight into mapped memory and the pipelines step through
    // it by their binding stride, so a size that differs from the stride would shift each vertex
    // after the first.
    EXPECT_EQ(tegl::VertexLayout::Direct2d(0, 0, 3).binding.stride, sizeof(Overlay2DVertex));
    EXPECT_EQ(tegl::VertexLayout::Direct3d(0, 0, 3).binding.stride, sizeof(Overlay3DVertex));
    EXPECT_EQ(offsetof(Overlay2DVertex, uv), 8u);
    EXPECT_EQ(offsetof(Overlay2DVertex, color), 12u);
    // The third position float moves uv and colour four bytes further on than in the 2D vertex: 3
    // * 4 = 12 for uv, then two halves of two bytes each bring colour to 16.
    EXPECT_EQ(offsetof(Overlay3DVertex, uv), 12u);
    EXPECT_EQ(offsetof(Overlay3DVertex, color), 16u);
}

TEST(OverlayVertex, ColoursAreTruncatedTimes255WithRedLowest)
{
    struct Case {
        float r, g, b, a;
        uint32_t packed;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // In the second row the bytes from red upwards are 0x7F, 0x3F, 0xFE and 0xFF, read together as
    // 0xFFFE3F7F. Rounding instead of truncating would give 0x80, 0x40 and 0xFF for the first
    // three, so the row tells the two apart.
    for (const Case& c : std::vector<Case>{
             {1, 0, 0, 0, 0x000000FFu},
             {0.5f, 0.25f, 0.999f, 1, 0xFFFE3F7Fu},  // 127.5, 63.75, 254.7 truncated
             {0.0039f, 0.0040f, 0, 1, 0xFF000100u},  // 0.99 and 1.02
             {1.5f, -0.2f, nan, 2, 0xFF0000FFu},     // out of range clamped, NaN as 0
         })
        EXPECT_EQ(PackOverlayColor(c.r, c.g, c.b, c.a), c.packed) << c.r << " " << c.g << " " << c.b << " " << c.a;
    // Only the top byte is cleared. The colour channels must survive, so that an edge fading from
    // the full colour to this one changes in alpha alone.
    EXPECT_EQ(tegl::WithoutAlpha(0xFFFE3F7Fu), 0x00FE3F7Fu);
}

using OverlayPainter = tsltest::PainterTest;

TEST_F(OverlayPainter, LineIsOneQuadAcrossItsWidth)
{
    // This line takes vertices 0 to 3 and indices 0 to 5. The line under test then has to add 4 to
    // its indices, and a forgotten base would show up.
    vulkan->DrawLine2D({5, 5}, {5, 6});  // a base other than 0
    vulkan->strokeColor = {0.2f, 0.4f, 0.6f, 0.8f};
    vulkan->lineWidth = 2;
    vulkan->DrawLine2D({0, 0}, {10, 0});
    const auto vertices = Vertices2D();
    const auto indices = Indices2D();
    ASSERT_EQ(vertices.size(), 8u);
    ASSERT_EQ(indices.size(), 12u);
    // The two ends at half the width on one side come first, then the two ends on the other side.
    // The first side follows the normal (dy, -dx), which for a line along +x points to -y.
    const V2f positions[4] = {{0, -1}, {10, -1}, {0, 1}, {10, 1}};
    // U carries the pattern, 0 for a solid line, and V the distance from the start, so both
    // vertices at the far end hold 10.
    const uint32_t uv[4] = {tgl::PackHalf2(0, 0), tgl::PackHalf2(0, 10), tgl::PackHalf2(0, 0), tgl::PackHalf2(0, 10)};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(vertices[4 + k].x, positions[k].x) << k;
        EXPECT_EQ(vertices[4 + k].y, positions[k].y) << k;
        EXPECT_EQ(vertices[4 + k].uv, uv[k]) << k;
        EXPECT_EQ(vertices[4 + k].color, PackOverlayColor(0.2f, 0.4f, 0.6f, 0.8f));
    }
    const std::vector<uint32_t> quad(indices.begin() + 6, indices.end());
    // The corner order 0, 2, 3 and 0, 3, 1 shifted by the base 4.
    EXPECT_EQ(quad, (std::vector<uint32_t>{4, 6, 7, 4, 7, 5}));
    EXPECT_EQ(vulkan->gpu.changeFlags, 0u);
}

TEST_F(OverlayPainter, AntialiasedLinesFadeToTransparentFringes)
{
    // With width w = 2 and fringe f = 1 the opaque core reaches (w - f) / 2 = 0.5 from the centre
    // line and the transparent edge (w + f) / 2 = 1.5, which makes four offsets across and three
    // strips between them.
    vulkan->lineWidth = 2;
    vulkan->fringeWidth = 1;
    vulkan->antialias = true;
    vulkan->linePattern = 3;
    vulkan->DrawLine2D({0, 0}, {10, 0});
    auto vertices = Vertices2D();
    ASSERT_EQ(vertices.size(), 8u);
    // Each strip repeats the quad order 0, 2, 3, 0, 3, 1 with a base two higher than the last,
    // because neighbouring strips share the pair of vertices on their common offset.
    EXPECT_EQ(Indices2D(), (std::vector<uint32_t>{0, 2, 3, 0, 3, 1, 2, 4, 5, 2, 5, 3, 4, 6, 7, 4, 7, 5}));
    const float across[4] = {-1.5f, -0.5f, 0.5f, 1.5f};
    const uint8_t alpha[4] = {0, 255, 255, 0};
    for (int k = 0; k < 4; ++k)
        for (int end = 0; end < 2; ++end) {
            const Overlay2DVertex& v = vertices[2 * k + end];
            EXPECT_EQ(v.y, across[k]) << k;
            EXPECT_EQ(v.x, end == 0 ? 0.0f : 10.0f);
            EXPECT_EQ(Alpha(v.color), alpha[k]) << k;
            // U is the pattern number negated. This keeps patterns apart from texture coordinates,
            // which are positive.
            EXPECT_EQ(v.uv, tgl::PackHalf2(-3, end == 0 ? 0.0f : 10.0f)) << "pattern 3 along the line";
        }

    // A line no wider than the fringe: three offsets, its middle alpha scaled by w / f.
    tegl::ClearOverlayBlock(block2D);
    // Here w = 0.5 and f = 1, so no opaque core is left. The outer offsets lie a whole fringe from
    // the centre, at 1 and not at (0.5 + 1) / 2 = 0.75, and the middle alpha is 255 * 0.5 = 127.5,
    // truncated to 127.
    vulkan->lineWidth = 0.5f;
    vulkan->DrawLine2D({0, 0}, {0, 4});
    vertices = Vertices2D();
    ASSERT_EQ(vertices.size(), 6u);
    EXPECT_EQ(Indices2D().size(), 12u);
    EXPECT_EQ(vertices[0].x, 1.0f);  // normal (dy, -dx) of a line down +y points to +x
    EXPECT_EQ(vertices[2].x, 0.0f);
    EXPECT_EQ(vertices[4].x, -1.0f);
    EXPECT_EQ(Alpha(vertices[0].color), 0);
    EXPECT_EQ(Alpha(vertices[2].color), 127);
    EXPECT_EQ(Alpha(vertices[4].color), 0);
}

TEST_F(OverlayPainter, ZeroLengthLineCoversNothingAndTransformsMoveLines)
{
    // A segment without length has no direction to normalise. All its corners must fall on the
    // point itself; a NaN from dividing by zero would fail these comparisons, since NaN equals
    // nothing.
    vulkan->DrawLine2D({3, 3}, {3, 3});
    for (const Overlay2DVertex& v : Vertices2D()) {
        EXPECT_EQ(v.x, 3.0f);
        EXPECT_EQ(v.y, 3.0f);
    }
    tegl::ClearOverlayBlock(block2D);
    vulkan->transform2D = {};
    vulkan->transform2D.m = tvect::M33f::Diagonal(2, 2, 1);
    vulkan->transform2D.t = {100, 50, 7};
    vulkan->lineWidth = 2;
    vulkan->DrawLine2D({0, 0}, {5, 0});
    const auto vertices = Vertices2D();
    ASSERT_EQ(vertices.size(), 4u);
    // The end points are transformed first and the width is applied afterwards: (0, 0) becomes
    // (100, 50), then half the width of 2 gives y = 49, where a scaled width would give 48. The
    // far end is 5 * 2 + 100 = 110.
    EXPECT_EQ(vertices[0].x, 100.0f);
    EXPECT_EQ(vertices[0].y, 49.0f);  // the width is not scaled
    EXPECT_EQ(vertices[3].x, 110.0f);
    EXPECT_EQ(vertices[3].uv, tgl::PackHalf2(0, 10)) << "the distance along the drawn line";
}

TEST_F(OverlayPainter, FillsFanFromTheirCentreOrAreEarClipped)
{
    const std::vector<V2f> square{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    vulkan->fillColor = {0, 1, 0, 0.5f};
    // The second argument is the index of the fan's centre, and -1 asks for ear clipping. Each
    // call appends its own four vertices, so the bases are 0, 4 and 8.
    vulkan->FillPolygon2D(square, 0, false);
    vulkan->FillPolygon2D(square, 2, false);
    vulkan->FillPolygon2D(square, -1, false);
    const auto indices = Indices2D();
    ASSERT_EQ(indices.size(), 18u);
    // A fan starts at its centre and walks round the outline. From centre 2 the triangles are 2,
    // 3, 0 and 2, 0, 1, which the base 4 turns into 6, 7, 4 and 6, 4, 5.
    EXPECT_EQ(std::vector<uint32_t>(indices.begin(), indices.begin() + 12),
              (std::vector<uint32_t>{0, 1, 2, 0, 2, 3, 6, 7, 4, 6, 4, 5}));
    // The order in which ears are cut is left open; the indices need only stay within the third
    // square's vertices, 8 to 11.
    for (size_t i = 12; i < 18; ++i) {
        EXPECT_GE(indices[i], 8u);
        EXPECT_LT(indices[i], 12u);
    }
    const auto vertices = Vertices2D();
    ASSERT_EQ(vertices.size(), 12u);
    const tgl::FontAtlas& atlas = *vulkan->currentAtlas;
    for (const Overlay2DVertex& v : vertices) {
        // Full coverage at this texel leaves the fill colour as it is, so fills and glyphs can
        // share one pipeline and one atlas.
        EXPECT_EQ(v.uv, tgl::PackHalf2(atlas.halfTexelU, atlas.halfTexelV)) << "the white texel";
        EXPECT_EQ(v.color, PackOverlayColor(0, 1, 0, 0.5f));
    }

    // Fewer than three points and a centre that is no vertex draw nothing; a set transform
    // moves the points unless they are pretransformed.
    tegl::ClearOverlayBlock(block2D);
    vulkan->FillPolygon2D({{0, 0}, {1, 1}}, -1, false);
    // For four points the accepted centres are 0 to 3, plus -1 for ear clipping. The values 4 and
    // -2 lie just outside at either end.
    vulkan->FillPolygon2D(square, 4, false);
    vulkan->FillPolygon2D(square, -2, false);
    EXPECT_EQ(block2D.vertices.usedCount, 0u);
    EXPECT_EQ(block2D.indices.usedCount, 0u);
    // A default transform has an identity matrix, so setting only the translation moves the corner
    // (10, 10) to (30, 40). The pretransformed copy keeps 10.
    vulkan->transform2D = {};
    vulkan->transform2D.t = {20, 30, 0};
    vulkan->FillPolygon2D(square, 0, false);
    vulkan->FillPolygon2D(square, 0, true);
    const auto moved = Vertices2D();
    ASSERT_EQ(moved.size(), 8u);
    EXPECT_EQ(moved[2].x, 30.0f);
    EXPECT_EQ(moved[2].y, 40.0f);
    EXPECT_EQ(moved[6].x, 10.0f);
}

TEST_F(OverlayPainter, ScenePointsAreProjectedIntoTheViewsPixels)
{
    tgl::TVView view(vulkan);
    // The last argument times z is the size of a pixel in scene units: -0.01 * -10 = 0.1 at depth
    // 10 and 0.12 at depth 12. The view's centre is pixel (50, 40), and y is flipped.
    tsltest::LookDownZ(view, 100, 80, -0.01f);
    V3f point{1, 2, -10};
    vulkan->ProjectPoint(point);  // no view yet: unchanged
    EXPECT_EQ(point.x, 1.0f);
    vulkan->currentView = &view;
    vulkan->ProjectPoint(point);
    EXPECT_FLOAT_EQ(point.x, 60.0f);  // 1 / 0.1 + 50
    EXPECT_FLOAT_EQ(point.y, 20.0f);  // 40 - 2 / 0.1
    EXPECT_FLOAT_EQ(point.z, 0.95f);  // 0.5 / -10 + 1

    vulkan->transform3D = {};
    vulkan->transform3D.t = {1, 0, 0};  // before projection
    vulkan->transform2D = {};
    vulkan->transform2D.t = {0, 5, 0.01f};  // after it, depth included
    // The projection overwrites its argument, so the point has to be set again. It moves to x = 1
    // in the scene and projects to (60, 20, 0.95); the 2D transform then adds 5 to y and 0.01 to
    // the depth.
    point = {0, 2, -10};
    vulkan->ProjectPoint(point);
    EXPECT_FLOAT_EQ(point.x, 60.0f);
    EXPECT_FLOAT_EQ(point.y, 25.0f);
    EXPECT_FLOAT_EQ(point.z, 0.96f);
}

TEST_F(OverlayPainter, BoxOutlineIsTwelveProjectedSegments)
{
    tgl::TVView view(vulkan);
    tsltest::LookDownZ(view, 100, 80, -0.01f);
    vulkan->currentView = &view;
    // The three minima come first, then the three maxima.
    const float box[6] = {-1, -1, -12, 1, 1, -10};
    vulkan->DrawBoxOutline(box);
    const auto vertices = Vertices3D();
    // Edges share no corners: 12 segments of 4 vertices make 48, and 12 of 6 indices make 72.
    ASSERT_EQ(vertices.size(), 48u);
    EXPECT_EQ(Indices3D().size(), 72u);
    EXPECT_EQ(Vertices2D().size(), 0u);
    // First edge (x0,y0,z0)-(x1,y0,z0): at depth 12 a unit is 1 / 0.12 pixels.
    EXPECT_NEAR(vertices[0].x, 50 - 1 / 0.12f, 1e-3);
    EXPECT_NEAR(vertices[1].x, 50 + 1 / 0.12f, 1e-3);
    EXPECT_NEAR(vertices[0].y, 40 + 1 / 0.12f - 0.5f, 1e-3) << "half a pixel of width across";
    EXPECT_NEAR(vertices[0].z, 0.5f / -12 + 1, 1e-6);
    // The low half of the packed uv is U.
    for (const Overlay3DVertex& v : vertices) EXPECT_EQ(v.uv & 0xFFFFu, 0u) << "pattern 0, never a texel";
    // The last edge is the vertical one at (x0, y1) from z0 to z1.
    EXPECT_NEAR(vertices[44].z, 0.5f / -12 + 1, 1e-6);
    EXPECT_NEAR(vertices[45].z, 0.5f / -10 + 1, 1e-6);
}

TEST_F(OverlayPainter, ProjectedFillsGoIntoTheSceneBlock)
{
    tgl::TVView view(vulkan);
    tsltest::LookDownZ(view, 100, 80, -0.01f);
    vulkan->currentView = &view;
    vulkan->fillColor = {1, 0, 0, 1};
    vulkan->FillPolygonProjected({{0, 0, -10}, {1, 0, -10}, {1, 1, -10}, {0, 1, -10}}, -1);
    vulkan->FillPolygonProjected({{5, 5, 0.5f}, {9, 5, 0.5f}, {9, 9, 0.5f}}, 0, true);
    const auto vertices = Vertices3D();
    ASSERT_EQ(vertices.size(), 7u);
    // The ear-clipped square gives two triangles and the three-point fan one, so 3 * 3 = 9
    // indices.
    EXPECT_EQ(Indices3D().size(), 9u);
    EXPECT_FLOAT_EQ(vertices[1].x, 60.0f);
    EXPECT_FLOAT_EQ(vertices[2].y, 30.0f);
    EXPECT_EQ(vertices[4].x, 5.0f);  // already projected
    EXPECT_EQ(vertices[4].z, 0.5f);
    EXPECT_EQ(vertices[4].color, PackOverlayColor(1, 0, 0, 1));
}

TEST_F(OverlayPainter, OverflowingBlockDropsTheElementCountsItAndAsksToGrow)
{
    tegl::OverlayBlock small;
    // Room for one and a half lines: each needs 4 vertices and 6 indices, so the second one runs
    // over both limits.
    ASSERT_TRUE(tegl::CreateOverlayBlock(small, vulkan->gpu, sizeof(Overlay2DVertex), 6, 9));
    vulkan->overlay2D = &small;
    vulkan->lineWidth = 2;
    vulkan->DrawLine2D({0, 0}, {10, 0});
    EXPECT_EQ(vulkan->gpu.changeFlags, 0u);
    // A bit set beforehand shows that the request to grow is added to the flags and does not
    // replace them.
    vulkan->gpu.changeFlags = 1;
    vulkan->DrawLine2D({0, 5}, {10, 5});  // vertices 4 and 5 fit, 6 and 7 do not; 3 of 6 indices
    EXPECT_EQ(vulkan->gpu.changeFlags, 3u) << "2 ORed in";
    // The counts run on past the capacities of 6 and 9, so they tell how much room the whole
    // drawing would have needed.
    EXPECT_EQ(small.vertices.usedCount, 8u);
    EXPECT_EQ(small.indices.usedCount, 12u);
    const auto vertices = tsltest::Written<Overlay2DVertex>(small.vertices);
    ASSERT_EQ(vertices.size(), 6u);
    EXPECT_EQ(vertices[5].y, 4.0f);
    EXPECT_EQ(tsltest::Written<uint32_t>(small.indices), (std::vector<uint32_t>{0, 2, 3, 0, 3, 1, 4, 6, 7}));
    EXPECT_EQ(tegl::OverlayBaseVertex(small.vertices), 6u) << "capped at the capacity";
    EXPECT_EQ(std::count(vulkan->gpu.mappedBlocks.begin(), vulkan->gpu.mappedBlocks.end(), &small.vertices), 1)
        << "mapped once, on its first write";
    tegl::ReleaseOverlayBlock(small);
    // Releasing must also take the block off the list of mapped blocks, which would otherwise keep
    // the address of a local variable.
    EXPECT_EQ(std::count(vulkan->gpu.mappedBlocks.begin(), vulkan->gpu.mappedBlocks.end(), &small.vertices), 0);
    // The painter must point at the fixture's block again before the local one goes out of scope.
    vulkan->overlay2D = &block2D;
}

TEST_F(OverlayPainter, GlyphRunsAreSnappedQuadsOfTheTextColour)
{
    // Even an empty run rounds the pen to whole pixels and stores it as the text cursor.
    EXPECT_EQ(vulkan->DrawGlyphRun("", {10.3f, 20.6f}, 0), (V2f{10, 21}));
    EXPECT_EQ(vulkan->textCursor, (V2f{10, 21}));
    EXPECT_EQ(block2D.vertices.usedCount, 0u);
    vulkan->textColor = {0, 0, 1, 1};
    // The line occupies vertices 0 to 3, so the first glyph starts at base 4.
    vulkan->DrawLine2D({0, 0}, {1, 0});
    const V2f pen = vulkan->DrawGlyphRun("Ab", {10.3f, 20.6f}, 0);
    EXPECT_FLOAT_EQ(pen.x, 10 + vulkan->TextWidth("Ab", 0));
    EXPECT_EQ(pen.y, 21.0f);
    const auto vertices = Vertices2D();
    const auto indices = Indices2D();
    ASSERT_EQ(vertices.size(), 4u + 8u);
    ASSERT_EQ(indices.size(), 6u + 12u);
    // Glyph quads use the order 0, 3, 2, 0, 1, 3, unlike the 0, 2, 3, 0, 3, 1 of lines. Corners 0
    // and 1 share a y, corners 0 and 2 an x.
    EXPECT_EQ(std::vector<uint32_t>(indices.begin() + 6, indices.begin() + 12),
              (std::vector<uint32_t>{4, 7, 6, 4, 5, 7}));
    for (size_t i = 4; i < vertices.size(); ++i) {
        EXPECT_EQ(vertices[i].color, PackOverlayColor(0, 0, 1, 1));
        EXPECT_EQ(vertices[i].x, std::round(vertices[i].x)) << "on whole pixels at scale 1";
    }
    EXPECT_EQ(vertices[4].y, vertices[5].y);
    EXPECT_EQ(vertices[4].x, vertices[6].x);
}

TEST_F(OverlayPainter, TaggedTextKeepsTheCallersColours)
{
    vulkan->fillColor = {0.1f, 0.2f, 0.3f, 0.4f};
    vulkan->strokeColor = {0.5f, 0.6f, 0.7f, 0.8f};
    vulkan->textColor = {0, 0, 0, 1};
    tegl::TaggedText layout{{0, 40}, 14, {}};
    layout.runs.push_back({0, 0, false, "red", 1, 0, 0, false});
    // This run has no text of its own and draws the parameter "7". A red of -1 means that the
    // colour in force stays.
    layout.runs.push_back({1, 0, true, "", -1, 0, 0, true});
    layout.runs.push_back({0, 3, false, "next", -1, 0, 0, false});
    tvect::V2f extent;
    EXPECT_EQ(vulkan->DrawTaggedText(extent, layout, {5, 5}, {"7"}, {}, true), &extent);
    EXPECT_EQ(block2D.vertices.usedCount, 0u) << "measuring writes nothing";
    EXPECT_EQ(extent.y, 33.0f);
    vulkan->DrawTaggedText(extent, layout, {5, 5}, {"7"}, {}, false);
    // Eight glyphs of four vertices: three for "red", one for the parameter and four for "next".
    // Vertex 12 is therefore the first corner of the parameter's glyph.
    EXPECT_EQ(block2D.vertices.usedCount, 4u * 8u);
    EXPECT_EQ(Vertices2D()[0].color, PackOverlayColor(1, 0, 0, 1)) << "the run's own colour";
    EXPECT_EQ(Vertices2D()[12].color, PackOverlayColor(1, 0, 0, 1)) << "kept by the parameter run";
    // The runs' colours must not leak into the caller's state, so all three colours are compared
    // after drawing.
    EXPECT_EQ(vulkan->textColor, (tvect::V4<float>{0, 0, 0, 1}));
    EXPECT_EQ(vulkan->fillColor, (tvect::V4<float>{0.1f, 0.2f, 0.3f, 0.4f}));
    EXPECT_EQ(vulkan->strokeColor, (tvect::V4<float>{0.5f, 0.6f, 0.7f, 0.8f}));
}

TEST_F(OverlayPainter, FrameDefaultsAndAnUnsetTargetDrawNothing)
{
    vulkan->uiScale = 2;
    vulkan->ResetDrawingState();
    EXPECT_EQ(vulkan->fillColor, (tvect::V4<float>{1, 1, 1, 1}));
    EXPECT_EQ(vulkan->strokeColor, (tvect::V4<float>{0, 0, 0, 1}));
    EXPECT_EQ(vulkan->miterLimit, 10.0f);
    EXPECT_EQ(vulkan->fringeWidth, 0.5f);
    EXPECT_EQ(vulkan->curveTolerance, 0.1f);
    EXPECT_FALSE(tegl::IsTransformSet(vulkan->transform2D));
    EXPECT_FALSE(tegl::IsTransformSet(vulkan->transform3D));
    // The scale goes back to 1 before the glyph run below, because snapping to whole pixels
    // depends on it.
    vulkan->uiScale = 1;

    vulkan->overlay2D = nullptr;
    vulkan->overlay3D = nullptr;
    vulkan->DrawLine2D({0, 0}, {1, 1});
    vulkan->DrawPolyline({{0, 0}, {1, 0}, {1, 1}}, true, true, true, -1);
    vulkan->FillPolygonProjected({{0, 0, 0.5f}, {1, 0, 0.5f}, {1, 1, 0.5f}}, 0, true);
    // The pen is still worked out and returned when there is no block to write to, so layout does
    // not depend on a target.
    EXPECT_EQ(vulkan->DrawGlyphRun("x", {1, 1}, 0).y, 1.0f);
    EXPECT_EQ(block2D.vertices.usedCount + block3D.vertices.usedCount, 0u);
    // Only the bit that asks for growth is tested: a null target is skipped and not treated as a
    // full block.
    EXPECT_EQ(vulkan->gpu.changeFlags & 2u, 0u) << "glyph x is rasterised already";
}

}  // namespace
