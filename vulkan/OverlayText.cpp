// The overlay painter's text: glyph runs from the current atlas as textured quads in the
// 2D block, their widths, and tagged texts laid out over the painter's text state.
#include "vulkan/MainDevice.h"
#include "vulkan/OverlayPainter.h"
#include "vulkan/TextLayout.h"
#include "vulkan/scene/VertexPacking.h"

namespace tegl {

namespace {

// The painter as a tagged text sees it.
class PainterTextRuns : public TextRunPainter {
public:
    // Keeps a reference, so it must not outlive the painter; DrawTaggedText holds it only for one
    // call.
    explicit PainterTextRuns(TVulkan& vulkan) : vulkan_(vulkan) {}

    tvect::V2f DrawGlyphRun(const std::string& text, tvect::V2f position, int32_t face) override
    {
        return vulkan_.DrawGlyphRun(text, position, face);
    }
    float TextWidth(const std::string& text, int32_t face) override { return vulkan_.TextWidth(text, face); }
    tvect::V2f TextCursor() const override { return vulkan_.textCursor; }
    // Writes straight into the painter's state, so the cursor a tagged text sets is the one the
    // next operation sees.
    void SetTextCursor(tvect::V2f cursor) override { vulkan_.textCursor = cursor; }
    tvect::V4<float> TextColor() const override { return vulkan_.textColor; }
    void SetTextColor(tvect::V4<float> color) override { vulkan_.textColor = color; }

private:
    TVulkan& vulkan_;
};

}  // namespace

tvect::V2f TVulkan::DrawGlyphRun(const std::string& text, tvect::V2f position, int32_t faceIndex)
{
    if (!currentAtlas) {
        // Without an atlas nothing is drawn, but the cursor still moves to the snapped start
        // position.
        textCursor = {SnapToPixel(position.x, uiScale, snapBias), SnapToPixel(position.y, uiScale, snapBias)};
        return textCursor;
    }
    const uint32_t color = PackOverlayColor(textColor.x, textColor.y, textColor.z, textColor.w);
    textCursor =
        LayOutGlyphRun(currentAtlas->GetGlyphs(text, faceIndex), position,
                       SnappingFor(*currentAtlas, uiScale, snapBias), [&](const GlyphQuad& quad) {
                           // Without a 2D block the run is still laid out, so the cursor advances
                           // as if it had been drawn.
                           if (!overlay2D) return;
                           // Taken anew for each glyph, before its four vertices go in, because
                           // the quad's indices count from it.
                           const uint32_t base = OverlayBaseVertex(overlay2D->vertices);
                           for (int corner = 0; corner < 4; ++corner) {
                               // The transform acts on the laid-out corners only; the cursor
                               // returned stays in untransformed units.
                               const tvect::V2f at = Transformed2D(*this, quad.corners[corner]);
                               const tvect::V2f& uv = quad.texCoords[corner];
                               AppendVertex(*overlay2D, Overlay2DVertex{at.x, at.y, tgl::PackHalf2(uv.x, uv.y), color});
                           }
                           for (uint32_t index : kGlyphQuadIndices) AppendIndex(*overlay2D, base + index);
                       });
    return textCursor;
}

// Uses the same glyphs and snapping as DrawGlyphRun, so that measuring follows drawing, but leaves
// the cursor alone.
float TVulkan::TextWidth(const std::string& text, int32_t faceIndex)
{
    if (!currentAtlas) return 0;
    return GlyphRunWidth(currentAtlas->GetGlyphs(text, faceIndex), SnappingFor(*currentAtlas, uiScale, snapBias));
}

tvect::V2f* TVulkan::DrawTaggedText(tvect::V2f& extent, const TaggedText& layout, tvect::V2f origin,
                                    const std::vector<std::string>& parameters, const LineMask& lineMask,
                                    bool measureOnly)
{
    // Fill and stroke colours are copied here and put back after the call, so a tagged text cannot
    // change them for later shapes.
    const tvect::V4<float> fill = fillColor, stroke = strokeColor;
    PainterTextRuns runs(*this);
    // The qualifier is needed: inside this method the plain name finds the member, which hides the
    // free function.
    tegl::DrawTaggedText(extent, layout, origin, parameters, lineMask, measureOnly, runs);
    fillColor = fill;
    strokeColor = stroke;
    return &extent;
}

// Faces 3 to 5 are small and 6 upwards big; everything below 3, negative numbers included, is
// normal.
float TVulkan::FaceSize(int32_t faceIndex) const
{
    if (faceIndex >= 6) return bigTextSize;
    if (faceIndex >= 3) return smallTextSize;
    return normalTextSize;
}

// The anchor is the text's lower left corner, with y growing downwards, and the height is one face
// size whatever the text. Anchor (100, 50), margin (4, 2), size 12 and width 30 give left 96, top
// 36, right 134, bottom 52.
tvect::V4<float> TVulkan::MeasureText(const std::string& text, tvect::V2f anchor, tvect::V2f margin)
{
    return {anchor.x - margin.x, anchor.y - margin.y - FaceSize(textFace),
            anchor.x + margin.x + TextWidth(text, textFace), anchor.y + margin.y};
}

}  // namespace tegl
