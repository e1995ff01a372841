// The identity record and its saved members guid, id, name, isVisible.
#include "t3d/Base.h"

#include "t3d/Registration.h"
#include "tclass/MemberOffset.h"

namespace t3d {

// Gives each new record its own GUID and describes four saved members by name and offset,
// registering that description beneath Item.
Base::Base() : guid(tutil::NewGuid()) {}

Base::Dress::Dress()
{
    name = "Base";
    AddGuidVar("guid", TCLASS_OFFSET(Base, guid));
    AddStringVar("id", TCLASS_OFFSET(Base, id));
    AddStringVar("name", TCLASS_OFFSET(Base, name));
    AddBoolVar("isVisible", TCLASS_OFFSET(Base, isVisible));
}

tclass::ClassInfo& Base::StaticClassInfo()
{
    // Built at the first call, so its address is valid whenever registration asks for it.
    static tclass::ClassInfo record;
    return record;
}

void Base::RegisterClass()
{
    tclass::ClassInfo::RegisterUnder(StaticClassInfo(), &Item::StaticClassInfo(), "Base", "", 0, new Dress, false,
                                     &MakeInstance<Base>);
}

}  // namespace t3d
