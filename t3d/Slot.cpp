// The two slot classes, registered as "ItemFrom" and "ItemTo" with members guid, filter.
#include "t3d/Slot.h"

#include "t3d/Registration.h"
#include "tclass/MemberOffset.h"

namespace t3d {

// Finds the item at the far end of a slot's link and registers the two slot classes under ItemX.
// The link entry is the partner slot, so its owner is the linked item; a null entry gives null.
ItemX* Slot::LinkedItem(std::size_t i) const
{
    return i < components.size() && components[i] != nullptr ? components[i]->GetOwner() : nullptr;
}

// Offsets are taken within the concrete class S, so each slot class needs its own instantiation
// and descriptor although the members are declared in Slot.
template <class S>
Slot::Dress<S>::Dress(const char* className)
{
    name = className;
    AddGuidVar("guid", TCLASS_OFFSET(S, guid));
    AddStringVar("filter", TCLASS_OFFSET(S, filter));
}

tclass::ClassInfo& SrcSlot::StaticClassInfo()
{
    static tclass::ClassInfo record;
    return record;
}

void SrcSlot::RegisterClass()
{
    tclass::ClassInfo::RegisterUnder(StaticClassInfo(), &ItemX::StaticClassInfo(), "ItemFrom", "", 0,
                                     new Dress<SrcSlot>("ItemFrom"), false, &MakeInstance<SrcSlot>);
}

tclass::ClassInfo& DestSlot::StaticClassInfo()
{
    static tclass::ClassInfo record;
    return record;
}

void DestSlot::RegisterClass()
{
    tclass::ClassInfo::RegisterUnder(StaticClassInfo(), &ItemX::StaticClassInfo(), "ItemTo", "", 0,
                                     new Dress<DestSlot>("ItemTo"), false, &MakeInstance<DestSlot>);
}

}  // namespace t3d
