// Slot creation and lookup, linking, and the queries and edits that walk the links
// between items (hierarchy, placement, materials, textures).
#include <unordered_set>

#include "foundation/Guid.h"
#include "foundation/Paths.h"
#include "t3d/GeomPart.h"
#include "t3d/Geometry.h"
#include "t3d/ItemX.h"
#include "t3d/Locator.h"
#include "t3d/Material.h"
#include "t3d/Mesh.h"
#include "t3d/Registration.h"
#include "t3d/Slot.h"
#include "t3d/Texture.h"

namespace t3d {

namespace {

// Items are joined through named slots they own as components; this code makes the slots, links
// them in pairs and answers queries by walking them. LinkSlots enters a source and a destination
// slot in each other's lists, so GetParent can follow a link from one end and GetChildren from the
// other. Queries look up a slot by name and keep the linked items of the wanted kind. Both slots
// must exist before linking, and a hierarchy link that would close a loop is refused.
template <class S>
S* NewSlot(ItemX& owner, const std::string& name)
{
    auto* slot = new S;
    slot->guid = tutil::NewGuid();
    slot->filter = name;
    owner.AddComponent(slot);
    return slot;
}

// Walks the components in order, so the first slot of kind S with that name wins and a later
// duplicate is not reached.
template <class S>
S* FindSlot(const ItemX& item, const std::string& name)
{
    for (Item* entry : item.components) {
        if (Item::IsKind(S::StaticClassInfo(), entry) && entry->NameIs(name)) {
            return static_cast<S*>(entry);
        }
    }
    return nullptr;
}

// The items linked to `slot` that are kinds of `record`, in link order.
template <class X>
std::vector<X*> LinkedOfKind(const Slot* slot, const tclass::ClassInfo& record)
{
    std::vector<X*> items;
    if (slot == nullptr) {
        return items;
    }
    for (std::size_t i = 0; i < slot->components.size(); ++i) {
        ItemX* linked = slot->LinkedItem(i);
        if (Item::IsKind(record, linked)) {
            // The cast is unchecked, so `record` must describe X or a class derived from it.
            items.push_back(static_cast<X*>(linked));
        }
    }
    return items;
}

// A new component made through the class registry, owned, with id and name; null when
// the registry makes nothing.
template <class X>
X* AddNamedComponent(ItemX& owner, const std::string& id, const std::string& name)
{
    X* made = CreateThroughRegistry<X>(X::StaticClassInfo());
    if (made != nullptr) {
        owner.AddComponent(made);
        made->SetId(id);
        made->SetName(name);
    }
    return made;
}

template <class X>
X* FirstLinkedOfKind(const Slot* slot, const tclass::ClassInfo& record)
{
    const std::vector<X*> items = LinkedOfKind<X>(slot, record);
    return items.empty() ? nullptr : items.front();
}

}  // namespace

SrcSlot* ItemX::AddSrcSlot(const std::string& name) { return NewSlot<SrcSlot>(*this, name); }

DestSlot* ItemX::AddDestSlot(const std::string& name) { return NewSlot<DestSlot>(*this, name); }

SrcSlot* ItemX::FindSrcSlot(const std::string& name) const { return FindSlot<SrcSlot>(*this, name); }

DestSlot* ItemX::FindDestSlot(const std::string& name) const { return FindSlot<DestSlot>(*this, name); }

// The names are crossed in the argument list: srcName is looked up on srcItem and destName on
// destItem. To put B under A the call is LinkSlots(A, "parent", B, "children"). Nothing changes
// unless both slots are found.
bool ItemX::LinkSlots(ItemX* destItem, const std::string& srcName, ItemX* srcItem, const std::string& destName)
{
    DestSlot* dest = destItem ? destItem->FindDestSlot(destName) : nullptr;
    SrcSlot* src = srcItem ? srcItem->FindSrcSlot(srcName) : nullptr;
    if (dest == nullptr || src == nullptr) {
        return false;
    }
    // The child is srcItem, so the link is refused if the child already stands at or above
    // destItem. With A under B, putting B under A starts at A, climbs to B and finds the proposed
    // child there.
    if (IsHierarchyLink(*src, *dest) && IsAncestorOrSelf(srcItem, destItem)) {
        return false;
    }
    src->components.push_back(dest);
    dest->components.push_back(src);
    return true;
}

bool ItemX::IsHierarchyLink(const Item& src, const Item& dest)
{
    return src.NameIs("parent") || dest.NameIs("children");
}

// Climbs from `item` along its hierarchy links with an explicit stack, since a source slot may
// hold several partners. The seen set ends the climb on links that already loop.
bool ItemX::IsAncestorOrSelf(const ItemX* ancestor, const ItemX* item)
{
    std::vector<const ItemX*> pending{item};
    std::unordered_set<const ItemX*> seen;
    while (!pending.empty()) {
        const ItemX* current = pending.back();
        pending.pop_back();
        if (current == nullptr || !seen.insert(current).second) {
            continue;
        }
        if (current == ancestor) {
            return true;
        }
        for (const Item* entry : current->components) {
            // Only slots that `current` itself owns lead upwards; a component owned elsewhere
            // would continue the climb from the wrong item.
            if (entry == nullptr || entry->GetOwner() != current || !IsKind(SrcSlot::StaticClassInfo(), entry)) {
                continue;
            }
            for (std::size_t i = 0; i < entry->ComponentCount(); ++i) {
                const Item* partner = entry->Component(i);
                if (partner != nullptr && IsHierarchyLink(*entry, *partner)) {
                    pending.push_back(partner->GetOwner());
                }
            }
        }
    }
    return false;
}

std::vector<Locator*> ItemX::GetChildren() const
{
    return LinkedOfKind<Locator>(FindDestSlot("children"), Locator::StaticClassInfo());
}

Locator* ItemX::GetParent() const
{
    return FirstLinkedOfKind<Locator>(FindSrcSlot("parent"), Locator::StaticClassInfo());
}

std::vector<Locator*> ItemX::GetLocators() const
{
    return LinkedOfKind<Locator>(FindSrcSlot("Locator"), Locator::StaticClassInfo());
}

std::vector<GeomPart*> ItemX::GetGeomParts() const
{
    return LinkedOfKind<GeomPart>(FindDestSlot("GeomPart"), GeomPart::StaticClassInfo());
}

std::vector<Geometry*> ItemX::GetLinkedGeometries(const std::string& name) const
{
    return LinkedOfKind<Geometry>(FindDestSlot(name), Geometry::StaticClassInfo());
}

std::vector<Locator*> ItemX::GetLinkedLocators(const std::string& name) const
{
    return LinkedOfKind<Locator>(FindDestSlot(name), Locator::StaticClassInfo());
}

std::vector<Mesh*> ItemX::GetLinkedMeshes(const std::string& name) const
{
    return LinkedOfKind<Mesh>(FindDestSlot(name), Mesh::StaticClassInfo());
}

Locator* ItemX::FindLinkedLocator(const std::string& name) const
{
    return FirstLinkedOfKind<Locator>(FindSrcSlot(name), Locator::StaticClassInfo());
}

void ItemX::RemoveChildLink(const ItemX* child)
{
    DestSlot* children = FindDestSlot("children");
    if (children == nullptr || child == nullptr) {
        return;
    }
    // The list holds the child's slots, not the child, hence the comparison by owner; every entry
    // of that child goes, duplicates included.
    std::erase_if(children->components, [child](const Item* link) { return link && link->GetOwner() == child; });
}

Locator* ItemX::AddLocator(const std::string& id, const std::string& name)
{
    return AddNamedComponent<Locator>(*this, id, name);
}

void ItemX::SetMaterial(Material* material)
{
    if (components.empty()) {
        return;
    }
    SrcSlot* src = FindSrcSlot("Material");
    if (src == nullptr) {
        return;
    }
    // The slot is cleared before linking, so the new material replaces the old one, and passing
    // null just takes the old one off.
    src->RemoveComponents(true, 0);
    if (material != nullptr) {
        LinkSlots(material, "Material", this, "GeomPart");
    }
}

Texture* ItemX::FindOrAddTexture(const std::string& id, const std::string& name, const std::string& path)
{
    // Paths are compared and stored in normalised form, so two spellings that normalise alike
    // share one texture.
    const std::string normalised = tutil::NormalizePath(path, true, true);
    if (normalised.empty()) {
        return nullptr;
    }
    for (Item* entry : components) {
        if (IsKind(Texture::StaticClassInfo(), entry)) {
            auto* texture = static_cast<Texture*>(entry);
            if (!texture->path.empty() && texture->path[0] == normalised) {
                // A reused texture keeps its own id and name; the ones passed in count only for a
                // new texture.
                return texture;
            }
        }
    }
    Texture* texture = AddNamedComponent<Texture>(*this, id, name);
    if (texture == nullptr) {
        return nullptr;
    }
    if (texture->path.empty()) {
        texture->path.resize(1);
    }
    texture->path[0] = normalised;
    return texture;
}

}  // namespace t3d
