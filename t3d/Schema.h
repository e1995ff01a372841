// t3d::Schema: the place of an item's box in the schema graph of the 3D view, kept as a
// component of the item. It declares no members, so stored scenes keep their format: the
// place lives as long as the scene is open.
#pragma once

#include <vector>

#include "t3d/Item.h"

namespace t3d {

class Schema : public Item {
public:
    const tclass::ClassInfo* GetClassInfo() const override { return &StaticClassInfo(); }
    static tclass::ClassInfo& StaticClassInfo();
    static void RegisterClass();

    // The selected items below `item` that the graph shows: the item itself when asked for
    // and it is a selected ItemX; then, in component order, each selected ItemX component,
    // where a component that is a scene is searched the same way in its place (listed
    // when selected, its own components searched in any case).
    static void CollectItems(Item* item, std::vector<Item*>& out, bool includeSelf);

    float position[2] = {0.0f, 0.0f};  // x, y of the box's top-left corner, overlay units
};

}  // namespace t3d
