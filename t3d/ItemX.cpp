// The item with components: identity through its Base, ownership and removal, the
// dump, deselection and its registration as "ItemX".
#include "t3d/ItemX.h"

#include <cstdint>

#include "foundation/TextFile.h"
#include "t3d/Base.h"
#include "t3d/FormatAddress.h"
#include "t3d/Registration.h"
#include "t3d/Scene.h"

namespace t3d {

namespace {

// Keeps the component list that ties items into a tree and answers identity calls from it. Getters
// and setters go through GetBase to component 0, so an item without a Base reads as defaults and
// ignores writes. Owns decides during removal whether an entry is deleted or merely dropped, and
// the destructor takes the subtree down by that same path. Dump descends only into entries whose
// owner is this item and prints the others as one line, so a link back up the tree does not
// recurse.
std::string Address(const void* object) { return FormatAddress(reinterpret_cast<std::uintptr_t>(object), true); }

std::string Label(const Item& item)
{
    const std::string slotName = item.SlotName();
    return slotName.empty() ? std::string() : " (" + slotName + ") ";
}

std::string RootText(const Item& item)
{
    const ItemX* owner = item.GetOwner();
    return owner ? " [root:" + Address(owner) + " " + owner->ClassName() + "]" : std::string();
}

}  // namespace

ItemX::~ItemX() { RemoveComponents(true, 0); }

bool ItemX::Owns(const Item* entry) const
{
    // `entry` must not be null. An entry without an owner pointer counts as owned, since a plain
    // Item ignores SetOwner and would otherwise not be deleted.
    const ItemX* entryOwner = entry->GetOwner();
    return entryOwner == nullptr || entryOwner == this;
}

Base* ItemX::GetBase() const
{
    // IsKind also rejects a null component 0, so the cast below sees a real Base.
    if (components.empty() || !IsKind(Base::StaticClassInfo(), components[0])) {
        return nullptr;
    }
    return static_cast<Base*>(components[0]);
}

tutil::Guid ItemX::GetGuid() const
{
    const Base* base = GetBase();
    return base ? base->guid : tutil::Guid{};
}

std::string ItemX::GetId() const
{
    const Base* base = GetBase();
    return base ? base->id : std::string();
}

std::string ItemX::GetName() const
{
    const Base* base = GetBase();
    return base ? base->name : std::string();
}

bool ItemX::IsSelected() const
{
    const Base* base = GetBase();
    return base && base->selected;
}

bool ItemX::GetAuxFlag() const
{
    const Base* base = GetBase();
    // True without a Base, the same default as a plain item, unlike the other flags, which read
    // false.
    return base ? base->auxFlag : true;
}

bool ItemX::IsVisible() const
{
    const Base* base = GetBase();
    return base && base->isVisible;
}

void ItemX::SetId(const std::string& text)
{
    if (Base* base = GetBase()) {
        base->id = text;
    }
}

void ItemX::SetName(const std::string& text)
{
    if (Base* base = GetBase()) {
        base->name = text;
    }
}

void ItemX::SetSelected(bool value)
{
    if (Base* base = GetBase()) {
        base->selected = value;
    }
}

void ItemX::SetAuxFlag(bool value)
{
    if (Base* base = GetBase()) {
        base->auxFlag = value;
    }
}

void ItemX::SetVisible(bool value)
{
    if (Base* base = GetBase()) {
        base->isVisible = value;
    }
}

void ItemX::AddComponent(Item* item)
{
    // `item` must not be null. A previous owner's list is not touched, so an item still listed
    // there has to be taken out by the caller.
    components.push_back(item);
    item->SetOwner(this);
}

void ItemX::RemoveComponents(bool unlinkAll, std::size_t from)
{
    // Next place for a kept link. With unlinkAll off and from 0, the list owned, link A, owned,
    // link B shrinks to link A, link B; with it on, `write` never moves and the list is cut to
    // `from` entries.
    std::size_t write = from;
    // Deleting an owned slot makes its partners call back into RemoveComponent on
    // their own lists, never on this one, so walking by index stays valid.
    for (std::size_t read = from; read < components.size(); ++read) {
        Item* entry = components[read];
        if (entry == nullptr) {
            continue;
        }
        if (Owns(entry)) {
            // Cleared before the delete, so the list holds no pointer to an entry being destroyed.
            components[read] = nullptr;
            delete entry;
            continue;
        }
        if (unlinkAll) {
            components[read] = nullptr;
            if (entry->IsSlot()) {
                // The partner slot lists this item in turn; without this call it would keep a
                // pointer to it after the link is gone.
                entry->RemoveComponent(this);
            }
            continue;
        }
        components[write++] = entry;
    }
    if (write < components.size()) {
        components.resize(write);
    }
}

void ItemX::RemoveComponent(Item* item)
{
    for (auto it = components.begin(); it != components.end(); ++it) {
        if (*it != item) {
            continue;
        }
        // Ownership is read while the item still exists, and the entry leaves the list before the
        // delete, so the list never refers to a destroyed item.
        const bool owned = item != nullptr && Owns(item);
        components.erase(it);
        if (owned) {
            delete item;
        }
        return;
    }
}

void ItemX::Dump(const std::string& path, const std::string& indent, tutil::TextFile* stream) const
{
    tutil::TextFile file;
    if (stream == nullptr) {
        if (!file.OpenWrite(path, false, true)) {
            return;
        }
        stream = &file;
    }
    stream->Write(indent + "+  " + Address(this) + " " + ClassName() + Label(*this) + RootText(*this) + "\n");
    const std::string inner = indent + "  ";
    for (const Item* entry : components) {
        if (entry == nullptr) {
            continue;
        }
        // Stricter than Owns: an entry without an owner pointer gets a single line, not a nested
        // dump.
        if (entry->GetOwner() == this) {
            entry->Dump(path, inner, stream);
            continue;
        }
        std::string line = inner + "-> " + Address(entry) + " " + entry->ClassName() + Label(*entry);
        // For a link, shows the item at its far end, when there is one.
        if (const ItemX* linked = entry->LinkedItem(0)) {
            line += " linked " + Address(linked) + "   " + linked->ClassName();
        }
        stream->Write(line + RootText(*entry) + "\n");
    }
}

void ItemX::DeselectAll()
{
    SetSelected(false);
    for (Item* entry : components) {
        if (entry == nullptr) {
            continue;
        }
        // Only a nested scene is descended into; any other entry, links included, just has its own
        // flag cleared, and its components are not visited.
        if (IsKind(Scene::StaticClassInfo(), entry)) {
            static_cast<Scene*>(entry)->DeselectAll();
        } else {
            entry->SetSelected(false);
        }
    }
}

tclass::ClassInfo& ItemX::StaticClassInfo()
{
    static tclass::ClassInfo record;
    return record;
}

void ItemX::RegisterClass()
{
    RegisterSharingDress(StaticClassInfo(), Item::StaticClassInfo(), "ItemX", &MakeInstance<ItemX>);
}

}  // namespace t3d
