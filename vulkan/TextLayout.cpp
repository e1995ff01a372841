// Glyph quads and advances of text runs.
#include "vulkan/TextLayout.h"

#include <cmath>

namespace tegl {

// Turns glyph metrics into quads and pen movement. LayOutGlyphRun snaps the starting pen, then for
// each glyph snaps the left edge, emits the quad and moves the pen by PixelAdvance; GlyphRunWidth
// sums the same advances without quads. Positions use the UI scale while advances use the atlas
// scale, so both travel in one TextSnapping.
TextSnapping SnappingFor(const tgl::FontAtlas& atlas, float uiScale, float snapBias)
{
    return {uiScale, snapBias, atlas.scale, atlas.roundingBias};
}

float SnapToPixel(float value, float uiScale, float snapBias)
{
    // With scale 2, 10.3 becomes 20.6, rounds to 21 and returns 10.5.
    return std::round(value * uiScale + snapBias) / uiScale;
}

float PixelAdvance(const tgl::FontAtlas::Glyph& glyph, float atlasScale, float roundingBias)
{
    const float rounded = std::round(glyph.advance * atlasScale + roundingBias) / atlasScale;
    // Rounding may go down, so a pixel is added then: at scale 1, 7.3 rounds to 7 and becomes 8,
    // while 7.6 is already 8.
    return glyph.advance > rounded ? rounded + 1.0f / atlasScale : rounded;
}

tvect::V2f LayOutGlyphRun(const GlyphList& glyphs, tvect::V2f position, const TextSnapping& snapping,
                          const std::function<void(const GlyphQuad&)>& quad)
{
    tvect::V2f pen{SnapToPixel(position.x, snapping.uiScale, snapping.snapBias),
                   SnapToPixel(position.y, snapping.uiScale, snapping.snapBias)};
    for (const tgl::FontAtlas::Glyph& glyph : glyphs) {
        const float left = SnapToPixel(pen.x + glyph.xOffset, snapping.uiScale, snapping.snapBias);
        const float top = pen.y + glyph.yOffset;
        const float right = left + glyph.width, bottom = top + glyph.height;
        quad({{{left, top}, {right, top}, {left, bottom}, {right, bottom}},
              {{glyph.texU0, glyph.texV0},
               {glyph.texU1, glyph.texV0},
               {glyph.texU0, glyph.texV1},
               {glyph.texU1, glyph.texV1}}});
        pen.x += PixelAdvance(glyph, snapping.atlasScale, snapping.roundingBias);
    }
    return pen;
}

float GlyphRunWidth(const GlyphList& glyphs, const TextSnapping& snapping)
{
    float width = 0;
    for (const tgl::FontAtlas::Glyph& glyph : glyphs)
        width += PixelAdvance(glyph, snapping.atlasScale, snapping.roundingBias);
    return width;
}

}  // namespace tegl
