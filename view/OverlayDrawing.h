// Small drawing helpers the overlay widgets share: scoped setters of the painter's settings,
// shapes built on the painter's polyline (tapered band, arc, segmented circle, rounded
// rectangle), a text drawer and a text width that matches the painter's pixel snapping.
// Each setter returns its guard armed: the setting comes back when the guard's scope ends,
// on every path.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/Vector.h"
#include "view/StateGuard.h"

namespace tgl {
class FontAtlas;
}

namespace tegl {

class TVulkan;

// A guard armed over a value that then takes a new one.
template <size_t Bytes>
class SettingGuard : public StateGuardOf<Bytes> {
public:
    template <typename T>
    SettingGuard(T& value, const T& newValue) : StateGuardOf<Bytes>(value)
    {
        value = newValue;
    }
};

// The stroke style: alignment, corner rule and cap rule, each guarded.
class StrokeStyleGuard {
public:
    explicit StrokeStyleGuard(TVulkan& device);

private:
    StateGuardOf<4> align, corners, caps;
};

// Red in bits 0-7, green 8-15, blue 16-23 and alpha 24-31, each over 255.
SettingGuard<16> PushFillColour(TVulkan& device, uint32_t packedColour);
SettingGuard<16> PushStrokeColour(TVulkan& device, const float rgb[3], float alpha);
SettingGuard<1> PushAntialias(TVulkan& device, bool on);
// Saves the stroke style and changes nothing: the caller may change it until the guard ends.
StrokeStyleGuard PushStrokeStyle(TVulkan& device);

// The arrow-shaped band of tgeom::BuildTaperedBand, closed and fanned from its tip.
void DrawTaperedBand(TVulkan& device, bool stroke, bool fill, tvect::V2f start, tvect::V2f end, float width,
                     float headLength, float headWidth, float startScale, float endScale);
// Appends the arc from startAngle to endAngle in as many pieces as keep it within the
// tolerance; the first point only when includeFirst.
void AppendArcByTolerance(tvect::V2f centre, float radius, float tolerance, std::vector<tvect::V2f>& points,
                          float startAngle, float endAngle, bool includeFirst);
// An open arc at the painter's curve tolerance.
void DrawArc(TVulkan& device, bool stroke, bool fill, tvect::V2f centre, float radius, float startAngle,
             float endAngle);
void DrawCircleSegments(TVulkan& device, bool stroke, bool fill, tvect::V2f centre, float radius, int segments,
                        float startAngle);
void DrawRoundedRect(TVulkan& device, bool stroke, bool fill, tvect::V2f origin, tvect::V2f size, float radius,
                     bool roundTopLeft, bool roundTopRight, bool roundBottomRight, bool roundBottomLeft);
// The text in the painter's current face; the pen after it.
tvect::V2f DrawText(TVulkan& device, const std::string& text, tvect::V2f position);

// The width of a UTF-8 text in one face of the atlas, each advance rounded up to the
// atlas's pixel grid as the drawing rounds it; 0 for an empty text.
float GlyphRunWidth(tgl::FontAtlas& atlas, const std::string& text, int32_t face);

}  // namespace tegl
