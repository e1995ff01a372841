// Dragging rows of the editor's control tree: the selected controls move onto a row (as its
// last children) or before or after it. A drop into one of the dragged controls themselves
// is refused, since it would make the control tree cyclic.
#include <algorithm>

#include "LIB_ArchiCad/editor/DialogEditor.h"
#include "LIB_ArchiCad/editor/PageUIEdit.h"
#include "platform/dg/DGTreeView.h"

namespace archiCad::ui {

namespace {

constexpr int16_t kDropOnto = 0, kDropAfter = 1, kDropBefore = 2;
constexpr int16_t kDropEffectMove = 2;

}  // namespace

void PageUIEdit::OnDragDrop(UIControl& control, DGMessageData data, bool& result)
{
    DialogEditor* editor = DialogEditor::Active();
    if (!editor || &control != Tree() || !data) return;
    auto& drag = *reinterpret_cast<DGDragDropMsgData*>(data);
    switch (drag.subMessage) {
    case DG_DRAG_STARTING: result = true; return;
    case DG_DRAG_START: DGDragModifyBaseFormat(kTreeDragFormat, 0); return;
    // The stand-in host asks again while the pointer moves over the rows.
    case DG_DRAG_ENTER:
    case DG_DRAG_OVER: drag.effect = kDropEffectMove; return;
    case DG_DRAG_DROP: DropSelection(*editor, drag); return;
    default: return;
    }
}

void PageUIEdit::DropSelection(DialogEditor& editor, const DGDragDropMsgData& drop)
{
    UIBindedControl* tree = Tree();
    auto* target =
        reinterpret_cast<UIControl*>(DGTreeViewGetItemUserData(tree->DialogId(), tree->itemId, drop.treeItem));
    const std::vector<UIControl*> moved = OutermostControls(editor.selection);
    const bool cyclic =
        std::any_of(moved.begin(), moved.end(), [&](const UIControl* c) { return IsInside(target, c); });
    const bool besideTarget = drop.relativePosition == kDropAfter || drop.relativePosition == kDropBefore;
    const bool placeable = drop.relativePosition == kDropOnto || (besideTarget && target && target->parent);
    if (target && !moved.empty() && !cyclic && placeable) {
        std::vector<std::unique_ptr<UIControl>> detached;
        for (UIControl* control : moved)
            if (std::unique_ptr<UIControl> taken = control->Detach()) detached.push_back(std::move(taken));
        if (drop.relativePosition == kDropOnto) {
            for (auto& control : detached) target->InsertChild(std::move(control), -1);
        } else {
            UIControl& parent = *target->parent;
            const auto at = std::find_if(parent.children.begin(), parent.children.end(),
                                         [&](const auto& child) { return child.get() == target; });
            int32_t index = static_cast<int32_t>(at - parent.children.begin());
            if (drop.relativePosition == kDropAfter) ++index;
            for (auto& control : detached) parent.InsertChild(std::move(control), index++);
        }
    }
    editor.PostPageChange(true);
}

}  // namespace archiCad::ui
