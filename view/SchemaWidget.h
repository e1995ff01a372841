// The schema node graph: the selected items of the active scene (or the whole scene when
// the scene itself is selected) as boxes, nested boxes for their components, markers on the
// box edges for their link slots and lines between linked slots. A box can be dragged to a
// new place, which the item keeps in a t3d::Schema component; a marker's click toggles the
// selection of the items linked through its slot.
//
// The boxes, markers and links are rebuilt at every registration; their widgets are kept
// from frame to frame and reused by index, so an unchanged graph makes no new widgets.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/Vector.h"
#include "view/MeasureLines.h"
#include "view/Widget.h"

namespace t3d {
class Item;
class Schema;
}  // namespace t3d

namespace tegl {

class TVulkan;

// A slot marker on the left (input, a source slot) or right (output, a destination slot)
// edge of a box.
class Widget_SchemaItem_inOut : public Widget {
public:
    void Register() override;
    void Draw() override;
    // Toggles the selection of every item linked through the slot.
    bool OnClick() override;
    bool OnHover(bool entered) override;

    // The slot's name, and the class and name of the item on the link's other end.
    static std::string ToolTipText(const t3d::Item& slot);

    bool isInput = true;
    t3d::Item* slot = nullptr;  // not owned
    tvect::V2f anchor{0.0f, 0.0f};
};

// One box: the item's class name, with its name above it when it has one.
class Widget_SchemaItem : public Widget {
public:
    void Register() override;
    void Draw() override;
    // A click on a box is taken and does nothing.
    bool OnClick() override { return true; }
    // At the drag's end the box's new place is stored with the item.
    bool OnDrag() override;
    bool OnHover(bool entered) override;

    // The class and name of the item's owner, or "ROOT: (none)".
    static std::string ToolTipText(const t3d::Item& item);
    // The output marker of the box, or of a box inside it (depth first), for the slot.
    static Widget_SchemaItem_inOut* FindOutput(Widget_SchemaItem& box, const t3d::Item* destSlot);

    std::vector<std::unique_ptr<Widget_SchemaItem>> children;  // one per component
    std::vector<std::unique_ptr<Widget_SchemaItem_inOut>> inputs;
    std::vector<std::unique_ptr<Widget_SchemaItem_inOut>> outputs;
    OverlayRect rect{0.0f, 0.0f, 0.0f, 0.0f};
    tvect::V2f layoutPos{0.0f, 0.0f};  // where the layout puts the box
    t3d::Item* item = nullptr;         // not owned
};

// A line from an input marker to the output marker its slot is linked to; never picked.
class Widget_SchemaLink : public Widget {
public:
    void Register() override;
    void Draw() override;
    bool OnClick() override { return true; }
    bool OnHover(bool) override { return true; }

    tvect::V2f from{0.0f, 0.0f};
    tvect::V2f to{0.0f, 0.0f};
};

class Widget_Schema : public Widget {
public:
    void Register() override;
    void Draw() override {}

    // Appends the links from the box's input markers, and its inner boxes', to the output
    // markers on screen that their slots are linked to.
    void BuildLinks(Widget_SchemaItem& box);

    std::vector<std::unique_ptr<Widget_SchemaItem>> items;  // one per root item
    std::vector<std::unique_ptr<Widget_SchemaLink>> links;
    size_t linkCount = 0;  // the links of this frame: the first entries of `links`
};

// The first component of the item that is a t3d::Schema; null when it has none.
t3d::Schema* FindSchemaComponent(const t3d::Item& item);
// The width of a text in the painter's current face.
float SchemaTextWidth(TVulkan& device, const std::string& text);

// Grows the list with new widgets or drops its tail, keeping the widgets it holds.
template <class W>
void ResizeWidgetList(std::vector<std::unique_ptr<W>>& list, size_t count)
{
    if (list.size() > count) list.resize(count);
    while (list.size() < count) list.push_back(std::make_unique<W>());
}

}  // namespace tegl
