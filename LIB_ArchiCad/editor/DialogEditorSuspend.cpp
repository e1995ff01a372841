// Taking the overlay away while a dialog other than the editor is resized (or its splitter
// dragged) and bringing it back with what it showed. What went meanwhile stays gone: a
// dialog that closed, and controls that left the edited page.
#include <algorithm>

#include "LIB_ArchiCad/UIContext.h"
#include "LIB_ArchiCad/UIView.h"
#include "LIB_ArchiCad/editor/DialogEditor.h"

namespace archiCad::ui {

namespace {

struct SuspendedState {
    bool suspended = false;
    UIDialog* dialog = nullptr;
    UIView* view = nullptr;
    std::vector<UIControl*> selection;
};

SuspendedState& Suspended()
{
    static SuspendedState state;
    return state;
}

bool Holds(const UIControl& root, const UIControl* wanted)
{
    if (&root == wanted) return true;
    return std::any_of(root.children.begin(), root.children.end(),
                       [&](const auto& child) { return Holds(*child, wanted); });
}

}  // namespace

void DialogEditor::SuspendOverlay(bool hide, int16_t hostDialogId)
{
    DialogEditor* editor = Active();
    if (!editor || hostDialogId == editor->hostId) return;
    editor->Suspend(hide);
}

void DialogEditor::Suspend(bool suspend)
{
    inputBlocked = suspend;
    SuspendedState& saved = Suspended();
    if (suspend) {
        if (saved.suspended) return;
        saved = {true, editedDialog, editedView, selection};
        overlay.Close();
        return;
    }
    if (!saved.suspended) return;
    editedDialog = saved.dialog;
    editedView = saved.view;
    std::vector<UIControl*> kept;
    UIPage* page = editedView ? editedView->GetActivePage() : nullptr;
    for (UIControl* control : saved.selection)
        if (page && Holds(page->root, control)) kept.push_back(control);
    selection = std::move(kept);
    saved = {};
    overlay.Open(-1, -1);
    FollowEditedDialog();
    RebuildOverlay();
}

void DialogEditor::ForgetSuspendedDialog(const UIDialog& dialog)
{
    SuspendedState& saved = Suspended();
    if (saved.dialog == &dialog) saved = {saved.suspended, nullptr, nullptr, {}};
}

}  // namespace archiCad::ui
