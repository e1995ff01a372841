// t3d::Item: the root of every scene object, and the virtual interface that all scene
// classes share: identity, ownership, components, link slots, copying and dumps.
// A plain Item holds no data; t3d::ItemX adds the owner and the component list.
#pragma once

#include <cstddef>
#include <string>

#include "foundation/Guid.h"
#include "tclass/Class.h"

namespace tutil {
class TextFile;
}

namespace t3d {

class ItemX;
struct CopyMap;

class Item : public tclass::Class {
public:
    Item() = default;
    Item(const Item&) = delete;
    Item& operator=(const Item&) = delete;
    ~Item() override = default;

    const tclass::ClassInfo* GetClassInfo() const override { return &StaticClassInfo(); }
    // A top-level copy: CopyFrom(source, no map).
    bool CopyFrom(const tclass::Class& other) override;
    // Copies `source` into this item. `map` is null for the top-level call; nested
    // calls share it. A plain item copies its declared members only.
    virtual bool CopyFrom(const Item* source, CopyMap* map);
    virtual void Rebuild() {}

    virtual ItemX* GetOwner() const { return nullptr; }
    virtual tutil::Guid GetGuid() const { return {}; }
    virtual std::string GetId() const { return {}; }
    virtual std::string GetName() const { return {}; }
    virtual bool IsSelected() const { return false; }
    virtual bool GetAuxFlag() const { return true; }
    virtual bool IsVisible() const { return false; }
    virtual void SetOwner(ItemX*) {}
    virtual void SetId(const std::string&) {}
    virtual void SetName(const std::string&) {}
    virtual void SetSelected(bool) {}
    virtual void SetAuxFlag(bool) {}
    virtual void SetVisible(bool) {}

    virtual std::size_t ComponentCount() const { return 0; }
    // Requires i below ComponentCount.
    virtual Item* Component(std::size_t) const { return nullptr; }
    virtual void RemoveComponents(bool, std::size_t) {}
    virtual void RemoveComponent(Item*) {}
    // How many leading components the class's constructor creates that callers keep.
    virtual int Kind() const { return 0; }

    virtual bool NameIs(const std::string&) const { return false; }
    virtual bool IsSlot() const { return false; }
    virtual ItemX* LinkedItem(std::size_t) const { return nullptr; }
    virtual std::string SlotName() const { return {}; }

    // Diagnostic text tree into `stream`, or, without one, into a new file at `path`.
    virtual void Dump(const std::string& path, const std::string& indent, tutil::TextFile* stream) const;
    virtual bool IsSaved() const { return true; }

    static tclass::ClassInfo& StaticClassInfo();
    static void RegisterClass();

    // True when `item` is not null and of the class of `record` or derived from it.
    static bool IsKind(const tclass::ClassInfo& record, const Item* item);
    // The class's registered name, as the dumps print it.
    std::string ClassName() const;
};

}  // namespace t3d
