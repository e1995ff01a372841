// Glyph runs laid out from the atlas's glyphs.
#include "vulkan/AtlasTextRuns.h"

#include <utility>

namespace tegl {

// Draws and measures runs of atlas glyphs with one snapping computed at construction; drawing
// hands the quads to the sink and leaves the cursor where the layout ended.
AtlasTextRuns::AtlasTextRuns(tgl::FontAtlas& atlas, float uiScale, float snapBias, GlyphQuadSink sink)
    : atlas_(atlas), snapping_(SnappingFor(atlas, uiScale, snapBias)), sink_(std::move(sink))
{
}

tvect::V2f AtlasTextRuns::DrawGlyphRun(const std::string& text, tvect::V2f position, int32_t face)
{
    // Copied first, so one run keeps one colour even if the sink changes textColor.
    const tvect::V4<float> color = textColor;
    textCursor = LayOutGlyphRun(atlas_.GetGlyphs(text, face), position, snapping_,
                                [&](const GlyphQuad& quad) { sink_(quad, color); });
    return textCursor;
}

float AtlasTextRuns::TextWidth(const std::string& text, int32_t face)
{
    return GlyphRunWidth(atlas_.GetGlyphs(text, face), snapping_);
}

}  // namespace tegl
