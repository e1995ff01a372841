// Glyph runs laid out on whole device pixels: the start and each glyph's left edge
// snapped, advances rounded up to pixels of the atlas scale, quads in corner order.
#include <gtest/gtest.h>

#include <vector>

#include "vulkan/TextLayout.h"

namespace {

using Glyph = tgl::FontAtlas::Glyph;

Glyph MakeGlyph(float advance, float xOffset = 0, float yOffset = 0, float width = 0, float height = 0)
{
    Glyph glyph;
    glyph.advance = advance;
    glyph.xOffset = xOffset;
    glyph.yOffset = yOffset;
    glyph.width = width;
    glyph.height = height;
    return glyph;
}

tegl::TextSnapping Snapping(float uiScale, float atlasScale) { return {uiScale, 0.0001f, atlasScale, 0.0001f}; }

TEST(TextLayout, AnEmptyRunStartsAndEndsOnTheSnappedPen)
{
    int quads = 0;
    const tvect::V2f pen =
        tegl::LayOutGlyphRun({}, {10.3f, 20.6f}, Snapping(1, 1), [&](const tegl::GlyphQuad&) { ++quads; });
    EXPECT_EQ(pen, (tvect::V2f{10, 21}));
    EXPECT_EQ(quads, 0);
    // At scale 2 the pen snaps to half units.
    EXPECT_EQ(tegl::LayOutGlyphRun({}, {10.3f, 20.6f}, Snapping(2, 2), [](const tegl::GlyphQuad&) {}),
              (tvect::V2f{10.5f, 20.5f}));
    EXPECT_EQ(tegl::SnapToPixel(-2.5f, 1, 0), -3.0f);  // halves away from zero
}

TEST(TextLayout, AdvancesAreRoundedUpToWholePixels)
{
    struct Case {
        float advance, scale, pixels;
    };
    const Case cases[] = {
        {7.1f, 1.5f, 11},  // 10.65 pixels
        {7.0f, 1.0f, 7},   // already whole
        {7.4f, 1.0f, 8},   // rounded down, then up by one
        {7.6f, 1.0f, 8},  {6.0f, 1.5f, 9}, {0.0f, 2.0f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.advance);
        EXPECT_FLOAT_EQ(tegl::PixelAdvance(MakeGlyph(c.advance), c.scale, 0.0001f) * c.scale, c.pixels);
    }
    const Glyph a = MakeGlyph(7.1f), b = MakeGlyph(7.0f);
    EXPECT_FLOAT_EQ(tegl::GlyphRunWidth({a, b, a}, Snapping(1.5f, 1.5f)), (11 + 11 + 11) / 1.5f);
}

TEST(TextLayout, GlyphQuadsSitOnTheBaselineWithTheirLeftEdgesOnPixels)
{
    Glyph glyph = MakeGlyph(6.2f, -0.4f, -9, 6, 11);
    glyph.texU0 = 0.25f;
    glyph.texV0 = 0.5f;
    glyph.texU1 = 0.75f;
    glyph.texV1 = 1.0f;
    std::vector<tegl::GlyphQuad> quads;
    const tvect::V2f pen = tegl::LayOutGlyphRun({glyph, glyph}, {10.3f, 20.6f}, Snapping(1, 1),
                                                [&](const tegl::GlyphQuad& quad) { quads.push_back(quad); });
    ASSERT_EQ(quads.size(), 2u);
    const tegl::GlyphQuad& first = quads[0];
    EXPECT_EQ(first.corners[0], (tvect::V2f{10, 12}));  // round(10 - 0.4), 21 - 9
    EXPECT_EQ(first.corners[1], (tvect::V2f{16, 12}));
    EXPECT_EQ(first.corners[2], (tvect::V2f{10, 23}));
    EXPECT_EQ(first.corners[3], (tvect::V2f{16, 23}));
    EXPECT_EQ(first.texCoords[0], (tvect::V2f{0.25f, 0.5f}));
    EXPECT_EQ(first.texCoords[1], (tvect::V2f{0.75f, 0.5f}));
    EXPECT_EQ(first.texCoords[2], (tvect::V2f{0.25f, 1.0f}));
    EXPECT_EQ(first.texCoords[3], (tvect::V2f{0.75f, 1.0f}));
    EXPECT_EQ(quads[1].corners[0], (tvect::V2f{17, 12}));  // the pen moved by 7 pixels
    EXPECT_EQ(pen, (tvect::V2f{24, 21}));
    // Two triangles over the four corners, counter to the painter's order of indices.
    EXPECT_EQ((std::vector<uint32_t>(std::begin(tegl::kGlyphQuadIndices), std::end(tegl::kGlyphQuadIndices))),
              (std::vector<uint32_t>{0, 3, 2, 0, 1, 3}));
}

}  // namespace
