// The camera's saved members allowRotation, FOV, targetPoint and its registration.
#include "t3d/Camera.h"

#include "t3d/Registration.h"
#include "tclass/MemberOffset.h"

namespace t3d {

// Describes the camera's three saved members by name and offset and registers the class beneath
// Locator.
Camera::Dress::Dress()
{
    // The constructor of Locator::Dress has already run, so this replaces any name it set.
    name = "Camera";
    AddBoolVar("allowRotation", TCLASS_OFFSET(Camera, allowRotation));
    AddFloatVar("FOV", TCLASS_OFFSET(Camera, FOV));
    AddDouble3Var("targetPoint", TCLASS_OFFSET(Camera, targetPoint));
}

tclass::ClassInfo& Camera::StaticClassInfo()
{
    static tclass::ClassInfo record;
    return record;
}

void Camera::RegisterClass()
{
    tclass::ClassInfo::RegisterUnder(StaticClassInfo(), &Locator::StaticClassInfo(), "Camera", "", 0, new Dress, false,
                                     &MakeInstance<Camera>);
}

}  // namespace t3d
