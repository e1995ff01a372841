// The edit menu's changes to the control tree: adding a control of a class, changing the
// class of the selected controls, wrapping them into a group or roll group, and moving them
// among their siblings.
#include <algorithm>

#include "LIB_ArchiCad/UIView.h"
#include "LIB_ArchiCad/controls/ControlFactory.h"
#include "LIB_ArchiCad/editor/DialogEditor.h"

namespace archiCad::ui {

namespace {

// Rebuilds parts of the control tree and leaves the selection pointing at controls that exist
// afterwards. Adding, changing and grouping make new controls by class name, hand their ownership
// to a parent through InsertChild, and go on with the pointer it returns. Grouping passes the
// selected controls through the editor clipboard, while arranging only reorders siblings. A posted
// page change follows each completed edit, after the tree is in its new shape.
constexpr int16_t kRollHeaderRoom = 20;

// What a changed control keeps of the one it replaces.
void CopyKeptProperties(const UIControl& from, UIControl& to)
{
    // The design rectangle is carried over, not rectangleCurrent, which holds the laid-out one.
    to.idName = from.idName;
    to.isVisible = from.isVisible;
    to.isComponentChild = from.isComponentChild;
    to.text = from.text;
    to.textStyle = from.textStyle;
    to.toolTip = from.toolTip;
    to.icon = from.icon;
    to.isFrame = from.isFrame;
    to.updateMode = from.updateMode;
    to.isLocked = from.isLocked;
    to.rectangle = from.rectangle;
    to.anchors = from.anchors;
    to.margins = from.margins;
    to.paddings = from.paddings;
    to.sizeMin = from.sizeMin;
    to.sizeMax = from.sizeMax;
    to.autoSize = from.autoSize;
    to.hasLimitValue = from.hasLimitValue;
    to.limitValue = from.limitValue;
    to.isSizeEditable = from.isSizeEditable;
}

}  // namespace

// A control dropped on the dialog goes into the container at the drop point. Otherwise it goes
// into the first selected control, or into the container when nothing is selected, and its
// position is left as created.
void DialogEditor::AddControl(const std::string& className, bool fromDialog, int16_t x, int16_t y)
{
    if (!editedView || !editedView->GetActivePage()) return;
    UIControl* target = container;
    if (!fromDialog && !selection.empty()) target = selection.front();
    if (!target) return;
    std::unique_ptr<UIControl> made = CreateControlByClassName(className, true);
    if (!made) return;
    made->styleGroups = className;
    // The move empties the local pointer, so the returned one is what the selection and the
    // placing below must use.
    UIControl* added = target->InsertChild(std::move(made), -1);
    selection = {added};
    if (fromDialog) {
        // Both calls rewrite x and y in place: screen to dialog first, then dialog to the view's
        // client area.
        editedDialog->ScreenToClient(x, y);
        editedView->ToClientCoords(x, y);
        added->SetRectLeft(x);
        added->SetRectTop(y);
    }
    PostPageChange(true);
}

void DialogEditor::ChangeSelectionTo(const std::string& className)
{
    if (!editedView || !container || !editedView->GetActivePage()) return;
    treeSyncBusy = true;
    // The loop variable refers to the selection's own entry, so assigning the replacement at the
    // end updates the selection. Controls without a parent are skipped and stay selected as they
    // are.
    for (UIControl*& selected : selection) {
        UIControl* parent = selected ? selected->parent : nullptr;
        // The place must be read before the old control is detached, so that the replacement can
        // take the same position among its siblings.
        const int32_t place = selected ? selected->IndexInParent() : -1;
        if (!parent || place < 0) continue;
        std::unique_ptr<UIControl> made = CreateControlByClassName(className, false);
        if (!made) continue;
        UIControl* old = selected;
        // Each child's parent pointer has to follow the move, or it would still name the old
        // control, which is destroyed at the end of this pass.
        for (auto& child : old->children) {
            child->parent = made.get();
            made->children.push_back(std::move(child));
        }
        old->children.clear();
        CopyKeptProperties(*old, *made);
        // The flag is noted before the insertion and set again after it, so it keeps the old
        // control's value whatever InsertChild does to it.
        const bool component = made->isComponentChild;
        // This pointer owns the old control until the pass ends, so the container and the tree row
        // can still be matched against its address below.
        std::unique_ptr<UIControl> gone = old->Detach();
        UIControl* replacement = parent->InsertChild(std::move(made), place);
        replacement->isComponentChild = component;
        if (container == old) container = replacement;
        ReplaceTreeItemControl(old, replacement);
        selected = replacement;
    }
    PostPageChange(true);
    OnSelectionChanged();
    treeSyncBusy = false;
}

void DialogEditor::GroupSelection(Grouping grouping)
{
    if (!editedView || selection.empty() || !selection.front() || !selection.front()->parent) return;
    UIControl* parent = selection.front()->parent;
    // The box starts inside out, so the first control replaces all four sides. Rectangles {10, 20,
    // 60, 40} and {30, 50, 90, 70} give {10, 20, 90, 70}.
    ControlRect box{INT16_MAX, INT16_MAX, INT16_MIN, INT16_MIN};
    int32_t first = INT32_MAX;
    for (const UIControl* control : selection) {
        const ControlRect& r = control->rectangleCurrent;
        box = {std::min(box[0], r[0]), std::min(box[1], r[1]), std::max(box[2], r[2]), std::max(box[3], r[3])};
        // The group takes the lowest sibling index in the selection. It is collected here because
        // the cut below takes the controls out of their places.
        first = std::min(first, control->IndexInParent());
    }
    // The user's clipboard is not the group's business: it is put back afterwards.
    const std::vector<std::string> userClipboard = EditClipboard();
    CutSelection();
    // A roll group starts higher to leave room for its header: a box top of 100 gives a group top
    // of 80, and the height grows by the same 20 so the bottom edge stays put.
    const int16_t top = grouping == Grouping::rollGroup ? static_cast<int16_t>(box[1] - kRollHeaderRoom) : box[1];
    std::unique_ptr<UIControl> made =
        CreateControlByClassName(grouping == Grouping::rollGroup ? "UIRollGroup" : "UIGroup", true);
    UIControl* group = parent->InsertChild(std::move(made), std::max(first, 0));
    group->SetRect(box[0], top, static_cast<int16_t>(box[2] - box[0]), static_cast<int16_t>(box[3] - top));
    if (grouping == Grouping::noFrame) group->isFrame = false;
    // In a roll group the second child receives the controls if there is one; otherwise they go
    // straight into the group.
    UIControl* target =
        grouping == Grouping::rollGroup && group->children.size() > 1 ? group->children[1].get() : group;
    PasteInto(target, -1);
    EditClipboard() = userClipboard;
    selection = {group};
    PostPageChange(true);
}

void DialogEditor::ArrangeSelection(const std::string& direction)
{
    // Going from last to first keeps the order for "top": with A and B selected, B goes first and
    // then A goes ahead of it. An unknown direction moves nothing but still posts the change.
    for (auto it = selection.rbegin(); it != selection.rend(); ++it) {
        if (direction == "up")
            (*it)->MoveUp();
        else if (direction == "down")
            (*it)->MoveDown();
        else if (direction == "top")
            (*it)->MoveFirst();
        else if (direction == "bottom")
            (*it)->MoveLast();
    }
    PostPageChange(true);
}

}  // namespace archiCad::ui
