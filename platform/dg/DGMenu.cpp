// The add-on's side of the stood-in DG menus: the host shows them through its table.
#include "platform/dg/DGMenu.h"

#include "platform/host/AddOnInterface.h"

namespace DG {

CommandEvent* ContextMenu::Display(const NativePoint& at, bool flag) const
{
    auto* show = HostFunctions().contextMenu;
    const int32_t chosen = show ? show(&root_, &at, flag) : 0;
    return chosen > 0 ? new CommandEvent(chosen) : nullptr;
}

}  // namespace DG

void DGGetMousePosition(int16_t dialogId, DG::NativePoint* position)
{
    (void)dialogId;  // the position is the screen's, whatever dialog asks
    if (!position) return;
    *position = {};
    if (auto* ask = HostFunctions().mousePosition) ask(position);
}
