// t3d::GeomPart: the part of a geometry drawn with one material, linked to it through
// its "Material" slot. It has no Base and is saved only when its geometry is.
#pragma once

#include <cstdint>

#include "t3d/ItemX.h"

namespace t3d {

class GeomPart : public ItemX {
public:
    // "Material" SrcSlot; firstElementId -1, counter 0.
    GeomPart();

    const tclass::ClassInfo* GetClassInfo() const override { return &StaticClassInfo(); }
    bool IsSaved() const override { return owner == nullptr || owner->IsSaved(); }

    virtual std::int32_t GetCounter() const { return counter; }
    virtual void ResetCounter() { counter = 0; }
    virtual void Reset();

    std::int32_t counter = 0;  // not saved
    std::int32_t firstElementId = -1;

    struct Dress : tclass::ClassDress {
        Dress();
    };

    static tclass::ClassInfo& StaticClassInfo();
    static void RegisterClass();
};

}  // namespace t3d
