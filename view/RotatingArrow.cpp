// The rotating arrow button: its tracks, its proximity hint and its swinging head.
#include "view/RotatingArrow.h"

#include <cmath>

#include "view/OverlayDrawing.h"
#include "view/PickingColour.h"
#include "view/TVView.h"
#include "vulkan/MainDevice.h"

namespace tegl {

namespace {

// Draws an arrow-shaped button whose look follows the pointer. DrawContent fills the shape with
// the id's colour in the picking pass, shows a fading hint at rest, and adds a swinging head when
// hovered. The shapes all go through DrawArrow, so the picked area matches the drawn arrow. The
// swing track holds the progress that SwingDirection turns into a direction, and it is stopped
// whenever the button is drawn unhovered. The arrow's ends and target direction must be set before
// drawing.
constexpr tvect::V4<float> kAccent{0.16f, 0.5f, 1.0f, 1.0f};
constexpr tvect::V4<float> kCyan{0.0f, 0.8f, 1.0f, 1.0f};
constexpr float kHintDistance = 300.0f;
constexpr float kOutlineDistance = 50.0f;

tvect::V4<float> WithAlpha(tvect::V4<float> colour, float alpha) { return {colour.x, colour.y, colour.z, alpha}; }

void DrawArrow(TVulkan& painter, bool stroke, bool fill, tvect::V2f tail, tvect::V2f tip)
{
    DrawTaperedBand(painter, stroke, fill, tail, tip, kArrowShaftWidth, kArrowHeadLength, kArrowHeadWidth, 1.0f, 1.0f);
}

}  // namespace

Widget_UIButtonArrow_Rotating::Widget_UIButtonArrow_Rotating()
{
    // Keys pair a time in seconds with a value: trackA stays at 0 until 1.5 and reaches 1 at 2.5,
    // while trackB stays at 1 until 0.75 and is down to 0 at 1.5.
    trackA.keys = {{0.0f, 0.0f}, {1.5f, 0.0f}, {2.5f, 1.0f}};
    trackA.playMode = kPlayHold;
    trackB.keys = {{0.0f, 1.0f}, {0.75f, 1.0f}, {1.5f, 0.0f}};
    trackB.playMode = kPlayOnce;
    swing.keys = {{0.0f, 0.0f}, {0.5f, 0.0f}, {0.99f, 1.0f}};
    swing.playMode = kPlayHold;
}

void Widget_UIButtonArrow_Rotating::Register()
{
    passFlags |= PassFlag(kPassOverlay);
    idCount = 1;
    registry->AdvanceAnimation(useTrackA ? trackA : trackB, true, false, false);
}

tvect::V2f Widget_UIButtonArrow_Rotating::SwingDirection(float s) const
{
    tvect::V2f d = arrowEnd - arrowStart;
    const float length = d.Length();
    if (length > 0.0f) d = d * (1.0f / length);
    const float tx = targetDirection.x, ty = targetDirection.y;
    // The signed angle from the target to the arrow; negating it below turns the arrow towards the
    // target. For d = (1, 0) and target (0, 1) it is -90 degrees, so s = 0.5 turns d by +45
    // degrees and s = 1 lands on the target. The target's length does not matter.
    const float angle = std::atan2(tx * d.y - d.x * ty, d.x * tx + d.y * ty);
    const float theta = -(s * angle);
    return {d.x * std::cos(theta) - d.y * std::sin(theta), d.x * std::sin(theta) + d.y * std::cos(theta)};
}

void Widget_UIButtonArrow_Rotating::DrawContent()
{
    TVView* view = View();
    if (!view) return;
    TVulkan& painter = view->Device();
    const StateGuardOf<32> colours(painter.fillColor, painter.strokeColor);
    const SettingGuard<4> width(painter.lineWidth, 1.25f);
    const SettingGuard<1> antialias(painter.antialias, true);
    if (registry->pickingPass) {
        const std::array<float, 4> id = PickingColour(firstId);
        painter.fillColor = {id[0], id[1], id[2], id[3]};
        DrawArrow(painter, false, true, arrowStart, arrowEnd);
        return;
    }
    const bool hovered = IsHovered();
    // The advanced track only keeps frames coming; hovering decides what shows.
    opacity = hovered ? 1.0f : 0.0f;
    if (!hovered) {
        // Stopped here so that the next hover begins the swing from its still phase.
        swing.started = swing.running = false;
        const tvect::V2f pointer{view->mouse.currentPosition[0] / view->uiScale,
                                 view->mouse.currentPosition[1] / view->uiScale};
        const float dist = (pointer - (arrowStart + arrowEnd) * 0.5f).Length();
        if (dist < kHintDistance) {
            // Both hints fade linearly with the distance from the arrow's middle, in overlay
            // units: the fill has alpha 0.2 at 150, the outline 0.2 at 25.
            painter.fillColor = {1.0f, 1.0f, 1.0f, (1.0f - dist / kHintDistance) * 0.4f};
            DrawArrow(painter, false, true, arrowStart, arrowEnd);
        }
        if (dist < kOutlineDistance) {
            painter.strokeColor = {0.0f, 0.0f, 0.0f, (1.0f - dist / kOutlineDistance) * 0.4f};
            DrawArrow(painter, true, false, arrowStart, arrowEnd);
        }
        return;
    }
    registry->AdvanceAnimation(swing, true, false, false);
    painter.lineWidth = 4.0f;
    const float length = (arrowEnd - arrowStart).Length();
    const tvect::V2f r = SwingDirection(swing.Value());
    painter.fillColor = {1.0f, 1.0f, 1.0f, 0.4f};
    painter.strokeColor = WithAlpha(kCyan, 0.35f);
    // The tip runs on a circle around arrowStart with the arrow's length as radius. For an arrow
    // 44 long the piece covers 19.9 to 44 along r. It is drawn first, so the main arrow lies over
    // it.
    DrawArrow(painter, true, true, arrowStart + r * (length - kSwingingHeadLength), arrowStart + r * length);
    painter.fillColor = WithAlpha(kAccent, 0.9f);
    DrawArrow(painter, false, true, arrowStart, arrowEnd);
    painter.strokeColor = WithAlpha(kCyan, 0.7f);
    DrawArrow(painter, true, false, arrowStart, arrowEnd);
}

}  // namespace tegl
