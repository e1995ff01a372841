// The keyboard on the list box, tree or list view that has the focus, and on a pop-up that
// has it, as a host's controls take a key that the keyboard handlers declined; each step is
// the scripted user's action: Up and Down (Home and End) choose the row before or after (the
// first, the last), brought into view; in a tree Left closes an open node or goes to its
// parent and Right opens a closed one or goes to its first child; in a list view the arrows
// move across its grid; a pop-up takes the entry before or after.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/dg/DGListBoxState.h"
#include "platform/dg/DGListView.h"
#include "platform/dg/DGListViewState.h"
#include "platform/dg/DGManager.h"
#include "platform/dg/DGTreeRowLayout.h"
#include "platform/dg/DGTreeViewState.h"
#include "platform/dg/DGWindowedEditKeys.h"
#include "platform/dg/DGWindowedInternal.h"
#include "platform/win/WinInput.h"

namespace dg::detail {

namespace {

// One value for each key the lists answer to, so the handlers' key and all four controls switch
// over the same set. `none` marks a key that KeyIntoFocusedList turns away before it looks at the
// focus.
enum class Step { none, up, down, left, right, first, last };

Step StepOf(win::WPARAM key)
{
    switch (key) {
    case win::VK_UP: return Step::up;
    case win::VK_DOWN: return Step::down;
    case win::VK_LEFT: return Step::left;
    case win::VK_RIGHT: return Step::right;
    case win::VK_HOME: return Step::first;
    case win::VK_END: return Step::last;
    default: return Step::none;
    }
}

// The key as the handlers hear it: the arrows with their codes, Home and End without one.
EditKey HandlersKey(Step step)
{
    EditKey key{true, true, {}};
    switch (step) {
    case Step::up: key.code.special = DG::Key::Up; break;
    case Step::down: key.code.special = DG::Key::Down; break;
    case Step::left: key.code.special = DG::Key::Left; break;
    case Step::right: key.code.special = DG::Key::Right; break;
    default: key.withCode = false; break;
    }
    return key;
}

// A list box or list view counts only once its state exists, because StepListBox and StepListView
// dereference that state without checking it again.
bool TakesKeys(const ItemState& item)
{
    return item.type == DG_ITM_TREEVIEW || item.type == DG_ITM_POPUPCONTROL ||
           (item.type == DG_ITM_LISTBOX && item.list) || (item.type == DG_ITM_LISTVIEW && item.listView);
}

// The first row shown moves as little as it can to show `row` (from 0) of rows `height` high.
int32_t ScrolledToShow(int32_t first, int32_t row, int32_t rowHeight, const ItemState& item)
{
    // The whole rows that fit in the item's height less two pixels, at least one so that a very
    // low item still scrolls. At height 102 and rows of 20, five fit: with `first` 0, row 7 gives
    // 7 - 5 + 1 = 3, which shows rows 3 to 7.
    const int32_t shown = std::max<int32_t>((item.rect.bottom - item.rect.top - 2) / std::max(rowHeight, 1), 1);
    if (row < first) return row;
    if (row >= first + shown) return row - shown + 1;
    return first;
}

void StepTree(const DialogState& window, int16_t dialog, const ItemState& item, Step step)
{
    const TreeViewState& tree = *item.tree;
    const std::vector<int32_t> rows = tree.ShownRows();
    if (rows.empty()) return;
    std::vector<int32_t> selected = DGTreeViewGetSelectedItems(dialog, item.id);
    std::sort(selected.begin(), selected.end());
    const int32_t current = TreeCaret(dialog, item);
    const auto at = std::find(rows.begin(), rows.end(), current);
    // -1 when the node to step from is not among the shown rows, or when there is none. Up and
    // Down then both land on the first row.
    const auto index = at == rows.end() ? -1 : static_cast<int32_t>(at - rows.begin());
    const auto last = static_cast<int32_t>(rows.size()) - 1;
    const TreeNode* node = tree.Node(current);
    int32_t target = 0;
    switch (step) {
    case Step::up: target = rows[static_cast<size_t>(std::max(index - 1, 0))]; break;
    case Step::down: target = rows[static_cast<size_t>(index < 0 ? 0 : std::min(index + 1, last))]; break;
    case Step::first: target = rows.front(); break;
    case Step::last: target = rows.back(); break;
    case Step::left:
    case Step::right: {
        if (!node) return;
        // Both are false for a node without children, so Right does nothing on it and Left goes
        // straight to its parent.
        const bool open = node->expanded && tree.HasChildren(current);
        const bool closed = !node->expanded && tree.HasChildren(current);
        if ((step == Step::left && open) || (step == Step::right && closed)) {
            // Folding uses up the key: the choice stays as it is, and a second press is needed to
            // move to the parent or child.
            UserAction fold = On(UserActionKind::toggleRow, dialog, item.id);
            fold.value = current;
            Act(window, fold);
            return;
        }
        if (step == Step::left && node->parent != DG_TVI_ROOT) target = node->parent;
        // An open node's children follow it directly in the shown rows, so the next row is its
        // first child.
        if (step == Step::right && open && index < last) target = rows[static_cast<size_t>(index + 1)];
        break;
    }
    default: return;
    }
    // Still 0 when Left is pressed on a top-level node or Right on a childless one: there is
    // nowhere to go, and no action is sent.
    if (target == 0) return;
    UserAction choose = On(UserActionKind::selectRows, dialog, item.id);
    choose.text = TreeChoice(dialog, item, target);
    // The whole resulting choice is compared, not just the target, since Shift or Ctrl can change
    // the choice around the same node. An unchanged choice sends no action.
    if (choose.text == ListedInOrder(selected)) return;
    Act(window, choose);
    // Looked up afresh after the action, for a state that can be written to; the scrolling is
    // skipped if the item or its tree is gone.
    if (ItemState* state = Item(dialog, item.id); state && state->tree) {
        const auto row = static_cast<int32_t>(std::find(rows.begin(), rows.end(), target) - rows.begin());
        state->tree->scrollRow = ScrolledToShow(state->tree->scrollRow, row, TreeRowHeight(*state), *state);
    }
}

void StepListBox(const DialogState& window, int16_t dialog, const ItemState& item, Step step)
{
    const ListBoxState& list = *item.list;
    const auto count = static_cast<int32_t>(list.rows.size());
    if (count == 0) return;
    const int32_t current = list.selected;
    int32_t target = 0;
    switch (step) {
    case Step::up: target = std::max(current - 1, 1); break;
    case Step::down: target = std::min(current + 1, count); break;
    case Step::first: target = 1; break;
    case Step::last: target = count; break;
    default: return;
    }
    if (target == current) return;
    // The row is chosen by a cell click, not by `selectRows` as in the tree and list view, so held
    // modifier keys play no part here.
    UserAction cell = On(UserActionKind::clickCell, dialog, item.id);
    cell.value = target;
    cell.dx = 1;
    Act(window, cell);
    if (ItemState* state = Item(dialog, item.id); state && state->list) {
        const int32_t line = DG::Utils::LineHeight(state->fontFlags);
        // A row height that is set wins, but never below the text line; otherwise the line plus 2.
        // With a line of 14, an unset height gives 16 and a set 10 gives 14.
        const int32_t rowHeight = std::max(list.rowHeight > 0 ? static_cast<int32_t>(list.rowHeight) : line + 2, line);
        // The list box counts its first shown row from 1 and ScrolledToShow from 0, hence the
        // shifts. With five rows fitting, first row 1 and target 8, it gets 0 and 7, returns 3,
        // and row 4 becomes the first shown.
        state->list->scrollRow =
            static_cast<int16_t>(ScrolledToShow(state->list->scrollRow - 1, target - 1, rowHeight, *state) + 1);
    }
}

void StepListView(const DialogState& window, int16_t dialog, const ItemState& item, Step step)
{
    const ListViewState& list = *item.listView;
    const auto count = static_cast<int32_t>(list.entries.size());
    if (count == 0) return;
    const int32_t columns = list.Columns(item.rect.right - item.rect.left - 2);
    const int32_t current = ListViewCaret(dialog, item.id);
    int32_t target = current;
    switch (step) {
    // Up and Down stay put where the grid has no item straight above or below. With 4 columns and
    // 10 items, Down from 6 reaches 10, but from 7 it would need 11 and stays. Left and Right run
    // on across row ends, so Left from 5 gives 4.
    case Step::up: target = current - columns >= 1 ? current - columns : current; break;
    case Step::down: target = current + columns <= count ? current + columns : current; break;
    case Step::left: target = std::max(current - 1, 1); break;
    case Step::right: target = std::min(current + 1, count); break;
    case Step::first: target = 1; break;
    case Step::last: target = count; break;
    default: return;
    }
    // With no item to step from, every key starts at the first one; otherwise Down in a grid of 4
    // columns would begin at item 4.
    if (current == 0) target = 1;
    if (target == current) return;
    UserAction choose = On(UserActionKind::selectRows, dialog, item.id);
    choose.text = ListViewChoice(dialog, item.id, static_cast<int16_t>(target));
    Act(window, choose);
}

void StepPopUp(const DialogState& window, int16_t dialog, const ItemState& item, Step step)
{
    const auto count = static_cast<int32_t>(item.entries.size());
    // Entries are numbered from 1. They form a single line, so Left and Right act as Up and Down.
    const auto current = static_cast<int32_t>(item.value);
    int32_t target = current;
    switch (step) {
    case Step::up:
    case Step::left: target = std::max(current - 1, 1); break;
    case Step::down:
    case Step::right: target = std::min(current + 1, count); break;
    case Step::first: target = 1; break;
    case Step::last: target = count; break;
    default: return;
    }
    // An empty pop-up must stop here, since Home would otherwise choose an entry 1 that does not
    // exist.
    if (count == 0 || target == current) return;
    UserAction choose = On(UserActionKind::chooseEntry, dialog, item.id);
    choose.value = target;
    Act(window, choose);
}

}  // namespace

// Shares TakesKeys with KeyIntoFocusedList, so a press gives the focus only to kinds of item that
// the keys can then step through.
bool TakesFocusOnPress(const ItemState& item) { return item.enabled && TakesKeys(item); }

bool KeyIntoFocusedList(const DialogState& window, win::WPARAM key)
{
    const Step step = StepOf(key);
    int16_t dialog = 0, focused = 0;
    // The focus may be on a tab page inside the window, so the window's dialog is compared, not
    // the focused dialog itself.
    if (step == Step::none || !DGGetRealFocus(&dialog, &focused) || WindowDialogOf(dialog) != window.id) return false;
    const ItemState* item = FindItem(dialog, focused);
    if (!item || !item->visible || !item->enabled || !TakesKeys(*item)) return false;
    // The add-on's handlers see the key first; the control takes only what none of them took.
    if (OfferToKeyboardHandlers(HandlersKey(step))) {
        MarkForRedraw(window.id);
        return true;
    }
    // A handler may have changed or removed the item even though it declined the key, so it is
    // found and checked again before a step dereferences its state. The key still counts as taken.
    item = FindItem(dialog, focused);
    if (!item || !TakesKeys(*item)) return true;
    switch (item->type) {
    case DG_ITM_TREEVIEW: StepTree(window, dialog, *item, step); break;
    case DG_ITM_LISTBOX: StepListBox(window, dialog, *item, step); break;
    case DG_ITM_LISTVIEW: StepListView(window, dialog, *item, step); break;
    // TakesKeys lets four kinds through, so what is left here is a pop-up.
    default: StepPopUp(window, dialog, *item, step); break;
    }
    MarkForRedraw(window.id);
    return true;
}

}  // namespace dg::detail
