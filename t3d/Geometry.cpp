// The geometry base: construction, its list of parts and registration.
#include "t3d/Geometry.h"

#include "t3d/Base.h"
#include "t3d/GeomPart.h"
#include "t3d/Registration.h"

namespace t3d {

// Gives a geometry its identity record and locator slot, and derives `parts` from the component
// list on Rebuild; the Base is added before the slot because GetBase looks for it at component 0
// only.
Geometry::Geometry()
{
    if (Base* base = CreateThroughRegistry<Base>(Base::StaticClassInfo())) {
        AddComponent(base);
    }
    AddSrcSlot("Locator");
}

void Geometry::Rebuild()
{
    // Emptied first, so that a repeated rebuild lists no part twice.
    parts.clear();
    for (Item* entry : components) {
        if (IsKind(GeomPart::StaticClassInfo(), entry)) {
            parts.push_back(static_cast<GeomPart*>(entry));
        }
    }
}

bool Geometry::GetBounds(Box& box) const
{
    box.min = {0, 0, 0};
    box.max = {0, 0, 0};
    return true;
}

tclass::ClassInfo& Geometry::StaticClassInfo()
{
    static tclass::ClassInfo record;
    return record;
}

void Geometry::RegisterClass()
{
    RegisterSharingDress(StaticClassInfo(), ItemX::StaticClassInfo(), "Geometry", &MakeInstance<Geometry>);
}

}  // namespace t3d
