// The host's item objects, noted when they are made.
#include "platform/dg/DGItemObjects.h"

#include "platform/dg/DGManager.h"

namespace DG {

Button::Button(const Panel& panel, int16_t item) : Item(panel, item)
{
    dg::detail::Log("ItemObject", panel.GetId(), item, "Button");
}

}  // namespace DG

namespace UC {

RollDown::RollDown(const DG::Panel& panel, int16_t item) : DG::Item(panel, item)
{
    dg::detail::Log("ItemObject", panel.GetId(), item, "RollDown");
}

}  // namespace UC
