// The overlay button's registration, clicks, hover and drawing.
#include "view/OverlayButton.h"

#include "foundation/Rectangle.h"
#include "view/OverlayDrawing.h"
#include "view/PickingColour.h"
#include "view/TVView.h"
#include "view/WidgetRegistry.h"
#include "vulkan/MainDevice.h"

namespace tegl {

namespace {

// Draws a labelled box in the overlay pass and paints the same box in its id colour for picking,
// so picture and hit area agree. Register reserves the one id that Draw encodes. Hover shows the
// help text as a tool tip; a click hides it and then tells the owner.
constexpr int32_t kFanFromFirst = 0;

// The cast is unchecked, so the registry's ownerView must really be a TVView.
TVView* ViewOf(const tgl::Widget& widget)
{
    return widget.registry ? static_cast<TVView*>(widget.registry->ownerView) : nullptr;
}

}  // namespace

void Widget_OverlayButton::Register()
{
    idCount = 1;
    passFlags |= PassFlag(kPassOverlay);
}

bool Widget_OverlayButton::OnClick()
{
    if (TVView* view = ViewOf(*this)) view->WidgetSet().toolTip.Hide();
    if (owner) owner->OnChildAction(this, 0, 0);
    return true;
}

bool Widget_OverlayButton::OnHover(bool)
{
    if (helpText.empty()) return false;
    if (TVView* view = ViewOf(*this)) view->WidgetSet().toolTip.Show(helpText);
    return true;
}

void Widget_OverlayButton::MoveTo(float x, float y)
{
    // The default 20 by 16 box moved to (100, 50) becomes {100, 50, 120, 66}.
    const float w = rect[2] - rect[0], h = rect[3] - rect[1];
    rect = {x, y, x + w, y + h};
}

void Widget_OverlayButton::Draw()
{
    TVView* view = ViewOf(*this);
    // The view test comes first because ViewOf gives null without a registry, which makes
    // registry->mode readable here.
    if (!view || registry->mode != kPassOverlay) return;
    TVulkan& painter = view->Device();
    const StateGuardOf<16> fill(painter.fillColor);
    const StateGuardOf<16> stroke(painter.strokeColor);
    const StateGuardOf<16> text(painter.textColor);
    const auto antialias = PushAntialias(painter, true);
    const auto outline = tgeom::BuildRectangle({rect[0], rect[1]}, {rect[2] - rect[0], rect[3] - rect[1]});
    // Stays ahead of the opacity test, so an invisible button can still be picked. Only the fill
    // is drawn: a rim in strokeColor would read back as another id.
    if (registry->pickingPass) {
        const std::array<float, 4> id = PickingColour(firstId);
        painter.fillColor = {id[0], id[1], id[2], id[3]};
        painter.DrawPolyline(outline, true, false, true, kFanFromFirst);
        return;
    }
    if (opacity <= 0.0f) return;
    const bool hovered = IsHovered();
    // The control palette: hovered in accent with a cyan rim, at rest in face with an accent rim.
    painter.fillColor = hovered ? tvect::V4<float>{0.16f, 0.5f, 1.0f, 0.5f * opacity}
                                : tvect::V4<float>{0.98f, 0.98f, 0.98f, 0.4f * opacity};
    painter.strokeColor = hovered ? tvect::V4<float>{0.0f, 0.8f, 1.0f, 0.4f * opacity}
                                  : tvect::V4<float>{0.16f, 0.5f, 1.0f, 0.2f * opacity};
    painter.DrawPolyline(outline, true, true, true, kFanFromFirst);
    painter.textColor = hovered ? tvect::V4<float>{1, 1, 1, opacity} : tvect::V4<float>{0, 0, 0, opacity};
    painter.DrawGlyphRun(label, {rect[0] + 4.0f, rect[3] - 4.0f}, 0);
}

}  // namespace tegl
