// The host objects made for one item of a panel: a push button and a roll-down. The stand-in
// notes each one's making in the call log ("ItemObject <panel> <item> <kind>").
#pragma once

#include "platform/dg/DGItemObject.h"

namespace DG {

class Button : public Item {
public:
    Button(const Panel& panel, int16_t item);
};

}  // namespace DG

namespace UC {

class RollDown : public DG::Item {
public:
    RollDown(const DG::Panel& panel, int16_t item);
};

}  // namespace UC
