// The small buttons row: its buttons' state, layout, drawing and clicks.
#include "view/SmallButtons.h"

#include <algorithm>

#include "foundation/Mutex.h"
#include "foundation/Rectangle.h"
#include "view/OverlayDrawing.h"
#include "view/OverlayWidgetView.h"
#include "view/PickingColour.h"
#include "view/ViewPage.h"
#include "vulkan/MainDevice.h"
#include "vulkan/Window.h"

namespace tegl {

namespace {

constexpr tvect::V4<float> kFace{0.98f, 0.98f, 0.98f, 1.0f};
constexpr tvect::V4<float> kAccent{0.16f, 0.5f, 1.0f, 1.0f};
constexpr tvect::V4<float> kCyan{0.0f, 0.8f, 1.0f, 1.0f};
constexpr float kCornerRadius = 4.0f;
constexpr int32_t kFanFromFirst = 0;

tvect::V4<float> WithAlpha(tvect::V4<float> colour, float alpha) { return {colour.x, colour.y, colour.z, alpha}; }

}  // namespace

void SmallToggleButton::Register()
{
    if (!visible) return;
    passFlags |= PassFlag(kPassOverlay);
    idCount = 1;
}

void SmallToggleButton::FitToText()
{
    TVView* view = OverlayViewOf(*this);
    if (!view) return;
    TVulkan& painter = view->Device();
    const tvect::V4<float> measured = painter.MeasureText(label, {0.0f, 0.0f}, {4.0f, 2.0f});
    rect[2] = rect[0] + (measured.z - measured.x);
}

void SmallToggleButton::Draw()
{
    TVView* view = OverlayViewOf(*this);
    if (!view) return;
    TVulkan& painter = view->Device();
    const StateGuardOf<48> colours(painter.fillColor, painter.strokeColor, painter.textColor);
    const SettingGuard<4> width(painter.lineWidth, 1.0f);
    const SettingGuard<1> antialias(painter.antialias, true);
    const tvect::V2f origin{rect[0], rect[1]}, size{rect[2] - rect[0], rect[3] - rect[1]};
    if (registry->pickingPass) {
        const std::array<float, 4> id = PickingColour(firstId);
        painter.fillColor = {id[0], id[1], id[2], id[3]};
        painter.DrawPolyline(tgeom::BuildRectangle(origin, size), true, false, true, kFanFromFirst);
        return;
    }
    const bool hovered = IsHovered();
    painter.fillColor = hovered ? WithAlpha(kAccent, 0.5f) : WithAlpha(kFace, 0.4f);
    painter.strokeColor = hovered ? WithAlpha(kCyan, 0.4f) : WithAlpha(kAccent, 0.2f);
    const float textAlpha = toggledOn ? 0.8f : 0.3f;
    painter.textColor = hovered ? tvect::V4<float>{1.0f, 1.0f, 1.0f, textAlpha} : tvect::V4<float>{0, 0, 0, textAlpha};
    DrawRoundedRect(painter, true, true, origin, size, kCornerRadius, true, true, true, true);
    const tvect::V4<float> text = painter.MeasureText(label, {0.0f, 0.0f}, {0.0f, 0.0f});
    const float w = text.z - text.x, h = text.w - text.y;
    painter.DrawGlyphRun(label, {rect[0] + (size.x - w) / 2, rect[1] + (size.y - h) / 2 + h}, painter.textFace);
}

bool SmallToggleButton::OnClick()
{
    if (TVView* view = OverlayViewOf(*this)) view->WidgetSet().toolTip.Hide();
    if (owner) owner->OnChildAction(this, 0, 0);
    return true;
}

bool SmallToggleButton::OnHover(bool)
{
    if (helpText.empty()) return false;
    if (TVView* view = OverlayViewOf(*this)) view->WidgetSet().toolTip.Show(helpText);
    return true;
}

Widget_SmallButtons::Widget_SmallButtons()
    : nodes(this, "Nod", "Toggle Nodes"),
      selection(this, "Sel", "Toggle Selection Info"),
      pixelTest(this, "Pix", "Toggle PixelTest"),
      debug(this, "Deb", "Toggle Debug Info"),
      log(this, "Log", "Toggle log")
{
}

bool* SmallButtonSetting(Widget_SmallButtons& row, ViewPage& page, const tgl::Widget* button)
{
    if (button == &row.nodes) return &page.showNodes;
    if (button == &row.selection) return &page.showSelectionInfo;
    if (button == &row.pixelTest) return &page.showPixelTest;
    if (button == &row.debug) return &page.showDebugInfo;
    if (button == &row.log) return &page.showLog;
    return nullptr;
}

void Widget_SmallButtons::Register()
{
    TVView* view = OverlayViewOf(*this);
    if (!view || !OverlaysShown(*view)) return;
    passFlags |= PassFlag(kPassOverlay);
    idCount = 1;
    UpdateState();
    for (SmallToggleButton* button : Buttons()) registry->Add(*button);
    LayoutChildren();
}

void Widget_SmallButtons::UpdateState()
{
    TVView* view = OverlayViewOf(*this);
    if (view && view->page)
        for (SmallToggleButton* button : Buttons()) button->toggledOn = *SmallButtonSetting(*this, *view->page, button);
    // Once hidden, never shown again in the process: the debug level is fixed at start-up.
    if (EditorViewSettings().debugLevel == 0)
        for (SmallToggleButton* button : {&nodes, &selection, &pixelTest, &log}) button->visible = false;
}

void Widget_SmallButtons::LayoutChildren()
{
    tvect::V2f pen{rect[0] + insets, rect[1] + insets};
    tvect::V2f extent{0.0f, 0.0f};
    for (SmallToggleButton* button : Buttons()) {
        button->FitToText();
        const float w = button->rect[2] - button->rect[0], h = button->rect[3] - button->rect[1];
        button->rect = {pen.x, pen.y, pen.x + w, pen.y + h};
        extent = {std::max(extent.x, button->rect[2]), std::max(extent.y, button->rect[3])};
        pen.x += w + spacing;
    }
    rect[2] = extent.x + insets;
    rect[3] = extent.y + insets;
}

void Widget_SmallButtons::Draw()
{
    // The row is a frame for its buttons: only its picking fill, so that the gaps between
    // the buttons are not the scene's.
    TVView* view = OverlayViewOf(*this);
    if (!view || !registry->pickingPass) return;
    TVulkan& painter = view->Device();
    const StateGuardOf<16> fill(painter.fillColor);
    const std::array<float, 4> id = PickingColour(firstId);
    painter.fillColor = {id[0], id[1], id[2], id[3]};
    painter.DrawPolyline(tgeom::BuildRectangle({rect[0], rect[1]}, {rect[2] - rect[0], rect[3] - rect[1]}), true, false,
                         true, kFanFromFirst);
}

bool Widget_SmallButtons::OnChildAction(tgl::Widget* sender, int32_t, uint64_t)
{
    if (sender) PostSelfEventAbout(*sender);
    return true;
}

void Widget_SmallButtons::OnSelfEvent(uint64_t value)
{
    TVView* view = OverlayViewOf(*this);
    if (!view || !view->page) return;
    ViewPage& page = *view->page;
    {
        // The view's frames read the settings while they register.
        tutil::ScopedLock lock(view->Device().deviceLock);
        bool* setting = SmallButtonSetting(*this, page, reinterpret_cast<const tgl::Widget*>(value));
        if (!setting) return;
        *setting = !*setting;
    }
    if (page.window) page.window->Redraw(0);
}

}  // namespace tegl
