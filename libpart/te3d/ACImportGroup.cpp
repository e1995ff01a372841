// The import group's placement and registration.
#include "libpart/te3d/ACImportGroup.h"

#include "t3d/Registration.h"
#include "tclass/MemberOffset.h"

namespace te3d {

tvect::Transform<double> ACImportGroup::LocalMatrix() const
{
    if (!lockTransform) return t3d::Locator::LocalMatrix();
    // The owner is normally the scene; a group without one has nothing to cancel.
    const auto* holder = dynamic_cast<const t3d::Locator*>(GetOwner());
    if (!holder) return {};
    return tvect::Transform<double>::InverseOf(holder->LocalMatrix());
}

ACImportGroup::Dress::Dress()
{
    name = "ACImportGroup";
    AddBoolVar("lockTransform", TCLASS_OFFSET(ACImportGroup, lockTransform));
}

tclass::ClassInfo& ACImportGroup::StaticClassInfo()
{
    static tclass::ClassInfo record;
    return record;
}

void ACImportGroup::RegisterClass()
{
    tclass::ClassInfo::RegisterUnder(StaticClassInfo(), &t3d::Locator::StaticClassInfo(), "ACImportGroup", "", 0,
                                     new Dress, false, &t3d::MakeInstance<ACImportGroup>);
}

}  // namespace te3d
