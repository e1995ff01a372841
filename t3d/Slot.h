// t3d::SrcSlot and t3d::DestSlot: the named link ends through which items refer to each
// other. A slot's component list holds its links, the partner slots of other items,
// oldest first; a link always joins a SrcSlot with a DestSlot. A slot owns nothing.
#pragma once

#include <string>

#include "foundation/Guid.h"
#include "t3d/ItemX.h"

namespace t3d {

// What both slot classes share; not registered itself.
class Slot : public ItemX {
public:
    tutil::Guid GetGuid() const override { return guid; }
    bool NameIs(const std::string& text) const override { return filter == text; }
    bool IsSlot() const override { return true; }
    // The owner of link i; null when i is not below the link count.
    ItemX* LinkedItem(std::size_t i) const override;
    std::string SlotName() const override { return filter; }

    // Identifies the slot in a stored scene; all zero for a slot made by the factory,
    // which takes the stored or copied value.
    tutil::Guid guid;
    std::string filter;  // the slot's name

    template <class S>
    struct Dress : tclass::ClassDress {
        explicit Dress(const char* className);
    };
};

class SrcSlot : public Slot {
public:
    const tclass::ClassInfo* GetClassInfo() const override { return &StaticClassInfo(); }
    static tclass::ClassInfo& StaticClassInfo();
    static void RegisterClass();
};

class DestSlot : public Slot {
public:
    const tclass::ClassInfo* GetClassInfo() const override { return &StaticClassInfo(); }
    static tclass::ClassInfo& StaticClassInfo();
    static void RegisterClass();
};

}  // namespace t3d
