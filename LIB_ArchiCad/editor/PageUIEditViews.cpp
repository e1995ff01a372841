// The editor page's view buttons (split, remove, move backward and forward) and its icon menu.
#include "LIB_ArchiCad/MenuSet.h"
#include "LIB_ArchiCad/UIContext.h"
#include "LIB_ArchiCad/UIView.h"
#include "LIB_ArchiCad/editor/DialogEditor.h"
#include "LIB_ArchiCad/editor/PageUIEdit.h"
#include "platform/dg/DGMenu.h"

namespace archiCad::ui {

// Applies a view button to the edited view, or gives the selected controls an icon picked from a
// menu. A view operation changes the view tree, so the editor first drops its selection, container
// and edited view, and afterwards the dialog, the control tree and the property rows are refreshed
// in that order.
void PageUIEdit::RunViewOperation(DialogEditor& editor, int16_t id)
{
    if (!editor.editedDialog || !editor.editedView) return;
    // Taken before editedView is cleared, because the operation below still needs the view.
    UIView& view = *editor.editedView;
    editor.selection.clear();
    editor.container = nullptr;
    editor.editedView = nullptr;
    switch (id) {
    case Settings::viewSplitH: view.Split(UIView::splitH); break;
    case Settings::viewSplitV: view.Split(UIView::splitV); break;
    case Settings::viewRemove: view.RemoveFromParent(); break;
    case Settings::viewBackward: view.MoveBackward(); break;
    case Settings::viewForward: view.MoveForward(); break;
    default: break;
    }
    editor.editedDialog->Rebuild();
    editor.RebuildTree();
    editor.OnSelectionChanged();
}

void PageUIEdit::ShowIconMenu(DialogEditor& editor)
{
    if (boundControls.empty()) return;
    // An empty result from the menu changes nothing, so removing an icon needs an entry with a
    // name of its own.
    constexpr const char* kEmpty = "(empty)";
    MenuSet menu;
    menu.AddCommand(kEmpty, kEmpty, false, true, -1);
    for (const std::string& name : UIContext::Get().IconNames()) menu.AddCommand(name, name, false, true, -1);
    DG::NativePoint mouse;
    DGGetMousePosition(0, &mouse);
    const std::string chosen = menu.PopupAt(static_cast<int16_t>(mouse.x), static_cast<int16_t>(mouse.y), false);
    if (chosen.empty()) return;
    for (UIControl* control : editor.selection) control->icon = chosen == kEmpty ? std::string() : chosen;
    editor.PostPageChange(true);
}

}  // namespace archiCad::ui
