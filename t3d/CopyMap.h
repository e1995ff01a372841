// t3d::CopyMap: what one deep copy of an item tree shares between its nested calls.
#pragma once

#include <cstddef>
#include <unordered_map>
#include <utility>
#include <vector>

namespace t3d {

class Item;
class ItemX;

struct CopyMap {
    // Source items (kinds of ItemX) to their copies.
    std::unordered_map<const Item*, Item*> copies;
    // Links copied as they were, to be pointed at the copies once the tree is copied:
    // (copy holding the link, index of the link in its components).
    std::vector<std::pair<ItemX*, std::size_t>> pending;
};

}  // namespace t3d
