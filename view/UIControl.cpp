// The controls' shared registration, drawing and hover, the button and the layouts.
#include "view/UIControl.h"

#include <algorithm>

#include "foundation/InstallationFolders.h"
#include "foundation/Rectangle.h"
#include "view/PainterScope.h"
#include "view/PickingColour.h"
#include "view/SvgIcon.h"
#include "view/TVView.h"
#include "view/ToolTip.h"
#include "view/ViewDisplayMode.h"
#include "view/WidgetRegistry.h"
#include "vulkan/MainDevice.h"

namespace tegl {

namespace {

// Controls form a tree of layouts and buttons that is registered from the top: a visible control
// updates its state, adds its children to the registry and then places them. Drawing splits in
// two: the picking pass fills the control's rectangle with its id colour, and other passes call
// the control's own DrawContent. Hover and click reach the view's single tool tip through the
// registry, so a control without one neither draws nor shows help. Positions are absolute overlay
// units, held as left, top, right and bottom in rect.
constexpr int32_t kFanFromFirst = 0;
constexpr float kButtonHeight = 16.0f;
constexpr tvect::V2f kFitMargin{4.0f, 2.0f};
constexpr float kButtonCornerRadius = 4.0f;
constexpr float kFace[3] = {0.98f, 0.98f, 0.98f};
constexpr float kAccent[3] = {0.16f, 0.5f, 1.0f};
constexpr float kCyan[3] = {0.0f, 0.8f, 1.0f};

tvect::V4<float> Rgba(const float rgb[3], float alpha) { return {rgb[0], rgb[1], rgb[2], alpha}; }

}  // namespace

// Null until the control has a registry, and also when the registry has no view; callers test for
// it.
TVView* Widget_UIControl::View() const { return registry ? static_cast<TVView*>(registry->ownerView) : nullptr; }

void Widget_UIControl::HideToolTip() const
{
    if (TVView* view = View()) view->WidgetSet().toolTip.Hide();
}

// Only addresses are kept, so the child must outlive its use by the layout. Adding it twice would
// list it twice.
void Widget_UIControl::AddChild(Widget_UIControl& layout, Widget_UIControl& child)
{
    child.parent = &layout;
    layout.children.push_back(&child);
}

void Widget_UIControl::MoveTo(float x, float y)
{
    const float width = rect[2] - rect[0], height = rect[3] - rect[1];
    rect = {x, y, x + width, y + height};
}

void Widget_UIControl::Register()
{
    const TVView* view = View();
    // Returning here or below leaves the children unregistered too, so hiding a layout hides
    // everything under it.
    if (view && view->frameDisplayMode && !view->frameDisplayMode->showOverlays) return;
    if (!visible) return;
    passFlags |= PassFlag(kPassOverlay);
    idCount = 1;
    // The order matters: the state is updated before anything is placed, and the children are
    // added before the layout runs because FitToText can measure only through a registry's view.
    UpdateState();
    for (Widget_UIControl* child : children) registry->Add(*child);
    LayoutChildren();
}

void Widget_UIControl::Draw()
{
    TVView* view = View();
    if (!view) return;
    TVulkan& painter = view->Device();
    // The whole rectangle takes the colour of the control's id, so rounded corners and gaps in an
    // icon still count as hits. The painter's fill is put back for the widgets drawn after this
    // one.
    if (registry->pickingPass) {
        const std::array<float, 4> colour = PickingColour(firstId);
        const tvect::V4<float> saved = painter.fillColor;
        painter.fillColor = {colour[0], colour[1], colour[2], colour[3]};
        painter.DrawPolyline(tgeom::BuildRectangle({rect[0], rect[1]}, {rect[2] - rect[0], rect[3] - rect[1]}), true,
                             false, true, kFanFromFirst);
        painter.fillColor = saved;
        return;
    }
    DrawContent();
}

bool Widget_UIControl::OnHover(bool)
{
    // False tells the caller that no tip was shown. A control with text restarts the tip's delay
    // on each call.
    if (helpText.empty()) return false;
    TVView* view = View();
    if (!view) return false;
    view->WidgetSet().toolTip.Show(helpText);
    return true;
}

Widget_UIButton::Widget_UIButton()
{
    fitWidth = true;
    // The height is fixed here: MoveTo keeps it and FitToText changes only the width.
    rect[3] = rect[1] + kButtonHeight;
}

bool Widget_UIButton::OnClick()
{
    if (disabled) return false;
    // The tip goes before the owner hears of the click, so it is down whatever the owner does
    // next.
    HideToolTip();
    if (owner) owner->OnChildAction(this, 0, 0);
    return true;
}

bool Widget_UIButton::OnHover(bool entered)
{
    if (disabled) return false;
    return Widget_UIControl::OnHover(entered);
}

void Widget_UIButton::SetIcons(const std::string& iconFile, const std::string& hoverIconFile)
{
    icon = iconFile;
    hoverIcon = hoverIconFile;
}

// Only the width can follow the label; the second flag is ignored. The result is the measured box
// around the origin, not the button's rectangle, and is empty without a view.
OverlayRect Widget_UIButton::FitToText(bool fitW, bool)
{
    TVView* view = View();
    if (!view) return {};
    const tvect::V4<float> measured = view->Device().MeasureText(label, {0.0f, 0.0f}, kFitMargin);
    if (fitW) rect[2] = rect[0] + (measured.z - measured.x);
    return {measured.x, measured.y, measured.z, measured.w};
}

void Widget_UIButton::DrawContent()
{
    TVView* view = View();
    if (!view) return;
    TVulkan& painter = view->Device();
    const ControlPainting scope(painter);
    // Opacity otherwise affects only the resting icon; frame and label have alphas of their own.
    if (opacity == 0.0f) return;

    const bool hovered = IsHovered();
    const float textAlpha = toggledOn ? 0.8f : 0.3f;
    const float white[3] = {1.0f, 1.0f, 1.0f}, black[3] = {0.0f, 0.0f, 0.0f};
    painter.fillColor = hovered ? Rgba(kAccent, 0.5f) : Rgba(kFace, 0.4f);
    painter.strokeColor = hovered ? Rgba(kCyan, 0.4f) : Rgba(kAccent, 0.2f);
    const float* textRgb = hovered ? white : black;

    // An icon replaces frame and label altogether.
    if (icon.empty()) {
        painter.DrawPolyline(
            tgeom::BuildRoundedRectangle({rect[0], rect[1]}, {rect[2] - rect[0], rect[3] - rect[1]},
                                         kButtonCornerRadius, painter.curveTolerance, true, true, true, true),
            true, true, true, kFanFromFirst);
        painter.textColor = Rgba(textRgb, textAlpha);
        // Measured without the margin that FitToText adds, so the bare text is centred. In a
        // button 16 high a text 10 high gets y = 3 + 10 = 13 below the top, the lower edge of the
        // centred text.
        const tvect::V4<float> measured = painter.MeasureText(label, {0.0f, 0.0f}, {0.0f, 0.0f});
        const float w = measured.z - measured.x, h = measured.w - measured.y;
        painter.DrawGlyphRun(label,
                             {rect[0] + (rect[2] - rect[0] - w) / 2.0f, rect[1] + (rect[3] - rect[1] - h) / 2.0f + h},
                             painter.textFace);
    }
    if (hovered && !hoverIcon.empty())
        SvgIcon::Load(painter, tutil::GetIconPath(hoverIcon), {rect[0], rect[1]}, hoverIconScale, 1.0f);
    else if (!hovered && !icon.empty())
        SvgIcon::Load(painter, tutil::GetIconPath(icon), {rect[0], rect[1]}, iconScale, opacity * 0.5f);
}

Widget_UILayout_Horizontal::Widget_UILayout_Horizontal()
{
    fitWidth = true;
    fitHeight = true;
}

void Widget_UILayout_Horizontal::LayoutChildren()
{
    float penX = rect[0] + insets[0], penY = rect[1] + insets[1];
    float extentX = 0.0f, extentY = 0.0f;
    for (Widget_UIControl* child : children) {
        // Fitted before it is moved, since MoveTo keeps the size and the pen advances by the final
        // width or height.
        child->FitToText(child->fitWidth, child->fitHeight);
        child->MoveTo(penX, penY);
        const OverlayRect placed = child->GetRect();
        extentX = std::max(extentX, placed[2]);
        extentY = std::max(extentY, placed[3]);
        if (horizontal)
            penX += child->rect[2] - child->rect[0] + spacing;
        else
            penY += child->rect[3] - child->rect[1] + spacing;
    }
    // The extents come from the placed edges, so the spacing after the last child is not counted.
    // From a left edge of 10 with insets of 2 and spacing 5, children 30 and 20 wide start at 12
    // and 47, and the layout ends at 67 + 2 = 69.
    rect[2] = extentX + insets[2];
    rect[3] = extentY + insets[3];
}

}  // namespace tegl

namespace tutil {

// Tells whether the hovered id lies between the first widget's first id and the last widget's last
// one, which presumes that ids were given out in that order. With first ids 10 and 14 and an
// idCount of 1 for the last, ids 10 to 14 match. The widget itself supplies the registry and must
// be interactive unless the registry's hit is exact.
bool IsIndexInRange(const tgl::Widget& widget, const tgl::Widget& first, const tgl::Widget& last)
{
    const tegl::WidgetRegistry* registry = widget.registry;
    if (!registry || !(widget.interactive || registry->hitExact)) return false;
    const uint32_t id = registry->hoverId;
    return first.firstId <= id && id < last.firstId + last.idCount;
}

}  // namespace tutil
