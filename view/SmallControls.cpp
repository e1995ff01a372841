// The spot and the line slider: registration, clicks, drags, hover and drawing.
#include "view/SmallControls.h"

#include <algorithm>
#include <bit>

#include "foundation/NumberText.h"
#include "foundation/Rectangle.h"
#include "view/OverlayDrawing.h"
#include "view/OverlayWidgetView.h"
#include "view/PickingColour.h"
#include "vulkan/MainDevice.h"

namespace tegl {

namespace {

constexpr tvect::V4<float> kAccent{0.16f, 0.5f, 1.0f, 1.0f};
constexpr tvect::V4<float> kCyan{0.0f, 0.8f, 1.0f, 1.0f};
// Used in the picking pass only; wider than the drawn knob, so that a click close to it still
// hits.
constexpr float kSliderPickRadius = 8.0f;
constexpr float kKnobRadius = 3.0f;
// Compared with the mouse event's action, while the two constants below are compared with its
// phase; the shared value 2 is therefore no clash.
constexpr int32_t kDragAction = 2;
constexpr int32_t kDragMoves = 1;
constexpr int32_t kDragEnds = 2;

tvect::V4<float> WithAlpha(tvect::V4<float> colour, float alpha) { return {colour.x, colour.y, colour.z, alpha}; }

void RegisterHandle(tgl::Widget& widget)
{
    widget.passFlags |= PassFlag(kPassOverlay);
    widget.idCount = 1;
}

// Leaves the painter's fill colour changed, so the caller must hold a guard on it. The disc has no
// outline, which would be drawn in a colour that is not the id's.
void PickingFill(TVulkan& painter, uint32_t id, tvect::V2f centre, float radius)
{
    const std::array<float, 4> colour = PickingColour(id);
    painter.fillColor = {colour[0], colour[1], colour[2], colour[3]};
    painter.DrawCircle(false, true, centre, radius);
}

}  // namespace

// The result says only whether there is a text: it is true even when the widget has no view to
// show it in.
bool ShowHelpText(const tgl::Widget& widget, const std::string& helpText)
{
    if (helpText.empty()) return false;
    if (TVView* view = OverlayViewOf(widget)) view->WidgetSet().toolTip.Show(helpText);
    return true;
}

void HideToolTip(const tgl::Widget& widget)
{
    if (TVView* view = OverlayViewOf(widget)) view->WidgetSet().toolTip.Hide();
}

// With the value at 1, a pending drag of 20 and the default scale of 40 this gives 1 + 20 / 40 =
// 1.5. The minimum is tested first, so it wins if the bounds ever cross.
float Widget_UISpot::CurrentValue() const
{
    const float v = value + pendingDrag / valueScale;
    return minimum > v ? minimum : std::min(maximum, v);
}

void Widget_UISpot::Register() { RegisterHandle(*this); }

// A switch goes from 0 to 1 and from anything else to 0; a three-way spot runs 0, 1, 2, 0. The
// other kinds keep their value and only report the click.
bool Widget_UISpot::OnClick()
{
    if (kind == kSpotSwitch || kind == kSpotThreeWay) {
        if (kind == kSpotSwitch)
            value = value == 0.0f ? 1.0f : 0.0f;
        else
            value = value == 2.0f ? 0.0f : value + 1.0f;
        if (TVView* view = OverlayViewOf(*this)) view->redraw = 1;
    }
    HideToolTip(*this);
    // Sent after the change, so the owner receives the new value. It has to turn the low 32 bits
    // back into a float: 1.0 arrives as 0x3F800000, not as 1.
    if (owner) owner->OnChildAction(this, 0, std::bit_cast<uint32_t>(value));
    return true;
}

bool Widget_UISpot::OnDrag()
{
    // The switches change by clicks alone and leave the drag unhandled.
    if (kind == kSpotSwitch || kind == kSpotThreeWay) return false;
    TVView* view = OverlayViewOf(*this);
    if (!view) return true;
    const MouseEvent& mouse = view->mouse;
    tvect::V2f d{0.0f, 0.0f};
    // The distance is measured from the press, not from the last move, so each move replaces the
    // pending drag instead of adding to it. Dividing by the view's scale gives overlay units: 80
    // across at scale 2 is 40, one unit of value at the default value scale.
    if (mouse.action == kDragAction)
        d = {(mouse.currentPosition[0] - mouse.pressPosition[0]) / view->uiScale,
             (mouse.currentPosition[1] - mouse.pressPosition[1]) / view->uiScale};
    if (mouse.phase == kDragMoves) {
        if (kind == kSpotPoint) dragOffset = d;
        if (kind == kSpotValue) pendingDrag = d.x;
        if (kind == kSpotDistance) pendingDrag = d.y;
    } else if (mouse.phase == kDragEnds) {
        // The commit takes the offset stored by the last move, not the distance just measured, and
        // must come before the offsets are cleared below. A distance spot has no commit, so its
        // drag simply falls back to 0.
        if (kind == kSpotPoint) position = position + dragOffset;
        if (kind == kSpotValue) value = CurrentValue();
        dragOffset = {0.0f, 0.0f};
        pendingDrag = 0.0f;
    }
    return true;
}

bool Widget_UISpot::OnHover(bool) { return ShowHelpText(*this, helpText); }

void Widget_UISpot::Draw()
{
    TVView* view = OverlayViewOf(*this);
    if (!view) return;
    TVulkan& painter = view->Device();
    // The guards restore the painter's state on every way out, the early return of the picking
    // pass included. Their size is in bytes: three colours of four floats make 48.
    const StateGuardOf<48> colours(painter.fillColor, painter.strokeColor, painter.textColor);
    const SettingGuard<4> width(painter.lineWidth, 1.0f);
    const SettingGuard<1> antialias(painter.antialias, true);
    const StateGuardOf<4> face(painter.textFace);
    const tvect::V2f c = CurrentPosition();
    // Picking draws the bare disc at the dragged place, so the spot stays under the mouse while it
    // moves.
    if (registry->pickingPass) {
        PickingFill(painter, firstId, c, kSpotPickRadius);
        return;
    }
    painter.fillColor = IsHovered() ? tvect::V4<float>{0, 1, 1, 0.6f} : tvect::V4<float>{1, 1, 1, 0.6f};
    painter.strokeColor = {0, 0, 0, 0.999f};
    painter.DrawCircle(true, true, c, kSpotRadius);
    if (kind == kSpotSwitch) {
        painter.fillColor = {0, 0, 0, value == 1.0f ? 0.999f : 0.25f};
        painter.DrawCircle(false, true, c, 3.0f);
    } else if (kind == kSpotThreeWay) {
        const int32_t k = static_cast<int32_t>(value);
        // The offset is subtracted below: value 1 puts the dot at c.y + 4, value 2 at c.y - 4, and
        // 0 leaves it in the centre.
        const float g = k == 1 ? -4.0f : k == 2 ? 4.0f : 0.0f;
        painter.fillColor = {0, 0, 0, 0.999f};
        painter.DrawPolyline(tgeom::BuildRectangle({c.x - 1.5f, c.y - 2.0f}, {3.0f, 4.0f}), true, false, true, 0);
        painter.DrawCircle(false, true, {c.x, c.y - g}, 3.0f);
        painter.fillColor = {1, 1, 1, 0.8f};
        painter.DrawCircle(false, true, {c.x - 1.0f, c.y - g - 1.0f}, 1.5f);
    } else if (kind == kSpotValue) {
        painter.textColor = {0, 0, 0, 0.8f};
        painter.textFace = 3;
        // The text shows the current value, so it follows a running drag before anything is
        // committed.
        painter.DrawGlyphRun(tutil::FloatToText(CurrentValue()), {c.x, c.y + 20.0f}, painter.textFace);
    }
}

void Widget_UILineSlider::Register() { RegisterHandle(*this); }

bool Widget_UILineSlider::OnClick()
{
    HideToolTip(*this);
    if (owner) owner->OnChildAction(this, 0, reinterpret_cast<uint64_t>(this));
    return true;
}

// Each phase sends the same message as a click and also hides the tool tip.
bool Widget_UILineSlider::OnDrag() { return OnClick(); }

bool Widget_UILineSlider::OnHover(bool) { return ShowHelpText(*this, helpText); }

void Widget_UILineSlider::Draw()
{
    TVView* view = OverlayViewOf(*this);
    if (!view) return;
    TVulkan& painter = view->Device();
    const StateGuardOf<32> colours(painter.fillColor, painter.strokeColor);
    const SettingGuard<4> width(painter.lineWidth, 1.25f);
    const SettingGuard<1> antialias(painter.antialias, true);
    const tvect::V2f k = Knob();
    if (registry->pickingPass) {
        PickingFill(painter, firstId, k, kSliderPickRadius);
        return;
    }
    // This test must stay below the picking branch; above it, a hidden knob could no longer be
    // hit.
    if (hidden) return;
    const bool hovered = IsHovered();
    painter.fillColor = hovered ? tvect::V4<float>{0.65f, 0.9f, 1.0f, 1.0f} : tvect::V4<float>{0.5f, 0.75f, 1.0f, 0.8f};
    painter.strokeColor = WithAlpha(hovered ? kCyan : kAccent, 0.8f);
    painter.DrawCircle(true, true, k, kKnobRadius);
}

}  // namespace tegl
