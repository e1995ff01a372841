// The shown side of the stood-in DG menus: the stand-in host answers them in the user's place.
#include "platform/dg/DGMenu.h"

#include "platform/dg/DGUserAnswers.h"

namespace DG {

CommandEvent* ContextMenu::Display(const NativePoint& at, bool flag) const
{
    auto* const show = dg::InstalledUserAnswers().contextMenu;
    const int32_t chosen = show ? show(root_, at, flag) : 0;
    return chosen > 0 ? new CommandEvent(chosen) : nullptr;
}

}  // namespace DG

void DGGetMousePosition(int16_t dialogId, DG::NativePoint* position)
{
    (void)dialogId;  // the position is the screen's, whatever dialog asks
    if (!position) return;
    *position = {};
    if (auto* const ask = dg::InstalledUserAnswers().mousePosition) ask(*position);
}
