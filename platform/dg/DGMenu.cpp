// The shown side of the stood-in DG menus: the stand-in host answers them in the user's place,
// or a person in the windowed mode when no answer is queued.
#include "platform/dg/DGMenu.h"

#include "platform/dg/DGUserAnswers.h"
#include "platform/dg/DGWindowed.h"
#include "platform/dg/DGWindowedInternal.h"

namespace DG {

CommandEvent* ContextMenu::Display(const NativePoint& at, bool flag) const
{
    const dg::UserAnswers& answers = dg::InstalledUserAnswers();
    // A script's choice, queued before, answers as in the scripted mode; a person answers
    // the menu's window only when none is queued.
    const bool choiceQueued = answers.contextMenuChoiceQueued && answers.contextMenuChoiceQueued();
    int32_t chosen = 0;
    if (dg::WindowedModeOn() && !choiceQueued)
        chosen = dg::detail::RunContextMenuWindow(root_);
    else if (answers.contextMenu)
        chosen = answers.contextMenu(root_, at, flag);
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
