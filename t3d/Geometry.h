// t3d::Geometry: the base of the shapes a locator places (meshes). It is linked to its
// locators through its "Locator" slot and split into geometry parts, one per material;
// the index of a part is the polygon group number drawn with that part's material.
#pragma once

#include <cstdint>
#include <vector>

#include "t3d/Box.h"
#include "t3d/ItemX.h"

namespace t3d {

class GeomPart;

class Geometry : public ItemX {
public:
    // Base, "Locator" SrcSlot.
    Geometry();

    const tclass::ClassInfo* GetClassInfo() const override { return &StaticClassInfo(); }
    // `parts` becomes the GeomPart components, in component order.
    void Rebuild() override;

    // A plain geometry is a box of zeros; meshes give their own box.
    virtual bool GetBounds(Box& box) const;
    virtual std::uint32_t TriangleCount() const { return 0; }

    std::vector<GeomPart*> parts;  // not owned (they are components), not saved

    static tclass::ClassInfo& StaticClassInfo();
    static void RegisterClass();
};

}  // namespace t3d
