// t3d::Base: the identity record that an item with components holds as component 0:
// GUID, id, name and the selection, visibility and auxiliary flags.
#pragma once

#include <string>

#include "foundation/Guid.h"
#include "t3d/Item.h"

namespace t3d {

class Base : public Item {
public:
    Base();

    const tclass::ClassInfo* GetClassInfo() const override { return &StaticClassInfo(); }
    // The flags are answered here; GUID, id and name only through the owning item.
    bool IsSelected() const override { return selected; }
    bool GetAuxFlag() const override { return auxFlag; }
    bool IsVisible() const override { return isVisible; }
    void SetSelected(bool value) override { selected = value; }
    void SetAuxFlag(bool value) override { auxFlag = value; }
    void SetVisible(bool value) override { isVisible = value; }

    tutil::Guid guid;
    std::string id;
    std::string name;
    bool selected = false;  // not saved
    bool isVisible = true;
    bool auxFlag = true;  // not saved

    struct Dress : tclass::ClassDress {
        Dress();
    };

    static tclass::ClassInfo& StaticClassInfo();
    static void RegisterClass();
};

}  // namespace t3d
