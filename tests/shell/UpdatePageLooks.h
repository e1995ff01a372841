// Test helper: what the open update page shows the user, looked at after each of the
// scripted user's actions while it is open (the main text, the change list, the dialog's
// size and grow type), and the answers that give the look its first turn.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LIB_ArchiCad/UIContext.h"
#include "LIB_ArchiCad/UIDialog.h"
#include "Src/PageUpdate.h"
#include "platform/dg/DGScriptedUser.h"
#include "platform/dg/DGState.h"

namespace tsltest {

struct UpdatePageLook {
    int16_t dialogId = 0;
    std::string mainText, changes;
    int16_t width = 0, height = 0, growType = 0;
};

inline std::vector<UpdatePageLook>& UpdatePageLooks()
{
    static std::vector<UpdatePageLook> looks;
    return looks;
}

// The open update page's dialog (not an alert of the same title); 0 when none is open.
inline int16_t OpenUpdateDialog()
{
    for (int16_t id : dg::OpenDialogs()) {
        const dg::DialogState* state = dg::FindDialog(id);
        if (state->kind == dg::DialogKind::modal && !state->ended && state->title == "Tessaline - Check for Updates" &&
            archiCad::ui::UIContext::Get().FindDialogById(id))
            return id;
    }
    return 0;
}

inline ui::PageUpdate* OpenUpdatePage()
{
    archiCad::ui::UIDialog* dialog = archiCad::ui::UIContext::Get().FindDialogById(OpenUpdateDialog());
    if (!dialog || dialog->rootView.Pages().empty()) return nullptr;
    return dynamic_cast<ui::PageUpdate*>(dialog->rootView.Pages()[0].get());
}

// The text of a control's item on the open update page; empty without one.
inline std::string UpdatePageItemText(const std::string& idName)
{
    ui::PageUpdate* page = OpenUpdatePage();
    const archiCad::ui::UIControl* control = page ? page->FindControl(idName) : nullptr;
    const dg::ItemState* item = control ? dg::FindItem(page->tabPageId, control->itemId) : nullptr;
    return item ? item->text : std::string();
}

inline void LookAtUpdatePage(const dg::UserAction&)
{
    const int16_t id = OpenUpdateDialog();
    if (id == 0) return;
    const dg::DialogState& state = *dg::FindDialog(id);
    UpdatePageLooks().push_back({id, UpdatePageItemText("mainText"), UpdatePageItemText("Changes"), state.clientWidth,
                                 state.clientHeight, state.growType});
}

// The user's answer to the next update page: a pause (the first look), the page's
// controls pressed, then the standard button `result` (0: the close box).
inline void AnswerUpdatePage(int16_t result, const std::vector<std::string>& controls = {})
{
    dg::UserAction pause;
    pause.kind = dg::UserActionKind::wait;
    pause.value = 1;
    dg::QueueUserAction(pause);
    archiCad::ui::UIDialog::QueueAnswer({controls, result});
}

// The first look at each update page shown since the last call, oldest first.
inline std::vector<UpdatePageLook> TakeFirstUpdatePageLooks()
{
    std::vector<UpdatePageLook> first;
    for (const UpdatePageLook& look : UpdatePageLooks())
        if (first.empty() || first.back().dialogId != look.dialogId) first.push_back(look);
    UpdatePageLooks().clear();
    return first;
}

}  // namespace tsltest
