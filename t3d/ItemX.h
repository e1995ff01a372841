// t3d::ItemX: an item that owns components. Its ordered component list holds owned
// entries (component 0 being the Base identity record when there is one) and links:
// slots owned by other items. Also the slot lookups, links and graph queries that
// the scene model makes on any item with components.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "t3d/Item.h"

namespace t3d {

class Base;
class DestSlot;
class Geometry;
class GeomPart;
class Locator;
class Material;
class Mesh;
class SrcSlot;
class Texture;

class ItemX : public Item {
public:
    ItemX() = default;
    // Deletes the owned components depth first and unlinks every link on both sides.
    ~ItemX() override;

    const tclass::ClassInfo* GetClassInfo() const override { return &StaticClassInfo(); }
    using Item::CopyFrom;
    // Deep copy: owned components are copied through their classes' factories, links
    // between copied items join the copies, links to items outside the copied tree are
    // added on both sides. False for a null source, and false when a component could
    // not be made (its class has no factory): that component is left out of the copy.
    bool CopyFrom(const Item* source, CopyMap* map) override;

    ItemX* GetOwner() const override { return owner; }
    tutil::Guid GetGuid() const override;
    std::string GetId() const override;
    std::string GetName() const override;
    bool IsSelected() const override;
    bool GetAuxFlag() const override;
    bool IsVisible() const override;
    void SetOwner(ItemX* item) override { owner = item; }
    void SetId(const std::string& text) override;
    void SetName(const std::string& text) override;
    void SetSelected(bool value) override;
    void SetAuxFlag(bool value) override;
    void SetVisible(bool value) override;

    std::size_t ComponentCount() const override { return components.size(); }
    Item* Component(std::size_t i) const override { return components[i]; }
    // From index `from` on: deletes owned entries and null ones; drops links when
    // unlinkAll is set (telling partner slots to forget this one), else keeps them.
    void RemoveComponents(bool unlinkAll, std::size_t from) override;
    // Erases the first entry equal to `item`, deleting it when owned; a partner slot
    // is not told.
    void RemoveComponent(Item* item) override;

    void Dump(const std::string& path, const std::string& indent, tutil::TextFile* stream) const override;

    // Appends an owned entry and makes this item its owner.
    void AddComponent(Item* item);
    // The identity record: component 0 when it is a Base, else null.
    Base* GetBase() const;

    // A new locator made through the class registry, appended and owned, with id and
    // name; null when none can be made.
    Locator* AddLocator(const std::string& id, const std::string& name);

    // Slots: created with a new GUID and appended; looked up by exact name.
    SrcSlot* AddSrcSlot(const std::string& name);
    DestSlot* AddDestSlot(const std::string& name);
    SrcSlot* FindSrcSlot(const std::string& name) const;
    DestSlot* FindDestSlot(const std::string& name) const;
    // Links srcItem's SrcSlot srcName with destItem's DestSlot destName both ways;
    // false, changing nothing, when either slot is missing or when a hierarchy link
    // would make srcItem its own ancestor.
    static bool LinkSlots(ItemX* destItem, const std::string& srcName, ItemX* srcItem, const std::string& destName);
    // Whether a link between these slots places the SrcSlot's owner under the
    // DestSlot's owner: a "parent" SrcSlot or a "children" DestSlot.
    static bool IsHierarchyLink(const Item& src, const Item& dest);
    // Whether `ancestor` is `item` itself or lies above it, following the hierarchy
    // links of every SrcSlot upwards; each item is looked at once, so loops end.
    static bool IsAncestorOrSelf(const ItemX* ancestor, const ItemX* item);

    // Queries over the links; missing slots give an empty list or null.
    std::vector<Locator*> GetChildren() const;
    Locator* GetParent() const;
    std::vector<Locator*> GetLocators() const;
    std::vector<GeomPart*> GetGeomParts() const;
    std::vector<Geometry*> GetLinkedGeometries(const std::string& name) const;
    std::vector<Locator*> GetLinkedLocators(const std::string& name) const;
    std::vector<Mesh*> GetLinkedMeshes(const std::string& name) const;
    Locator* FindLinkedLocator(const std::string& name) const;
    // Drops the child's links from this item's "children" slot only; re-parenting the
    // child (which also clears its own "parent" slot) follows.
    void RemoveChildLink(const ItemX* child);

    // On a geometry part: replaces its material links by one link to `material`.
    void SetMaterial(Material* material);
    // The texture component whose path in use is the normalised `path`, made when
    // there is none; null when the path normalises to empty.
    Texture* FindOrAddTexture(const std::string& id, const std::string& name, const std::string& path);

    // On a scene: fills its bounds with what its locators show; false when nothing.
    // selectedOnly and byMaterial take effect only with the value 1.
    bool ComputeBoundingBox(bool includeHidden, int selectedOnly, int byMaterial);
    // Clears the selection of this item, its entries and, to any depth, nested scenes.
    void DeselectAll();

    static tclass::ClassInfo& StaticClassInfo();
    static void RegisterClass();

    ItemX* owner = nullptr;
    std::vector<Item*> components;

protected:
    // An entry this item deletes: owned by it, or a plain item without owner pointer.
    bool Owns(const Item* entry) const;
};

}  // namespace t3d
