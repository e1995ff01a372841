// The overlay widgets' shared drawing helpers over the device's painter.
#include "view/OverlayDrawing.h"

#include <cmath>
#include <numbers>

#include "foundation/ArcPoints.h"
#include "foundation/ChordSteps.h"
#include "foundation/Rectangle.h"
#include "foundation/TaperedBand.h"
#include "vulkan/MainDevice.h"
#include "vulkan/TextLayout.h"

namespace tegl {

namespace {

// Implements the overlay widgets' scoped painter settings and shapes. The Push functions return
// guards that put the old setting back, while the shape functions build a point list with the
// tgeom helpers and hand it to the painter's DrawPolyline with a fan start that suits the shape.
// Arcs and rounded corners read the painter's curve tolerance at the call, so a caller sets it
// beforehand.
constexpr int32_t kFanFromFirst = 0;
// Counted from zero; it must follow any change to the point order of BuildTaperedBand.
constexpr int32_t kFanFromTip = 3;  // the band's fourth point is the arrow's tip

}  // namespace

StrokeStyleGuard::StrokeStyleGuard(TVulkan& device)
    : align(device.strokeAlign), corners(device.miterLimit), caps(device.capRule)
{
}

// Keep the result in a named variable: a discarded guard ends with its statement, and the old fill
// is back before anything is drawn.
SettingGuard<16> PushFillColour(TVulkan& device, uint32_t packedColour)
{
    auto channel = [packedColour](int byte) {
        // 0x80FF0000 gives red 0, green 0, blue 255 / 255 = 1 and alpha 128 / 255, about 0.5.
        return static_cast<float>((packedColour >> (8 * byte)) & 0xFFu) / 255.0f;
    };
    return SettingGuard<16>(device.fillColor, tvect::V4<float>{channel(0), channel(1), channel(2), channel(3)});
}

SettingGuard<16> PushStrokeColour(TVulkan& device, const float rgb[3], float alpha)
{
    return SettingGuard<16>(device.strokeColor, tvect::V4<float>{rgb[0], rgb[1], rgb[2], alpha});
}

SettingGuard<1> PushAntialias(TVulkan& device, bool on) { return SettingGuard<1>(device.antialias, on); }

StrokeStyleGuard PushStrokeStyle(TVulkan& device) { return StrokeStyleGuard(device); }

void DrawTaperedBand(TVulkan& device, bool stroke, bool fill, tvect::V2f start, tvect::V2f end, float width,
                     float headLength, float headWidth, float startScale, float endScale)
{
    const std::vector<tvect::V2f> band =
        tgeom::BuildTaperedBand(start, end, width, headLength, headWidth, startScale, endScale);
    device.DrawPolyline(band, true, stroke, fill, kFanFromTip);
}

void AppendArcByTolerance(tvect::V2f centre, float radius, float tolerance, std::vector<tvect::V2f>& points,
                          float startAngle, float endAngle, bool includeFirst)
{
    float sweep = endAngle - startAngle;
    // From 3/2 pi to 1/2 pi the sweep is -pi, which becomes pi. Only one turn is added, so the
    // angles should lie within a turn of each other; equal angles give 0, not a full circle. The
    // sweep only sets the piece count, and AppendArcPoints receives the angles as they came.
    if (sweep < 0.0f) sweep += 2.0f * std::numbers::pi_v<float>;
    // Bounded: a zero tolerance or radius must not ask for an endless point list.
    const int pieces = tgeom::RoundSteps(tgeom::ArcPieces(sweep, radius, tolerance));
    tgeom::AppendArcPoints(centre, radius, pieces, points, startAngle, endAngle, includeFirst);
}

void DrawArc(TVulkan& device, bool stroke, bool fill, tvect::V2f centre, float radius, float startAngle, float endAngle)
{
    std::vector<tvect::V2f> points;
    AppendArcByTolerance(centre, radius, device.curveTolerance, points, startAngle, endAngle, true);
    device.DrawPolyline(points, false, stroke, fill, kFanFromFirst);
}

void DrawCircleSegments(TVulkan& device, bool stroke, bool fill, tvect::V2f centre, float radius, int segments,
                        float startAngle)
{
    // The caller fixes the segment count here; the curve tolerance plays no part.
    device.DrawPolyline(tgeom::BuildCircle(centre, radius, segments, startAngle), true, stroke, fill, kFanFromFirst);
}

void DrawRoundedRect(TVulkan& device, bool stroke, bool fill, tvect::V2f origin, tvect::V2f size, float radius,
                     bool roundTopLeft, bool roundTopRight, bool roundBottomRight, bool roundBottomLeft)
{
    const std::vector<tvect::V2f> outline = tgeom::BuildRoundedRectangle(
        origin, size, radius, device.curveTolerance, roundTopLeft, roundTopRight, roundBottomRight, roundBottomLeft);
    device.DrawPolyline(outline, true, stroke, fill, kFanFromFirst);
}

tvect::V2f DrawText(TVulkan& device, const std::string& text, tvect::V2f position)
{
    return device.DrawGlyphRun(text, position, device.textFace);
}

float GlyphRunWidth(tgl::FontAtlas& atlas, const std::string& text, int32_t face)
{
    if (text.empty()) return 0.0f;
    // Picks the overload that takes a glyph list, not this function again.
    return GlyphRunWidth(atlas.GetGlyphs(text, face), TextSnapping{1.0f, 0.0001f, atlas.scale, atlas.roundingBias});
}

}  // namespace tegl
