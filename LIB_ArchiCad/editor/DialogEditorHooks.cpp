// The hooks through which every dialog reaches the active layout editor: whether a dialog or
// page is the one being edited, the idle message that keeps the overlay over the edited
// dialog, and the edited dialog closing.
#include "LIB_ArchiCad/UIView.h"
#include "LIB_ArchiCad/editor/DialogEditor.h"

namespace archiCad::ui {

bool DialogEditor::IsEditorDialog(const UIDialog* dialog) { return dialog && dialog == Active(); }

bool DialogEditor::IsEdited(const UIDialog* dialog)
{
    const DialogEditor* editor = Active();
    return editor && dialog && editor->editedDialog == dialog;
}

bool DialogEditor::EditsActivePage(const UIPage* page)
{
    const DialogEditor* editor = Active();
    if (!editor || !page || !editor->editedView || &editor->editedView->Owner() != editor->editedDialog) return false;
    return editor->editedView->GetActivePage() == page;
}

void DialogEditor::IdleHook(UIDialog& dialog)
{
    if (IsEdited(&dialog)) Active()->FollowEditedDialog();
}

void DialogEditor::OnEditedDialogClosed(UIDialog& dialog)
{
    DialogEditor* editor = Active();
    if (!editor || editor->editedDialog != &dialog) return;
    // Its views and controls go with it: nothing of them may stay in the editor's hands.
    editor->editedDialog = nullptr;
    editor->editedView = nullptr;
    editor->container = nullptr;
    editor->selection.clear();
    editor->ForgetSuspendedDialog(dialog);
    editor->RebuildTree();
    editor->OnSelectionChanged();
    editor->RebuildOverlay();
}

}  // namespace archiCad::ui
