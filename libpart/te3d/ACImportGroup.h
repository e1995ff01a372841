// te3d::ACImportGroup: a locator that, while locked, cancels the placement of the item
// holding it, so that what hangs below it keeps its coordinates whatever the scene's
// placement and unit conversion are.
#pragma once

#include "t3d/Locator.h"

namespace te3d {

class ACImportGroup : public t3d::Locator {
public:
    const tclass::ClassInfo* GetClassInfo() const override { return &StaticClassInfo(); }

    // Locked: the inverse of the owner's LocalMatrix (identity without an owner).
    tvect::Transform<double> LocalMatrix() const override;

    bool lockTransform = true;

    struct Dress : t3d::Locator::Dress {
        Dress();
    };

    static tclass::ClassInfo& StaticClassInfo();
    static void RegisterClass();
};

}  // namespace te3d
