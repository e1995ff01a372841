// What a change of one of the editor page's controls does, by the class that declares the
// bound variable: a control property tells the edited page to rebuild or lay out again,
// view, page and dialog properties refresh what shows them, and the settings' own ids run
// the page's buttons.
#include <algorithm>
#include <string_view>

#include "LIB_ArchiCad/UIView.h"
#include "LIB_ArchiCad/editor/DialogEditor.h"
#include "LIB_ArchiCad/editor/PageUIEdit.h"
#include "platform/dg/DGTreeView.h"

namespace archiCad::ui {

namespace {

// Turns a message from a control on the editor page into a refresh of the edited objects.
// OnControlAction looks up the variable bound to the control and dispatches on the name of the
// class that owns it, or on the variable's key when the owner is not one of the four tested.
// Control changes are posted to the page through the editor, while view and dialog changes refresh
// those objects directly. In the other direction, OnTreeSelectionChanged reads control pointers
// from the tree rows and makes them the editor's selection.
bool IsOneOf(const std::string& name, std::initializer_list<std::string_view> names)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

void OnControlProperty(DialogEditor& editor, const std::string& name)
{
    // A change of text, textStyle, icon or isFrame posts true and then false; any other property
    // posts only false.
    if (IsOneOf(name, {"text", "textStyle", "icon", "isFrame"})) editor.PostPageChange(true);
    editor.PostPageChange(false);
}

void OnViewProperty(DialogEditor& editor, const std::string& name)
{
    // View operations and dialog layout loads set editedView to null, so there may be no view to
    // refresh.
    if (!editor.editedView) return;
    UIDialog& dialog = editor.editedView->Owner();
    // The listed names get by with placing the buttons again and redrawing. A name that is not
    // listed, and so also a newly added property, falls back to rebuilding the whole dialog.
    if (IsOneOf(name, {"isTitle", "title", "titleSize", "titleStyle", "paddings", "margins", "isCollapsable",
                       "isCollapsed", "splitPercent", "isSizeFixed", "fixedSize", "hideTitleSize"})) {
        dialog.PlaceButtons();
        dialog.Redraw();
    } else {
        dialog.Rebuild();
    }
    editor.RebuildOverlay();
}

void OnPageProperty(DialogEditor& editor, const std::string& name)
{
    UIView* view = editor.editedView;
    if (!view || !view->GetActivePage()) return;
    if (IsOneOf(name, {"drawBackground", "colorBackground"})) {
        editor.PostPageChange(true);
    } else if (IsOneOf(name, {"allowScroll", "scrollSize"})) {
        // Layout takes a width and a height, not corners: a current rectangle of 10, 20, 210, 120
        // is passed as 200 and 100, so the view is laid out again at the size it already has.
        const auto& r = view->rectangleCurrent;
        view->Layout(static_cast<int16_t>(r[2] - r[0]), static_cast<int16_t>(r[3] - r[1]));
    } else {
        view->Invalidate();
    }
}

void OnDialogProperty(DialogEditor& editor, const std::string& name)
{
    if (!editor.editedDialog) return;
    if (name == "hiddenSplitters") {
        editor.editedDialog->Rebuild();
    } else {
        editor.editedDialog->PlaceButtons();
        editor.editedDialog->Redraw();
    }
    editor.RebuildOverlay();
}

}  // namespace

void PageUIEdit::OnControlAction(UIControl& control, int16_t message, DGMessageData data, bool& handled)
{
    (void)handled;
    DialogEditor* editor = DialogEditor::Active();
    if (!editor) return;
    // A double click changes no bound value, so it returns before the binding lookup and the
    // refresh below. It counts only when it comes from the tree and carries a click record.
    if (message == DG_MSG_DOUBLECLICK) {
        if (&control != static_cast<UIControl*>(Tree()) || !data) return;
        const auto* click = reinterpret_cast<const DGTreeViewClickData*>(data);
        auto* row = reinterpret_cast<UIControl*>(
            DGTreeViewGetItemUserData(control.DialogId(), control.itemId, click->treeItem));
        // A row whose user data is null stands for no control and leaves the container as it is.
        if (row) editor->SetContainer(row);
        return;
    }
    const Binding binding = control.GetBinding();
    const tclass::Dress* variable = binding.descriptor;
    // An unbound control has a null variable and an empty owner, so it matches no branch and only
    // the refresh at the end runs. The savePage button has key 5 and an owner outside the four
    // names, so it reaches RunSettingsAction with id 5.
    const std::string owner = variable && variable->owner ? variable->owner->name : std::string();
    if (owner == "UIControl")
        OnControlProperty(*editor, variable->name);
    else if (owner == "UIView")
        OnViewProperty(*editor, variable->name);
    else if (owner == "UIPage")
        OnPageProperty(*editor, variable->name);
    else if (owner == "UIDialog")
        OnDialogProperty(*editor, variable->name);
    else if (variable)
        RunSettingsAction(*editor, variable->key, message, data);
    // An action may have closed the editor.
    if (DialogEditor::Active()) RefreshBoundValues(true);
}

void PageUIEdit::RunSettingsAction(DialogEditor& editor, int16_t id, int16_t message, DGMessageData data)
{
    switch (id) {
    case Settings::tree: {
        // Only a change message carries the tree's change record.
        const auto* change = message == DG_MSG_CHANGE ? reinterpret_cast<const DGTreeViewChangeData*>(data) : nullptr;
        // A selection change that arrives while treeSyncBusy is set is dropped, so it cannot
        // overwrite editor.selection.
        if (change && change->changeFlag == DG_TVCF_SELECTION && !editor.treeSyncBusy) OnTreeSelectionChanged(editor);
        return;
    }
    case Settings::overlayAlphaId: editor.overlay.SetOpacity(settings.overlayAlpha); return;
    case Settings::showRectanglesId: editor.RebuildOverlay(); return;
    case Settings::controlToParent: editor.SelectParent(); return;
    case Settings::savePage: SavePageLayout(editor); return;
    case Settings::loadPage: LoadPageLayout(editor); return;
    case Settings::conformize:
        // Walks a copy, so the loop stays valid even if a call in its body changes
        // editor.selection.
        for (UIControl* selected : std::vector<UIControl*>(editor.selection)) {
            selected->Conformize();
            editor.PostPageChange(false);
        }
        return;
    case Settings::reLinkPage: ReLinkPage(editor); return;
    case Settings::saveDialog: SaveDialogLayout(editor); return;
    case Settings::loadDialog: LoadDialogLayout(editor, false); return;
    case Settings::resetDialogUserLayout: LoadDialogLayout(editor, true); return;
    case Settings::viewSplitH:
    case Settings::viewSplitV:
    case Settings::viewRemove:
    case Settings::viewBackward:
    case Settings::viewForward: RunViewOperation(editor, id); return;
    case Settings::viewParent:
        if (!editor.editedDialog || !editor.editedView) return;
        // The selection and the container belong to the view being left, so they are cleared
        // before the tree and the property rows are brought up to date for the parent.
        editor.selection.clear();
        editor.container = nullptr;
        editor.editedView = editor.editedView->Parent();
        editor.RebuildTree();
        editor.OnSelectionChanged();
        return;
    case Settings::iconSelector: ShowIconMenu(editor); return;
    case Settings::selectMenu: editor.ShowSelectMenu(); return;
    // isDirectSelectionId ends here: a change of that option needs no action of its own.
    default: return;
    }
}

void PageUIEdit::OnTreeSelectionChanged(DialogEditor& editor)
{
    UIBindedControl* tree = Tree();
    if (!tree) return;
    std::vector<UIControl*> chosen;
    for (const int32_t row : DGTreeViewGetSelectedItems(tree->DialogId(), tree->itemId))
        if (auto* control =
                reinterpret_cast<UIControl*>(DGTreeViewGetItemUserData(tree->DialogId(), tree->itemId, row)))
            chosen.push_back(control);
    // Stored before the two calls below, so that they work with the new selection. With no usable
    // row selected the list is empty and the editor's selection is cleared.
    editor.selection = std::move(chosen);
    editor.OnSelectionChanged();
    editor.RebuildOverlay();
}

}  // namespace archiCad::ui
