// Laying out glyph runs of the font atlas: positions in logical units, glyph quads snapped
// to whole device pixels so that text stays sharp, advances rounded up to whole pixels.
// The overlay painter writes the quads into its 2D block.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "foundation/Vector.h"
#include "vulkan/FontAtlas.h"

namespace tegl {

using GlyphList = std::vector<std::reference_wrapper<const tgl::FontAtlas::Glyph>>;

// One glyph's quad: corners 0 top left, 1 top right, 2 bottom left, 3 bottom right.
struct GlyphQuad {
    tvect::V2f corners[4];
    tvect::V2f texCoords[4];
};
// The two triangles of a quad, relative to its first vertex.
inline constexpr uint32_t kGlyphQuadIndices[6] = {0, 3, 2, 0, 1, 3};

// How runs are snapped: the frame's UI scale and bias, and the atlas's scale and bias.
struct TextSnapping {
    float uiScale = 1.0f;
    float snapBias = 0.0001f;
    float atlasScale = 1.0f;
    float roundingBias = 0.0001f;
};
TextSnapping SnappingFor(const tgl::FontAtlas& atlas, float uiScale, float snapBias);

// A logical coordinate moved to the nearest device pixel (halves away from zero).
float SnapToPixel(float value, float uiScale, float snapBias);
// The glyph's advance rounded up to whole device pixels of the atlas scale.
float PixelAdvance(const tgl::FontAtlas::Glyph& glyph, float atlasScale, float roundingBias);

// Lays the glyphs out from a pen on the baseline at `position`, handing each quad to
// `quad` in order; returns the pen after the last glyph.
tvect::V2f LayOutGlyphRun(const GlyphList& glyphs, tvect::V2f position, const TextSnapping& snapping,
                          const std::function<void(const GlyphQuad&)>& quad);
// The pen advance of the run, without start snapping or glyph offsets.
float GlyphRunWidth(const GlyphList& glyphs, const TextSnapping& snapping);

}  // namespace tegl
