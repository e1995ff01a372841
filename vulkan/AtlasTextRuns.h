// Glyph runs of a font atlas as a tagged text's painter sees them: the text state, and
// each run's glyph quads handed with the run's colour to a sink (the overlay block).
#pragma once

#include <functional>

#include "vulkan/FontAtlas.h"
#include "vulkan/TaggedTextLayout.h"
#include "vulkan/TextLayout.h"

namespace tegl {

using GlyphQuadSink = std::function<void(const GlyphQuad& quad, tvect::V4<float> color)>;

class AtlasTextRuns : public TextRunPainter {
public:
    AtlasTextRuns(tgl::FontAtlas& atlas, float uiScale, float snapBias, GlyphQuadSink sink);

    tvect::V2f DrawGlyphRun(const std::string& text, tvect::V2f position, int32_t face) override;
    float TextWidth(const std::string& text, int32_t face) override;
    tvect::V2f TextCursor() const override { return textCursor; }
    void SetTextCursor(tvect::V2f cursor) override { textCursor = cursor; }
    tvect::V4<float> TextColor() const override { return textColor; }
    void SetTextColor(tvect::V4<float> color) override { textColor = color; }

    tvect::V2f textCursor;
    tvect::V4<float> textColor{0, 0, 0, 1};

private:
    tgl::FontAtlas& atlas_;
    TextSnapping snapping_;
    GlyphQuadSink sink_;
};

}  // namespace tegl
