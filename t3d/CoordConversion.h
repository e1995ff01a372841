// t3d::CoordConversion: the up axis and unit scale of a scene's source file, and the
// transform from the file's axes to the scene's Z-up axes.
#pragma once

#include <cstdint>

#include "foundation/Transform.h"
#include "t3d/Item.h"

namespace t3d {

class CoordConversion : public Item {
public:
    const tclass::ClassInfo* GetClassInfo() const override { return &StaticClassInfo(); }

    // The rotation that takes the file's up direction to +Z, then the unit scale.
    tvect::Transform<double> GetMatrix() const;
    // The rotation alone, without the scale.
    tvect::M33<double> GetRotation() const;

    std::int16_t orient = 0;  // "zUp"; see the enumeration of the descriptor
    double scale = 1.0;

    struct Dress : tclass::ClassDress {
        Dress();
    };

    static tclass::ClassInfo& StaticClassInfo();
    static void RegisterClass();
};

}  // namespace t3d
