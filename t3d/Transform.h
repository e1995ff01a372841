// t3d::Transform: the placement of a locator (position, Euler rotation with its order
// code, scale per axis), held as one of its components.
#pragma once

#include <cstdint>

#include "foundation/Placement.h"
#include "t3d/Item.h"

namespace t3d {

class Transform : public Item {
public:
    const tclass::ClassInfo* GetClassInfo() const override { return &StaticClassInfo(); }

    tvect::Placement<double> GetPlacement() const { return {position, rotation, scale, rotationOrder}; }

    tvect::V3<double> position;  // translation
    tvect::V3<double> rotation;  // radians about X, Y, Z
    tvect::V3<double> scale{1, 1, 1};
    std::int16_t rotationOrder = 0;  // "xyz"

    struct Dress : tclass::ClassDress {
        Dress();
    };

    static tclass::ClassInfo& StaticClassInfo();
    static void RegisterClass();
};

}  // namespace t3d
