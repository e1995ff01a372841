// The editor's control tree view: one row per control under the container, parent before
// children, with the control's item id, class, idName and item text, icons for its frame
// flag and its binding, a colour for hidden, locked and component controls, and the
// selection marked.
#include <algorithm>

#include "LIB_ArchiCad/UIView.h"
#include "LIB_ArchiCad/controls/UIBindedControl.h"
#include "LIB_ArchiCad/controls/UIGroup.h"
#include "LIB_ArchiCad/editor/DialogEditor.h"
#include "LIB_ArchiCad/editor/PageUIEdit.h"
#include "Src/achost/HostText.h"
#include "platform/dg/DGTreeView.h"

namespace archiCad::ui {

namespace {

// Shows the control tree as rows that each carry the address of their control as user data.
// RebuildTree makes the rows anew from the container down and then calls RefreshTree, which reads
// the addresses back to set text, icons, colour and selection. A refresh alone is enough while the
// same controls exist; when controls come or go, the rows must be rebuilt. For one control taking
// another's place, ReplaceTreeItemControl changes just the address in its row.
constexpr int16_t kFrameIcon = 400, kNoFrameIcon = 401, kBoundIcon = 402, kBrokenBindingIcon = 403;

// An item of 0 means there is no tree to work on, and callers test for it before any tree call.
struct TreeRef {
    int16_t dialogId = 0, item = 0;
};

TreeRef TreeOf(const DialogEditor& editor)
{
    PageUIEdit* page = editor.EditorPage();
    UIBindedControl* tree = page ? page->Tree() : nullptr;
    if (!tree || tree->itemId == 0) return {};
    return {tree->DialogId(), tree->itemId};
}

// The number of rows, none of them selected any more; 0 without a tree.
int32_t DeselectAllRows(const TreeRef& tree)
{
    if (tree.item == 0) return 0;
    const int32_t rows = DGTreeViewGetItemNum(tree.dialogId, tree.item);
    for (const int32_t row : DGTreeViewGetSelectedItems(tree.dialogId, tree.item))
        DGTreeViewSelectItem(tree.dialogId, tree.item, row, false);
    return rows;
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// Being of a bindable class is not enough: both the dress and the objects must be set.
bool IsBound(const UIControl& control)
{
    const auto* bound = dynamic_cast<const UIBindedControl*>(&control);
    return bound && bound->boundDress && bound->boundObjects;
}

// A bound component child, or a bound group that shows no component child, binds nothing
// a user can see.
bool IsBrokenBinding(const UIControl& control)
{
    // The answer has meaning only for a control that IsBound accepts, which is why RefreshTree
    // asks that first.
    if (control.isComponentChild) return true;
    if (!dynamic_cast<const UIGroup*>(&control)) return false;
    // Only direct children are looked at, and a hidden component child does not count.
    for (const auto& child : control.children)
        if (child->isComponentChild && child->isVisible) return false;
    return true;
}

// The first matching test wins, so a control that is both hidden and locked gets the grey of a
// hidden one.
DGColor16 RowColour(const UIControl& control)
{
    if (!control.isVisible) return {32000, 32000, 32000};
    if (control.isLocked) return {65000, 20000, 20000};
    if (control.isComponentChild) return {0, 0, 52000};
    return {0, 0, 0};
}

}  // namespace

// A button with item id 12, idName ok and item text OK reads: [ 12 ] UIButton - "ok" -- Text:"OK".
// With an item id of 0 both the number and the item text are left out, as there is no dialog item
// to ask.
std::string TreeRowText(const UIControl& control)
{
    std::string text;
    if (control.itemId != 0) text = "[ " + std::to_string(control.itemId) + " ] ";
    text += control.ClassName();
    if (!control.idName.empty()) text += " - " + Quoted(control.idName);
    if (control.itemId != 0)
        if (const std::string shown = achost::FromUniString(DGGetItemText(control.DialogId(), control.itemId));
            !shown.empty())
            text += " -- Text:" + Quoted(shown);
    return text;
}

// Appends the control and then its children beneath the new row, so rows come out parent first.
// Expanding or collapsing waits until the children are in; only the top row is opened, so the tree
// starts with one level showing.
void PageUIEdit::InsertTreeItems(int16_t treeItem, UIControl& control, int32_t parentRow)
{
    const int32_t row = DGTreeViewAppendItem(tabPageId, treeItem, parentRow);
    DGTreeViewSetItemUserData(tabPageId, treeItem, row, reinterpret_cast<DGUserData>(&control));
    for (auto& child : control.children) InsertTreeItems(treeItem, *child, row);
    if (parentRow != DG_TVI_ROOT)
        DGTreeViewCollapseItem(tabPageId, treeItem, row);
    else
        DGTreeViewExpandItem(tabPageId, treeItem, row);
}

void DialogEditor::RebuildTree()
{
    if (!IsActive()) return;
    PageUIEdit* page = EditorPage();
    const TreeRef tree = TreeOf(*this);
    if (!page || tree.item == 0) return;
    DGEnableMessage(hostId, 0, DG_MSG_DRAGDROP, false);
    DGTreeViewDeleteAllItems(tree.dialogId, tree.item);
    // Without a dialog or container the tree stays empty, and the refresh below ends at once
    // because there are no rows.
    if (editedDialog && container) page->InsertTreeItems(tree.item, *container, DG_TVI_ROOT);
    RefreshTree();
}

void DialogEditor::RefreshTree()
{
    const TreeRef tree = TreeOf(*this);
    const int32_t rows = DeselectAllRows(tree);
    if (rows <= 0) return;
    bool anySelected = false;
    const GSResModule module = ACAPI_GetOwnResModule();
    // Tree rows are numbered from 1 to the count inclusive.
    for (int32_t row = 1; row <= rows; ++row) {
        const auto* control =
            reinterpret_cast<const UIControl*>(DGTreeViewGetItemUserData(tree.dialogId, tree.item, row));
        if (!control) continue;
        if (std::find(selection.begin(), selection.end(), control) != selection.end()) {
            DGTreeViewSelectItem(tree.dialogId, tree.item, row, true);
            anySelected = true;
        }
        DGTreeViewSetItemText(tree.dialogId, tree.item, row, achost::ToUniString(TreeRowText(*control)));
        // The two icon slots are independent: the normal icon shows the frame flag, and the state
        // icon shows the binding.
        DGTreeViewSetItemIcon(tree.dialogId, tree.item, row, DG_TVIT_NORMAL,
                              DG::Icon(module, control->isFrame ? kFrameIcon : kNoFrameIcon));
        if (IsBound(*control))
            DGTreeViewSetItemIcon(tree.dialogId, tree.item, row, DG_TVIT_STATE,
                                  DG::Icon(module, IsBrokenBinding(*control) ? kBrokenBindingIcon : kBoundIcon));
        DGTreeViewSetItemColor(tree.dialogId, tree.item, row, RowColour(*control));
    }
    // When no row matches the selection, the first row, which is the container, is marked. This
    // agrees with OnSelectionChanged, which binds the container when nothing is selected.
    if (!anySelected) DGTreeViewSelectItem(tree.dialogId, tree.item, 1, true);
}

// The old control serves only as an address to compare and is never read through. All rows are
// deselected on the way, and the search ends at the first match because a control has one row.
void DialogEditor::ReplaceTreeItemControl(const UIControl* oldControl, UIControl* newControl)
{
    const TreeRef tree = TreeOf(*this);
    const int32_t rows = DeselectAllRows(tree);
    if (rows <= 0) return;
    for (int32_t row = 1; row <= rows; ++row)
        if (DGTreeViewGetItemUserData(tree.dialogId, tree.item, row) == reinterpret_cast<DGUserData>(oldControl)) {
            DGTreeViewSetItemUserData(tree.dialogId, tree.item, row, reinterpret_cast<DGUserData>(newControl));
            return;
        }
}

}  // namespace archiCad::ui
