// The locator transform and its saved members position, rotation, scale, rotationOrder.
#include "t3d/Transform.h"

#include "t3d/Registration.h"
#include "tclass/MemberOffset.h"

namespace t3d {

// Describes the members of a locator's transform by name and offset and registers the class with
// that descriptor and a factory. The three vectors are described as double triples, the rotation
// order as an enumeration of the six axis orders.
Transform::Dress::Dress()
{
    name = "Transform";
    AddDouble3Var("position", TCLASS_OFFSET(Transform, position), 3);
    AddDouble3Var("rotation", TCLASS_OFFSET(Transform, rotation), 1);
    AddDouble3Var("scale", TCLASS_OFFSET(Transform, scale), 2);
    AddEnumMember("rotationOrder", TCLASS_OFFSET(Transform, rotationOrder),
                  {{"xyz", "XYZ", ""},
                   {"yxz", "YXZ", ""},
                   {"yzx", "YZX", ""},
                   {"xzy", "XZY", ""},
                   {"zxy", "ZXY", ""},
                   {"zyx", "ZYX", ""}});
}

tclass::ClassInfo& Transform::StaticClassInfo()
{
    static tclass::ClassInfo record;
    return record;
}

void Transform::RegisterClass()
{
    // The parent is Item, not ItemX as for the slots, textures and placements.
    tclass::ClassInfo::RegisterUnder(StaticClassInfo(), &Item::StaticClassInfo(), "Transform", "", 0, new Dress, false,
                                     &MakeInstance<Transform>);
}

}  // namespace t3d
