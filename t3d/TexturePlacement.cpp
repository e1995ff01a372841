// The texture placement: construction, its saved member scale and registration.
#include "t3d/TexturePlacement.h"

#include "t3d/Registration.h"
#include "tclass/MemberOffset.h"

namespace t3d {

// Gives each new placement the slot that links it to a texture, and describes and registers the
// class under ItemX with scale as its one described member.
TexturePlacement::TexturePlacement() { AddDestSlot("Texture"); }

TexturePlacement::Dress::Dress()
{
    name = "TexturePlacement";
    // A count of 2 makes the entry span both floats of scale.
    AddFloatVar("scale", TCLASS_OFFSET(TexturePlacement, scale))->count = 2;
}

tclass::ClassInfo& TexturePlacement::StaticClassInfo()
{
    static tclass::ClassInfo record;
    return record;
}

void TexturePlacement::RegisterClass()
{
    tclass::ClassInfo::RegisterUnder(StaticClassInfo(), &ItemX::StaticClassInfo(), "TexturePlacement", "", 0, new Dress,
                                     false, &MakeInstance<TexturePlacement>);
}

}  // namespace t3d
