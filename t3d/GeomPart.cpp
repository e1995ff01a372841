// The geometry part: construction, its counters and its saved member firstElementId.
#include "t3d/GeomPart.h"

#include "t3d/Registration.h"
#include "tclass/MemberOffset.h"

namespace t3d {

// Builds a part with its material slot, resets it, and registers the class with a descriptor that
// exposes firstElementId alone, leaving the counter out.
GeomPart::GeomPart()
{
    AddSrcSlot("Material");
    ResetCounter();
}

void GeomPart::Reset()
{
    firstElementId = -1;
    // The call is virtual, so a derived part's own counter reset runs here too.
    ResetCounter();
}

GeomPart::Dress::Dress()
{
    name = "GeomPart";
    AddInt32Var("firstElementId", TCLASS_OFFSET(GeomPart, firstElementId));
}

tclass::ClassInfo& GeomPart::StaticClassInfo()
{
    static tclass::ClassInfo record;
    return record;
}

void GeomPart::RegisterClass()
{
    tclass::ClassInfo::RegisterUnder(StaticClassInfo(), &ItemX::StaticClassInfo(), "GeomPart", "", 0, new Dress, false,
                                     &MakeInstance<GeomPart>);
}

}  // namespace t3d
