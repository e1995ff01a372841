// The edit box's registration, clicks, hover and drawing.
#include "view/EditBox.h"

#include "foundation/Rectangle.h"
#include "view/OverlayDrawing.h"
#include "view/PickingColour.h"
#include "view/StateGuard.h"
#include "view/TVView.h"
#include "view/WidgetRegistry.h"
#include "vulkan/MainDevice.h"
#include "vulkan/OverlayPainter.h"

namespace tegl {

namespace {

constexpr float kMinimumPickableOpacity = 0.1f;
constexpr uint32_t kTextCursor = 3;  // the view window's I-beam
constexpr int32_t kFanFromFirst = 0;
constexpr tvect::V4<float> kAccent{0.16f, 0.5f, 1.0f, 1.0f};

// Null for a widget that is in no registry. The cast is unchecked: the registry's owner has to be
// a TVView.
TVView* ViewOf(const tgl::Widget& widget)
{
    return widget.registry ? static_cast<TVView*>(widget.registry->ownerView) : nullptr;
}

void DrawBox(TVulkan& painter, const OverlayRect& rect, bool stroke, bool fill)
{
    painter.DrawPolyline(tgeom::BuildRectangle({rect[0], rect[1]}, {rect[2] - rect[0], rect[3] - rect[1]}), true,
                         stroke, fill, kFanFromFirst);
}

}  // namespace

void Widget_UIEditBox::Register()
{
    if (TVView* view = ViewOf(*this)) {
        TVulkan& painter = view->Device();
        // Measured anew because text, anchor or margin may have changed, and because Draw snaps
        // this rectangle in place. Without a view the old box stays.
        rect = MeasureLines(painter, {text}, anchor, {margin, margin}, 0.0f);
    }
    passFlags |= PassFlag(kPassOverlay);
    // Decided by the opacity at rest, not by the full opacity used while hovered: 0.1 gives no id,
    // 0.11 gives one.
    idCount = opacity > kMinimumPickableOpacity ? 1 : 0;
}

// A disabled box returns false and tells its owner nothing. Otherwise the tool tip is hidden
// before the owner is told, as the owner may open an editor in response.
bool Widget_UIEditBox::OnClick()
{
    if (disabled) return false;
    if (TVView* view = ViewOf(*this)) view->WidgetSet().toolTip.Hide();
    if (owner) owner->OnChildAction(this, 0, 0);
    return true;
}

// The tip is shown for a disabled box too.
bool Widget_UIEditBox::OnHover(bool)
{
    if (TVView* view = ViewOf(*this)) view->WidgetSet().toolTip.Show(helpText);
    return true;
}

void Widget_UIEditBox::Draw()
{
    TVView* view = ViewOf(*this);
    if (!view) return;
    TVulkan& painter = view->Device();
    const SettingGuard<4> face(painter.textFace, font);
    const SettingGuard<4> width(painter.lineWidth, 1.0f / view->uiScale);
    const StateGuardOf<sizeof(tvect::Transformf)> transform2D(painter.transform2D);
    if (!IsTransformSet(painter.transform2D)) painter.transform2D = {};
    // The box's own transform replaces the painter's and is not combined with it; the guard above
    // brings the former one back.
    if (hasTransform) painter.transform2D = transform;
    const StateGuardOf<16> fill(painter.fillColor);
    const StateGuardOf<16> stroke(painter.strokeColor);
    const StateGuardOf<16> textColour(painter.textColor);
    view->pixelGrid.SnapRect(rect.data());

    const bool highlighted = IsHovered();
    if (highlighted && !disabled && !registry->pickingPass) registry->cursorKind = kTextCursor;
    if (registry->pickingPass) {
        // The box is filled with the colour that encodes its picking id. Stroke and text are left
        // out, since their colours would be read as other ids.
        const std::array<float, 4> id = PickingColour(firstId);
        painter.fillColor = {id[0], id[1], id[2], id[3]};
        DrawBox(painter, rect, false, true);
        return;
    }
    const float alpha = highlighted ? 1.0f : opacity;
    if (highlighted) {
        // This guard ends with the block, so it covers the box and not the text below.
        const auto antialias = PushAntialias(painter, true);
        painter.fillColor = {1.0f, 1.0f, 1.0f, disabled ? alpha * 0.3f : alpha};
        painter.strokeColor = {0.0f, 0.0f, 0.0f, alpha * 0.3f};
        DrawBox(painter, rect, true, true);
    }
    if (!disabled)
        painter.textColor = {kAccent.x, kAccent.y, kAccent.z, alpha};
    else if (highlighted)
        painter.textColor = {0.4f, 0.4f, 0.4f, alpha};
    else
        painter.textColor = {0.35f, 0.45f, 0.6f, alpha};
    painter.DrawGlyphRun(text, anchor, font);
}

}  // namespace tegl
