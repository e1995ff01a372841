// t3d::Locator: a node of the scene hierarchy. It carries a Transform and the "parent"
// and "children" slots; its world transform is its own followed by its parent's.
// Geometries linked to its "Geometry" slot are shown where it places them.
#pragma once

#include "foundation/Transform.h"
#include "t3d/ItemX.h"

namespace t3d {

class Locator : public ItemX {
public:
    // Base, "parent" SrcSlot, "children" DestSlot, Transform.
    Locator();

    const tclass::ClassInfo* GetClassInfo() const override { return &StaticClassInfo(); }
    // The leading components made by the constructor, which callers keep.
    int Kind() const override { return 4; }

    // Identity for a plain locator; the export scene answers its coordinate conversion.
    virtual tvect::Transform<double> ConversionMatrix() const;
    // The first Transform component as a transform; identity without one.
    virtual tvect::Transform<double> LocalMatrix() const;
    // LocalMatrix followed by the parent's world transform, up to the root.
    virtual tvect::Transform<double> WorldMatrix() const;

    struct Dress : tclass::ClassDress {
        Dress();
    };

    static tclass::ClassInfo& StaticClassInfo();
    static void RegisterClass();
};

}  // namespace t3d
