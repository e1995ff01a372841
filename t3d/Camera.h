// t3d::Camera: a locator that views the scene, with its field of view and target.
#pragma once

#include <numbers>

#include "foundation/Vector.h"
#include "t3d/Locator.h"

namespace t3d {

class Camera : public Locator {
public:
    const tclass::ClassInfo* GetClassInfo() const override { return &StaticClassInfo(); }

    bool allowRotation = true;
    float FOV = static_cast<float>(std::numbers::pi / 4);  // radians
    tvect::V3<double> targetPoint;

    struct Dress : Locator::Dress {
        Dress();
    };

    static tclass::ClassInfo& StaticClassInfo();
    static void RegisterClass();
};

}  // namespace t3d
