// Deep copy of an item tree: owned components are copied through their own classes,
// links are kept and, once the whole tree is copied, pointed at the copies.
#include "t3d/CopyMap.h"
#include "t3d/ItemX.h"

namespace t3d {

namespace {

// A new object of exactly the entry's class; null when that class makes none.
Item* NewOfSameClass(const Item& entry)
{
    const tclass::Factory factory = entry.GetClassInfo()->factory;
    tclass::Class* made = factory ? factory() : nullptr;
    Item* item = dynamic_cast<Item*>(made);
    if (item == nullptr) {
        delete made;
    }
    return item;
}

// Joins the links copied as they were: to the copy of their partner when the partner
// was copied too, otherwise back from the partner outside the tree.
void ResolvePending(CopyMap& map)
{
    for (const auto& [holder, index] : map.pending) {
        Item* partner = holder->components[index];
        const auto copy = map.copies.find(partner);
        if (copy != map.copies.end()) {
            holder->components[index] = copy->second;
        } else {
            static_cast<ItemX*>(partner)->components.push_back(holder);
        }
    }
}

}  // namespace

bool ItemX::CopyFrom(const Item* source, CopyMap* map)
{
    if (source == nullptr) {
        return false;
    }
    CopyMap topLevel;
    const bool isTopLevel = map == nullptr;
    if (isTopLevel) {
        map = &topLevel;
        map->copies[source] = this;
    }
    RemoveComponents(true, 0);
    tclass::Class::CopyFrom(*source);

    bool complete = true;
    const std::size_t count = source->ComponentCount();
    for (std::size_t i = 0; i < count; ++i) {
        Item* entry = source->Component(i);
        if (entry == nullptr) {
            continue;
        }
        const ItemX* entryOwner = entry->GetOwner();
        if (entryOwner != nullptr && entryOwner != source) {
            if (IsKind(ItemX::StaticClassInfo(), entry) && entryOwner->IsSaved() && entry->IsSaved()) {
                components.push_back(entry);
                map->pending.emplace_back(this, components.size() - 1);
            }
            continue;
        }
        // An entry met a second time (a list that leads back into the tree) is copied once.
        if (!entry->IsSaved() || map->copies.contains(entry)) {
            continue;
        }
        Item* copy = NewOfSameClass(*entry);
        if (copy == nullptr) {
            complete = false;
            continue;
        }
        AddComponent(copy);
        if (IsKind(ItemX::StaticClassInfo(), entry)) {
            map->copies[entry] = copy;
        }
        if (!copy->CopyFrom(entry, map)) {
            complete = false;
        }
    }
    if (isTopLevel) {
        ResolvePending(*map);
    }
    Rebuild();
    return complete;
}

}  // namespace t3d
