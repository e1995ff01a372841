// Checked handles of scene items that the item pages keep beyond one call (tree nodes, the
// drag record): an address counts only while an editor scene or the scene the views draw
// still holds the item, so an item deleted meanwhile is never reached through it.
#pragma once

#include <unordered_set>

namespace t3d {
class Item;
}

namespace plugin {

class LiveItems {
public:
    // Every editor scene and the device's active scene with their owned components to any
    // depth (nested scenes and their items, a material's texture placements).
    LiveItems();
    bool Holds(const t3d::Item* item) const { return item && items_.count(item) != 0; }

private:
    void Add(const t3d::Item* item);
    std::unordered_set<const t3d::Item*> items_;
};

// The drag record's items when they all still live; otherwise the record is emptied.
void ForgetDeadDraggedItems();

}  // namespace plugin
