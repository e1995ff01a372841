// The overlay painter drawn by a view through the device's picking target: shapes, lines,
// a dashed line, a scene box and a projected fill in the 3D block, and a two-line tagged
// text, each seen at chosen pixels; the text's pixels show the atlas coverage of the glyph
// quads the same layout gives; and a block whose vertices overflowed, which is not drawn.
// A failing frame is written as PNG.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "tests/vulkan/OffscreenTarget.h"
#include "tests/vulkan/PainterFixture.h"
#include "tests/vulkan/PaintingView.h"
#include "vulkan/AtlasTextRuns.h"
#include "vulkan/ViewFramePicture.h"
#include "vulkan/VulkanCalls.h"

namespace {

// The view, the expected text and the loop over the text's pixels all use this size and origin, so
// a change moves the expectations with the drawing, except for the regions written out as numbers.
constexpr uint32_t kWidth = 200, kHeight = 120;
constexpr tvect::V2f kTextOrigin{10, 78};

// The third run has no text of its own and shows the parameter below. That gives 12, 7 and 7
// characters, 26 in all, which the vertex count in the test depends on.
tegl::TaggedText TwoLines()
{
    tegl::TaggedText layout{{0}, 16, {}};
    layout.runs.push_back({0, 0, false, "Overlay text", -1, 0, 0, true});
    layout.runs.push_back({0, 1, false, "Second ", 0, 0, 1, false});
    layout.runs.push_back({0, 1, true, "", -1, 0, 0, false});
    return layout;
}
const std::vector<std::string> kParameters{"line 42"};

// Shapes, lines, the scene's overlay and a tagged text.
void PaintShapes(tegl::TVulkan& p)
{
    // Colours, width, alignment and pattern are state of the wrapper and hold for all later calls,
    // so the order of these statements decides how each shape looks.
    p.fillColor = {1, 0, 0, 1};
    p.FillPolygon2D({{10, 10}, {50, 10}, {50, 40}, {10, 40}}, 0, false);
    p.strokeColor = {0, 0, 1, 1};
    p.lineWidth = 4;
    // With 0.5 the whole width lies outside the path: the edge at x 70 with width 4 is expected
    // from 66 to 70.
    p.strokeAlign = 0.5f;
    p.DrawPolyline({{70, 10}, {110, 10}, {110, 40}, {70, 40}, {70, 10}}, true, true, false, -1);
    p.fillColor = {0, 1, 0, 1};
    // The flags are swapped against the call above: this one fills and has no outline. The L is
    // concave, so it has to be cut into triangles properly; a plain fan could cover its notch.
    p.DrawPolyline({{130, 10}, {170, 10}, {170, 20}, {150, 20}, {150, 40}, {130, 40}}, true, false, true, -1);
    p.strokeColor = {0, 0, 0, 1};
    p.lineWidth = 2;
    p.DrawLine2D({10, 55}, {60, 55});
    p.linePattern = 3;
    p.DrawLine2D({10, 65}, {60, 65});
    // Without going back to 0 the pattern would still be set for the box outline.
    p.linePattern = 0;

    p.strokeColor = {0, 0.5f, 0, 1};
    // The lower corner comes first, then the upper one. The edge expected around y 75 fits ten
    // pixels per unit at z -10: the middle row 60 plus 1.5 * 10.
    const float box[6] = {3, -1.5f, -12, 7, -0.5f, -10};
    p.DrawBoxOutline(box);
    p.fillColor = {1, 0.5f, 0, 1};
    p.FillPolygonProjected({{180, 80, 0.5f}, {195, 80, 0.5f}, {195, 95, 0.5f}}, 0, true);

    tvect::V2f extent;
    p.DrawTaggedText(extent, TwoLines(), kTextOrigin, kParameters, {}, false);
}

// The red channel the text should leave on white: 255 times what every glyph quad over
// the pixel lets through of it.
std::vector<float> TextRed(tgl::FontAtlas& atlas)
{
    // Starts with everything let through and is multiplied by one minus the coverage for each
    // quad, as blending does. Two quads with coverage 128 on one pixel leave 255 * (127/255)^2,
    // about 63. Only red is modelled, because black and blue ink both have red 0 and so differ
    // from white there by coverage alone.
    std::vector<float> through(size_t{kWidth} * kHeight, 1.0f);
    tegl::AtlasTextRuns runs(atlas, 1.0f, 0.0001f, [&](const tegl::GlyphQuad& quad, tvect::V4<float>) {
        // Texture coordinates run from 0 to 1 and are scaled to texels. Corner 0 is the top left
        // and corner 3 the bottom right, and one texel is taken per pixel, so the comparison holds
        // only for text drawn at the atlas's own size.
        const float u0 = quad.texCoords[0].x * float(atlas.width), v0 = quad.texCoords[0].y * float(atlas.height);
        const int left = int(quad.corners[0].x), top = int(quad.corners[0].y);
        const int w = int(quad.corners[3].x) - left, h = int(quad.corners[3].y) - top;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (left + x >= 0 && top + y >= 0 && left + x < int(kWidth) && top + y < int(kHeight))
                    through[size_t(top + y) * kWidth + size_t(left + x)] *=
                        1.0f - atlas.pixels[size_t(v0 + float(y)) * atlas.width + size_t(u0 + float(x))] / 255.0f;
    });
    tvect::V2f extent;
    // The arguments have to match those in PaintShapes; otherwise the expected quads lie elsewhere
    // than the drawn ones.
    tegl::DrawTaggedText(extent, TwoLines(), kTextOrigin, kParameters, {}, false, runs);
    // Two lines of 16 units below the origin: 78 + 32 = 110.
    EXPECT_EQ(extent.y, kTextOrigin.y + 32) << "two lines";
    for (float& value : through) value *= 255.0f;
    return through;
}

using OverlayPainterRender = tsltest::DeviceTest;

TEST_F(OverlayPainterRender, ShapesLinesSceneOverlayAndTaggedTextShowWhereTheyWereDrawn)
{
    tsltest::PaintingView view(*vulkan, PaintShapes);
    tsltest::LookDownZ(view, kWidth, kHeight, -0.01f);
    const t3d::Image picture = tgl::CaptureViewFrame(view);
    ASSERT_EQ(picture.width, kWidth);
    ASSERT_EQ(picture.height, kHeight);
    tsltest::Frame frame{picture.width, picture.height, picture.pixels};
    // The next test shows that an overflowing block sets a bit here, so 0 says that everything
    // drawn found room.
    EXPECT_EQ(vulkan->gpu.changeFlags, 0u);
    // Fan 4, outline 8 (two for each of four corners), L 6, four for each of the two lines, and
    // four for each of the 26 characters, spaces included: 130. The box and the projected fill are
    // missing from the sum because they go into the 3D block.
    EXPECT_EQ(view.block2D.vertices.usedCount, 4u + 8u + 6u + 4u + 4u + 4u * 26u);

    const tsltest::Rgba white{255, 255, 255, tsltest::kAny}, red{255, 0, 0, tsltest::kAny};
    const tsltest::Rgba blue{0, 0, 255, tsltest::kAny}, green{0, 255, 0, tsltest::kAny};
    const tsltest::Rgba black{0, 0, 0, tsltest::kAny}, sceneGreen{0, 127, 0, tsltest::kAny};
    // The default tolerance of 2 also covers the half-intensity channels, where 127.5 may be
    // stored as 127 or 128.
    tsltest::ExpectRegions(frame,
                           {
                               {10, 10, 50, 40, red},           // the fan
                               {8, 25, 10, 26, white},          // ending at its edge
                               {66, 8, 70, 40, blue},           // outline outside the square, mitred corner
                               {70, 12, 110, 38, white},        // and nothing inside
                               {110, 25, 114, 26, blue},        //
                               {64, 25, 66, 26, white},         //
                               {130, 10, 170, 20, green},       // ear-clipped L
                               {130, 20, 150, 40, green},       //
                               {151, 21, 170, 40, white},       // its notch
                               {10, 54, 60, 56, black},         // two units wide
                               {10, 52, 60, 53, white},         //
                               {12, 64, 14, 66, black},         // pattern 3: dashes at 2 to 4 units
                               {10, 64, 12, 66, white},         // a gap at the line's start
                               {14, 64, 15, 66, white},         //
                               {140, 74, 160, 76, sceneGreen},  // the box's near bottom edge, projected
                               {190, 83, 194, 86, {255, 127, 0, tsltest::kAny}},  // the projected fill
                               {182, 90, 184, 94, white},                         // outside it
                           },
                           "overlay_painter");

    // The text's red channel is the coverage of its glyph quads, black and blue alike.
    const std::vector<float> expected = TextRed(*vulkan->GetFontAtlas(1));
    // The ink counts keep the comparison from passing on emptiness: if the layout gave no quads,
    // expectation and picture would both be white and nothing would be wrong.
    int wrong = 0, inked = 0, inkedSecondLine = 0;
    for (uint32_t y = uint32_t(kTextOrigin.y); y < kHeight; ++y)
        for (uint32_t x = 0; x < 120; ++x) {
            const float want = expected[size_t{y} * kWidth + x];
            if (std::abs(float(frame.At(x, y).r) - want) > 3) ++wrong;
            if (want < 128) {
                ++inked;
                // The second line starts at 78 + 16 = 94; counting from row 97 leaves room for
                // parts of the first line that reach below it.
                if (y > uint32_t(kTextOrigin.y) + 18) ++inkedSecondLine;
            }
        }
    EXPECT_EQ(wrong, 0) << "text pixels whose red is not the quads' coverage";
    EXPECT_GT(inked, 150);
    EXPECT_GT(inkedSecondLine, 60);
    const tsltest::Rgba secondLineInk = frame.At(14, 105);
    EXPECT_GE(secondLineInk.b, secondLineInk.r) << "the second line is blue";
    if (wrong != 0) frame.Save("overlay_painter_text");
}

using OverlayBlockDraw = tsltest::PainterTest;

TEST_F(OverlayBlockDraw, BlockWhoseVerticesOverflowedIsNotDrawn)
{
    constexpr uint32_t kSize = 32;
    tsltest::OffscreenTarget target(*vulkan, kSize, kSize);
    const tgl::Pipeline& direct2d = target.Entry(tegl::kDirect2d);
    const VkDescriptorSet font = target.TextureSet(direct2d, 0, vulkan->currentAtlas->texture);
    // Maps pixels to clip space: 0 goes to -1, 16 to 0 and 32 to 32 * 2/32 - 1 = 1.
    const tegl::OverlayPlacement placement{{2.0f / kSize, 2.0f / kSize}, {-1, -1}};
    // Six corners make a fan of four triangles, so 12 indices, exactly what the small block below
    // has room for.
    const std::vector<tvect::V2f> hexagon{{4, 4}, {16, 2}, {28, 4}, {28, 28}, {16, 30}, {4, 28}};
    // The polygon is put into the block before Render starts, so the block is complete when its
    // draw is recorded. The wrapper keeps pointing at the last block, so after the small one is
    // released the next call has to redirect it, which it does first.
    auto drawn = [&](tegl::OverlayBlock& block) {
        vulkan->overlay2D = &block;
        vulkan->fillColor = {1, 0, 0, 1};
        vulkan->FillPolygon2D(hexagon, 0, false);
        return target.Render([&](VkCommandBuffer commands) {
            target.Bind(commands, tegl::kDirect2d, {font});
            tegl::RecordOverlayDraw(commands, block, direct2d, placement, font, kSize, kSize);
        });
    };

    tegl::OverlayBlock small;  // four of the six vertices fit; every index does
    ASSERT_TRUE(tegl::CreateOverlayBlock(small, vulkan->gpu, sizeof(tegl::Overlay2DVertex), 4, 12));
    const tsltest::Frame dropped = drawn(small);
    // The indices were all stored although two vertices were dropped, so the index count alone
    // does not show that the block is unusable.
    EXPECT_EQ(small.indices.usedCount, 12u);
    EXPECT_NE(vulkan->gpu.changeFlags & 2u, 0u);
    EXPECT_TRUE(tsltest::AllPixelsAre(dropped, {0, 0, 0, 0})) << "indices naming dropped vertices are not drawn";
    tegl::ReleaseOverlayBlock(small);

    // The fixture's own block has room for all six vertices; the same hexagon now shows, which
    // proves that the empty frame before came from the overflow and not from the set-up.
    const tsltest::Frame whole = drawn(block2D);
    tsltest::ExpectRegions(whole, {{6, 6, 26, 26, {255, 0, 0, tsltest::kAny}}}, "overlay_block_draw");
}

TEST_F(OverlayBlockDraw, ClipRangesDrawTheirTrianglesOnlyInTheirRectangles)
{
    constexpr uint32_t kSize = 32;
    tsltest::OffscreenTarget target(*vulkan, kSize, kSize);
    const tgl::Pipeline& direct2d = target.Entry(tegl::kDirect2d);
    const VkDescriptorSet font = target.TextureSet(direct2d, 0, vulkan->currentAtlas->texture);
    const tegl::OverlayPlacement placement{{2.0f / kSize, 2.0f / kSize}, {-1, -1}};
    auto square = [&](float left, float top, float right, float bottom, float red, float green, float blue) {
        vulkan->fillColor = {red, green, blue, 1};
        vulkan->FillPolygon2D({{left, top}, {right, top}, {right, bottom}, {left, bottom}}, 0, false);
    };
    vulkan->overlay2D = &block2D;
    square(0, 0, 8, 32, 1, 0, 0);  // before any range: the whole view
    const float middle[4] = {8.5f, 4.2f, 15.5f, 27.8f};
    tegl::BeginOverlayClip(block2D, middle);  // rounded outwards: 8 to 16, 4 to 28
    square(0, 0, 32, 32, 0, 1, 0);
    const float outside[4] = {40, 0, 50, 32};
    tegl::BeginOverlayClip(block2D, outside);
    square(0, 0, 32, 32, 1, 1, 1);  // nothing of it is in the view
    const float right[4] = {24, 0, 32, 32};
    tegl::BeginOverlayClip(block2D, right);
    square(0, 0, 32, 32, 0, 0, 1);
    // Four squares were filled but three draws come out: the range from x 40 to 50 lies outside
    // the 32 pixel wide view and is left out. The first draw starts at index 0 and covers the
    // triangles made before any range began.
    const std::vector<tegl::OverlayDraw> draws = tegl::OverlayDraws(block2D, kSize, kSize);
    ASSERT_EQ(draws.size(), 3u);
    EXPECT_EQ(draws[0].firstIndex, 0u);
    EXPECT_EQ(draws[1].scissor.offset.x, 8);
    EXPECT_EQ(draws[1].scissor.offset.y, 4);
    EXPECT_EQ(draws[1].scissor.extent.width, 8u);
    EXPECT_EQ(draws[1].scissor.extent.height, 24u);
    EXPECT_EQ(draws[2].scissor.offset.x, 24);
    uint32_t recorded = 0;
    const tsltest::Frame frame = target.Render([&](VkCommandBuffer commands) {
        target.Bind(commands, tegl::kDirect2d, {font});
        recorded = tegl::RecordOverlayDraw(commands, block2D, direct2d, placement, font, kSize, kSize);
    });
    EXPECT_EQ(recorded, 3u) << "one indexed draw per range with triangles in the view";
    // The green and blue squares cover the whole view, so red surviving on the left shows that the
    // scissors hold. The strip from 16 to 24 belongs to no range and stays clear, and so do the
    // rows above 4 in the middle one.
    tsltest::ExpectRegions(frame,
                           {{0, 0, 8, 32, {255, 0, 0, tsltest::kAny}},
                            {8, 4, 16, 28, {0, 255, 0, tsltest::kAny}},
                            {8, 0, 16, 4, {0, 0, 0, 0}},
                            {16, 0, 24, 32, {0, 0, 0, 0}},
                            {24, 0, 32, 32, {0, 0, 255, tsltest::kAny}}},
                           "overlay_clip_ranges");
    // Clearing has to drop the ranges together with the triangles, or the next content would be
    // cut by old rectangles.
    tegl::ClearOverlayBlock(block2D);
    EXPECT_TRUE(block2D.clipRanges.empty());
}

TEST(OverlayClipRanges, ARangeStartingWhereTheLastDidReplacesItAndBadRectanglesDrawNothing)
{
    tegl::OverlayBlock block;
    const float first[4] = {0, 0, 4, 4}, second[4] = {1, 1, 2, 2};
    // No triangles are added between the two calls, so both ranges would start at the same index
    // and the first would be empty.
    tegl::BeginOverlayClip(block, first);
    tegl::BeginOverlayClip(block, second);
    ASSERT_EQ(block.clipRanges.size(), 1u);
    EXPECT_EQ(block.clipRanges[0].rect[0], 1.0f);
    // Six indices of a block that holds them, the last three in a range of no area or NaN.
    block.vertices.elementSize = 16;
    // Room for four vertices with four used, so the block counts as complete. OverlayDraws is
    // asked on a block filled in by hand, with no buffers made for it.
    block.vertices.byteSize = 16 * 4;
    block.vertices.usedCount = 4;
    block.indices.elementSize = 4;
    block.indices.byteSize = 4 * 6;
    block.indices.usedCount = 6;
    // The range starts at index 3, and its left and right edges are both 5. Its three indices give
    // no draw, and the first three, before the range, give the one that is counted.
    block.clipRanges = {{3, {5, 5, 5, 9}}};
    EXPECT_EQ(tegl::OverlayDraws(block, 10, 10).size(), 1u);
    // NaN makes every ordered comparison false and can't be converted to a pixel position, so it
    // has to be ruled out before the rounding.
    block.clipRanges = {{3, {std::nanf(""), 0, 4, 4}}};
    EXPECT_EQ(tegl::OverlayDraws(block, 10, 10).size(), 1u);
    // Five used vertices against room for four: the whole block is refused, even the first
    // triangle, which had a draw before.
    block.vertices.usedCount = 5;  // overflowed
    EXPECT_TRUE(tegl::OverlayDraws(block, 10, 10).empty());
}

}  // namespace
