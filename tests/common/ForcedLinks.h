// Test support: hierarchy links made without the checks of LinkSlots, as scenes stored
// before those checks could hold them.
#pragma once

#include "t3d/Slot.h"

namespace tsltest {

// Places `child` under `parent` whatever that makes of the hierarchy.
inline void ForceParentLink(t3d::ItemX& parent, t3d::ItemX& child)
{
    t3d::SrcSlot* up = child.FindSrcSlot("parent");
    t3d::DestSlot* down = parent.FindDestSlot("children");
    up->components.push_back(down);
    down->components.push_back(up);
}

}  // namespace tsltest
