// t3d::Schema: a scene item of the schema links, registered so that stored scenes that
// hold one can be read; nothing in the scene model reads it.
#pragma once

#include "t3d/Item.h"

namespace t3d {

class Schema : public Item {
public:
    const tclass::ClassInfo* GetClassInfo() const override { return &StaticClassInfo(); }
    static tclass::ClassInfo& StaticClassInfo();
    static void RegisterClass();
};

}  // namespace t3d
