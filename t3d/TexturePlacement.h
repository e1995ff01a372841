// t3d::TexturePlacement: owned by a material, it names the texture to use through its
// "Texture" slot and sets the texture's size. It has no Base.
#pragma once

#include "foundation/Vector.h"
#include "t3d/ItemX.h"

namespace t3d {

class TexturePlacement : public ItemX {
public:
    // "Texture" DestSlot.
    TexturePlacement();

    const tclass::ClassInfo* GetClassInfo() const override { return &StaticClassInfo(); }

    tvect::V2<float> scale{1, 1};  // in x and y

    struct Dress : tclass::ClassDress {
        Dress();
    };

    static tclass::ClassInfo& StaticClassInfo();
    static void RegisterClass();
};

}  // namespace t3d
