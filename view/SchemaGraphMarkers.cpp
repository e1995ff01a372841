// The slot markers of the schema graph's boxes and the links between them.
#include "t3d/ItemX.h"
#include "view/OverlayDrawing.h"
#include "view/OverlayWidgetView.h"
#include "view/PickingColour.h"
#include "view/SchemaWidget.h"
#include "view/SmallControls.h"
#include "vulkan/MainDevice.h"
#include "vulkan/Window.h"

namespace tegl {

namespace {

// Draws the slot markers and the link lines, and answers clicks and hovering on the markers. Both
// kinds of widget register for the overlay pass alone, but only markers ask for a picking id, so a
// line never takes the pointer from what lies under it. The anchors and end points are set by the
// boxes and the graph beforehand; the code here only reads them.
constexpr float kMarkerPickRadius = 4.0f;
constexpr float kLinkedRadius = 5.0f;
constexpr float kOpenRadius = 4.0f;
constexpr const char* kGap = "     ";

void RegisterOverlayOnly(tgl::Widget& widget, bool withId)
{
    const TVView* view = OverlayViewOf(widget);
    if (!view || !OverlaysShown(*view)) return;
    // The flag is set only while overlays are shown; otherwise the widget is left without a pass
    // and without an id.
    widget.passFlags |= PassFlag(kPassOverlay);
    if (withId) widget.idCount = 1;
}

}  // namespace

void Widget_SchemaItem_inOut::Register() { RegisterOverlayOnly(*this, true); }

void Widget_SchemaItem_inOut::Draw()
{
    TVView* view = OverlayViewOf(*this);
    if (!view) return;
    TVulkan& painter = view->Device();
    const StateGuardOf<32> colours(painter.fillColor, painter.strokeColor);
    const StateGuardOf<4> width(painter.lineWidth);
    if (registry->pickingPass) {
        const std::array<float, 4> id = PickingColour(firstId);
        painter.fillColor = {id[0], id[1], id[2], id[3]};
        // The picking disc has the same radius for linked and open slots, so the outer unit of a
        // linked marker, drawn with radius 5, lies outside it.
        painter.DrawCircle(false, true, anchor, kMarkerPickRadius);
        return;
    }
    if (registry->mode != kPassOverlay) return;
    painter.lineWidth = 2.0f;
    const bool hovered = IsHovered();
    const float alpha = hovered ? 1.0f : 0.5f;
    const tvect::V4<float> colour =
        isInput ? (hovered ? tvect::V4<float>{0.0f, 1.0f, 0.0f, alpha} : tvect::V4<float>{0.4f, 1.0f, 0.4f, alpha})
                : (hovered ? tvect::V4<float>{0.0f, 0.0f, 1.0f, alpha} : tvect::V4<float>{0.4f, 0.4f, 1.0f, alpha});
    painter.fillColor = painter.strokeColor = colour;
    // A linked slot gets the same kind of disc as the picking pass, an open one the opposite pair
    // of flags and a smaller radius.
    if (slot && slot->ComponentCount() > 0)
        painter.DrawCircle(false, true, anchor, kLinkedRadius);
    else
        painter.DrawCircle(true, false, anchor, kOpenRadius);
}

bool Widget_SchemaItem_inOut::OnClick()
{
    if (!slot) return true;
    // Nothing is recorded for undo and no event is posted: the graph is a developer's view.
    for (size_t i = 0; i < slot->ComponentCount(); ++i)
        if (t3d::ItemX* linked = slot->LinkedItem(i)) linked->SetSelected(!linked->IsSelected());
    if (TVView* view = OverlayViewOf(*this))
        if (view->window) view->window->Redraw(0);
    return true;
}

std::string Widget_SchemaItem_inOut::ToolTipText(const t3d::Item& shown)
{
    std::string text = std::string("Slot type:") + kGap + shown.SlotName();
    // A slot with several links is described by its first one only, the same one that the graph
    // draws a line for.
    const t3d::ItemX* linked = shown.ComponentCount() > 0 ? shown.LinkedItem(0) : nullptr;
    if (!linked) return text;
    text += std::string("\nType (of linked):") + kGap + linked->ClassName();
    if (t3d::Item::IsKind(t3d::ItemX::StaticClassInfo(), linked))
        text += std::string("\nName (of linked):") + kGap + linked->GetName();
    return text;
}

bool Widget_SchemaItem_inOut::OnHover(bool)
{
    if (slot) ShowHelpText(*this, ToolTipText(*slot));
    return true;
}

void Widget_SchemaLink::Register() { RegisterOverlayOnly(*this, false); }

void Widget_SchemaLink::Draw()
{
    TVView* view = OverlayViewOf(*this);
    // Leaving the picking pass empty matters because a line drawn there would cover the ids of
    // boxes and markers.
    if (!view || registry->pickingPass || registry->mode != kPassOverlay) return;
    TVulkan& painter = view->Device();
    const SettingGuard<4> width(painter.lineWidth, 3.0f);
    const StateGuardOf<16> stroke(painter.strokeColor);
    painter.strokeColor = {0.0f, 0.0f, 0.0f, 0.5f};
    painter.DrawLine2D(from, to);
}

}  // namespace tegl
