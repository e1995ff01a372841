// A box of the schema graph: its layout with the boxes and markers inside it, its drawing,
// its drag to a new place and its tool tip.
#include <algorithm>

#include "foundation/Rectangle.h"
#include "t3d/ItemX.h"
#include "t3d/Registration.h"
#include "t3d/Schema.h"
#include "t3d/Slot.h"
#include "view/OverlayDrawing.h"
#include "view/OverlayWidgetView.h"
#include "view/PickingColour.h"
#include "view/SchemaWidget.h"
#include "view/SmallControls.h"
#include "vulkan/MainDevice.h"

namespace tegl {

namespace {

// Builds a box from an item and its components, recursively: the text gives the least size, each
// component becomes an inner box, and the outer rect grows around them before the markers are put
// at its sides. Drawing and picking then use the rect that registration left. A drag moves the box
// only on screen until its last phase, when the offset goes into a position component that the
// next registration reads back in place of the layout's position.
constexpr int32_t kActionDrag = 2;
constexpr int32_t kPhaseDragEnds = 2;
constexpr float kChildIndent = 10.0f;
constexpr float kChildGap = 2.0f;
constexpr float kMarkerOutside = 10.0f;
constexpr float kFirstMarker = 10.0f;
constexpr float kInputStep = 10.0f;
constexpr float kOutputStep = 16.0f;

bool IsSlotItem(const t3d::Item* item)
{
    return t3d::Item::IsKind(t3d::SrcSlot::StaticClassInfo(), item) ||
           t3d::Item::IsKind(t3d::DestSlot::StaticClassInfo(), item);
}

// The pointer's movement since the press, in overlay units, while the gesture is a drag.
tvect::V2f DragOffset(const TVView& view)
{
    const MouseEvent& mouse = view.mouse;
    if (mouse.action != kActionDrag) return {0.0f, 0.0f};
    // Positions are divided by the interface scale to match the rects: at scale 2 a movement of 30
    // gives an offset of 15.
    return {(mouse.currentPosition[0] - mouse.pressPosition[0]) / view.uiScale,
            (mouse.currentPosition[1] - mouse.pressPosition[1]) / view.uiScale};
}

}  // namespace

void Widget_SchemaItem::Register()
{
    TVView* view = OverlayViewOf(*this);
    if (!view || !OverlaysShown(*view) || !item) return;
    passFlags |= PassFlag(kPassOverlay);
    idCount = 1;
    TVulkan& painter = view->Device();
    const float lineHeight = painter.FaceSize(painter.textFace);
    float width = SchemaTextWidth(painter, item->ClassName());
    // With a line height of 12 the box is 14 high for the class name alone and 28 when a name is
    // shown too.
    float height = lineHeight + 2.0f;
    const std::string name = item->GetName();
    if (!name.empty()) {
        height = 2.0f * (lineHeight + 2.0f);
        width = std::max(width, SchemaTextWidth(painter, name));
    }

    tvect::V2f at = layoutPos;
    if (t3d::Item::IsKind(t3d::ItemX::StaticClassInfo(), item))
        if (const t3d::Schema* stored = FindSchemaComponent(*item)) at = {stored->position[0], stored->position[1]};
    // While dragged the box follows the pointer; the place is stored only at the drag's end.
    if (IsHovered() && view->mouse.phase != kPhaseDragEnds) at = at + DragOffset(*view);
    rect = {at.x, at.y, at.x + width + 4.0f, at.y + height};

    // A slot shows as its text alone.
    if (IsSlotItem(item)) {
        // The widget may have stood for another item in the frame before; markers left in its
        // lists would still be found by FindOutput.
        children.clear();
        inputs.clear();
        outputs.clear();
        return;
    }
    const size_t count = item->ComponentCount();
    // The slots are counted first so that the marker lists get their final size at once and the
    // widgets they hold are reused by index.
    size_t inputCount = 0, outputCount = 0;
    for (size_t i = 0; i < count; ++i) {
        const t3d::Item* component = item->Component(i);
        inputCount += t3d::Item::IsKind(t3d::SrcSlot::StaticClassInfo(), component) ? 1 : 0;
        outputCount += t3d::Item::IsKind(t3d::DestSlot::StaticClassInfo(), component) ? 1 : 0;
    }
    ResizeWidgetList(children, count);
    ResizeWidgetList(inputs, inputCount);
    ResizeWidgetList(outputs, outputCount);
    size_t nextInput = 0, nextOutput = 0;
    for (size_t i = 0; i < count; ++i) {
        t3d::Item* component = item->Component(i);
        if (t3d::Item::IsKind(t3d::SrcSlot::StaticClassInfo(), component)) {
            inputs[nextInput]->slot = component;
            inputs[nextInput++]->isInput = true;
        } else if (t3d::Item::IsKind(t3d::DestSlot::StaticClassInfo(), component)) {
            outputs[nextOutput]->slot = component;
            outputs[nextOutput++]->isInput = false;
        }
        // Slots get an inner box as well as a marker, so the index of a child equals the index of
        // its component.
        children[i]->item = component;
    }

    tvect::V2f cursor{rect[0] + kChildIndent, rect[1] + height + kChildGap};
    for (const std::unique_ptr<Widget_SchemaItem>& child : children) {
        child->layoutPos = cursor;
        registry->Add(*child);
        // The child's rect is read straight after Add, since its own inner boxes may have made it
        // taller than its text.
        cursor.y += child->rect[3] - child->rect[1] + kChildGap;
        // A child reaching x 130 in a box that ends at 120 moves the box's edge to 132. Children
        // come with their inner boxes included, so the growth carries up through every level.
        if (child->rect[2] > rect[2]) rect[2] = child->rect[2] + kChildGap;
        if (child->rect[3] > rect[3]) rect[3] = child->rect[3] + kChildGap;
    }
    // The markers sit outside the grown box.
    for (size_t i = 0; i < inputs.size(); ++i) {
        // For a box at (50, 50) the first input marker is at (40, 60) and the second at (40, 70).
        inputs[i]->anchor = {rect[0] - kMarkerOutside, rect[1] + kFirstMarker + kInputStep * float(i)};
        registry->Add(*inputs[i]);
    }
    for (size_t i = 0; i < outputs.size(); ++i) {
        // The right edge is final only after the loop over the children, so the anchors can't be
        // set any earlier.
        outputs[i]->anchor = {rect[2] + kMarkerOutside, rect[1] + kFirstMarker + kOutputStep * float(i)};
        registry->Add(*outputs[i]);
    }
}

void Widget_SchemaItem::Draw()
{
    TVView* view = OverlayViewOf(*this);
    if (!view || !item) return;
    TVulkan& painter = view->Device();
    const tvect::V2f origin{rect[0], rect[1]}, size{rect[2] - rect[0], rect[3] - rect[1]};
    if (registry->pickingPass) {
        // The picking pass draws the bare rectangle in a colour made from the widget's id; text or
        // rounded corners would only change the area that answers to the pointer.
        const std::array<float, 4> id = PickingColour(firstId);
        const StateGuardOf<16> fill(painter.fillColor);
        painter.fillColor = {id[0], id[1], id[2], id[3]};
        painter.DrawPolyline(tgeom::BuildRectangle(origin, size), true, false, true, 0);
        return;
    }
    if (registry->mode != kPassOverlay) return;
    const StateGuardOf<48> colours(painter.fillColor, painter.strokeColor, painter.textColor);
    const SettingGuard<4> width(painter.lineWidth, 3.0f);
    const SettingGuard<1> antialias(painter.antialias, true);
    const bool hovered = IsHovered();
    painter.fillColor = hovered ? tvect::V4<float>{0.0f, 0.0f, 0.0f, 0.5f} : tvect::V4<float>{1.0f, 1.0f, 1.0f, 0.5f};
    painter.strokeColor = {0.97f, 0.97f, 0.97f, 0.7f};
    DrawRoundedRect(painter, true, true, origin, size, 5.0f, true, true, true, true);
    const float lineHeight = painter.FaceSize(painter.textFace);
    // The pen starts one line height below the top edge. A name takes that line and pushes the
    // class name down to the next.
    tvect::V2f pen{rect[0] + 2.0f, rect[1] + lineHeight};
    const std::string name = item->GetName();
    if (!name.empty()) {
        painter.textColor = {0.0f, 0.0f, 1.0f, 0.8f};
        painter.DrawGlyphRun(name, pen, painter.textFace);
        pen.y += lineHeight;
    }
    painter.textColor = hovered ? tvect::V4<float>{1.0f, 1.0f, 1.0f, 0.8f} : tvect::V4<float>{0.0f, 0.0f, 0.0f, 0.8f};
    painter.DrawGlyphRun(item->ClassName(), pen, painter.textFace);
}

bool Widget_SchemaItem::OnDrag()
{
    HideToolTip(*this);
    TVView* view = OverlayViewOf(*this);
    if (!view || view->mouse.phase != kPhaseDragEnds || !item) return true;
    // Other kinds of item keep no position: their box follows the pointer during the drag and
    // returns to its layout place at the end.
    if (!t3d::Item::IsKind(t3d::ItemX::StaticClassInfo(), item)) return true;
    auto* owner = static_cast<t3d::ItemX*>(item);
    t3d::Schema* stored = FindSchemaComponent(*owner);
    if (!stored) {
        stored = t3d::CreateThroughRegistry<t3d::Schema>(t3d::Schema::StaticClassInfo());
        if (!stored) return true;
        owner->AddComponent(stored);
        stored->SetOwner(owner);
        // The first drag starts from the layout's place, since nothing was stored before. A box
        // laid out at (50, 82) and dragged by (30, -2) is stored at (80, 80); later drags add to
        // that.
        stored->position[0] = layoutPos.x;
        stored->position[1] = layoutPos.y;
    }
    const tvect::V2f offset = DragOffset(*view);
    stored->position[0] += offset.x;
    stored->position[1] += offset.y;
    return true;
}

std::string Widget_SchemaItem::ToolTipText(const t3d::Item& shown)
{
    const t3d::ItemX* owner = shown.GetOwner();
    if (!owner) return "ROOT: (none)";
    return "ROOT type:   (" + owner->ClassName() + ")\nROOT name:   " + owner->GetName();
}

bool Widget_SchemaItem::OnHover(bool)
{
    if (!item) return true;
    ShowHelpText(*this, ToolTipText(*item));
    return true;
}

Widget_SchemaItem_inOut* Widget_SchemaItem::FindOutput(Widget_SchemaItem& box, const t3d::Item* destSlot)
{
    // Slots are compared by address, and the box's own markers are tried before those of its inner
    // boxes.
    for (const std::unique_ptr<Widget_SchemaItem_inOut>& output : box.outputs)
        if (output->slot == destSlot) return output.get();
    for (const std::unique_ptr<Widget_SchemaItem>& child : box.children)
        if (Widget_SchemaItem_inOut* found = FindOutput(*child, destSlot)) return found;
    return nullptr;
}

}  // namespace tegl
