// A person's pointer on a tree view's rows in a dialog's window, as the scripted user's tree
// actions: a click selects a row's node and a second one opens it, a click on a row's state
// icon or fold mark clicks the icon or opens or closes the node, and a row pressed and moved
// beyond a few pixels is dragged: a drop mark shows in the window where it would fall (before,
// on or after the row under the pointer, the tree scrolling at its ends), and letting go over
// a row drops it there; let go elsewhere, or Escape, drops nothing.
#include <algorithm>
#include <cstdlib>

#include "platform/dg/DGDragDrop.h"
#include "platform/dg/DGManager.h"
#include "platform/dg/DGTreeRowLayout.h"
#include "platform/dg/DGTreeViewState.h"
#include "platform/dg/DGWindowedInternal.h"
#include "platform/dg/DGWindowedLabelEdit.h"

namespace dg::detail {

namespace {

// How far a press moves before it drags its row.
constexpr int32_t kDragStart = 4;
constexpr uint32_t kDropMark = 0xFF005499;

struct TreeDrag {
    int16_t windowDialog = 0, dialog = 0, item = 0;
    int32_t x0 = 0, y0 = 0;
    int32_t source = 0;  // the node pressed
    bool dragging = false, cancelled = false;
    int32_t target = 0;  // the node under the pointer; 0 over none
    int16_t position = DG_DRAG_ONTO;
};

TreeDrag& TheDrag()
{
    static TreeDrag drag;
    return drag;
}

bool IsPress(const TreeDrag& drag, const HitItem& hit, int32_t x0, int32_t y0)
{
    return drag.dialog == hit.dialog && drag.item == hit.item && drag.x0 == x0 && drag.y0 == y0;
}

// The shown row at a height of the tree's box (its index among the shown rows) and its top;
// false below the last row or outside the box.
bool RowAt(const ItemState& item, const HitItem& box, int32_t y, size_t& row, int32_t& top)
{
    if (!item.tree || y < box.top + 1 || y >= box.bottom - 1) return false;
    const int32_t rowHeight = TreeRowHeight(item);
    const int32_t shown = (y - box.top - 1) / rowHeight;
    row = static_cast<size_t>(std::max(item.tree->scrollRow, 0) + shown);
    top = box.top + 1 + shown * rowHeight;
    return row < item.tree->ShownRows().size();
}

bool Inside(const Box& box, int32_t x, int32_t y)
{
    return x >= box.left && x < box.right && y >= box.top && y < box.bottom;
}

// Near the top or bottom edge (or beyond it) the tree scrolls a row towards the pointer.
void ScrollAtEdge(const ItemState& item, const HitItem& box, int32_t y)
{
    const int32_t rowHeight = TreeRowHeight(item);
    const int32_t shownRows = std::max((box.bottom - box.top - 2) / rowHeight, 1);
    const int32_t lastTop = std::max(static_cast<int32_t>(item.tree->ShownRows().size()) - shownRows, 0);
    const int32_t scroll = std::max(item.tree->scrollRow, 0);
    int32_t to = scroll;
    if (y < box.top + rowHeight / 2) to = std::max(scroll - 1, 0);
    if (y >= box.bottom - rowHeight / 2) to = std::min(scroll + 1, lastTop);
    if (to != scroll) DGTreeViewSetScrollPosition(box.dialog, box.item, to);
}

// The row under the pointer and where on it the drop falls: its upper and lower quarters
// put it before and after the row.
void Aim(TreeDrag& drag, const ItemState& item, const HitItem& box, int32_t x, int32_t y)
{
    drag.target = 0;
    drag.position = DG_DRAG_ONTO;
    size_t row = 0;
    int32_t top = 0;
    if (x < box.left || x >= box.right || !RowAt(item, box, y, row, top)) return;
    drag.target = item.tree->ShownRows()[row];
    const int32_t rowHeight = TreeRowHeight(item), quarter = rowHeight / 4;
    if (y < top + quarter) drag.position = DG_DRAG_BEFORE;
    if (y >= top + rowHeight - quarter) drag.position = DG_DRAG_AFTER;
}

}  // namespace

void ClickTree(const DialogState& window, const HitItem& hit, const ItemState& item, int32_t x, int32_t y)
{
    NoteTreeClick(window, hit, item, x, y);
    size_t row = 0;
    int32_t top = 0;
    if (!RowAt(item, hit, y, row, top)) return;
    const int32_t node = item.tree->ShownRows()[row];
    const TreeRowParts parts = TreeRowLayout(item, node, {hit.left, hit.top, hit.right, hit.bottom}, top);
    if (Inside(parts.foldMark, x, y) || Inside(parts.stateIcon, x, y)) {
        UserAction click = On(Inside(parts.foldMark, x, y) ? UserActionKind::toggleRow : UserActionKind::clickStateIcon,
                              hit.dialog, hit.item);
        click.value = node;
        Act(window, click);
        return;
    }
    if (SecondClick(hit.dialog, hit.item, node)) {
        UserAction open = On(UserActionKind::doubleClickRow, hit.dialog, hit.item);
        open.value = node;
        Act(window, open);
        return;
    }
    UserAction select = On(UserActionKind::selectRows, hit.dialog, hit.item);
    select.text = TreeChoice(hit.dialog, item, node);
    Act(window, select);
}

void DragTree(const DialogState& window, const ItemState& item, const HitItem& hit, int32_t x0, int32_t y0, int32_t x,
              int32_t y)
{
    TreeDrag& drag = TheDrag();
    if (!IsPress(drag, hit, x0, y0)) {
        drag = {window.id, hit.dialog, hit.item, x0, y0};
        size_t row = 0;
        int32_t top = 0;
        if (RowAt(item, hit, y0, row, top)) drag.source = item.tree->ShownRows()[row];
    }
    if (drag.source == 0 || drag.cancelled) return;
    if (!drag.dragging && std::abs(x - x0) <= kDragStart && std::abs(y - y0) <= kDragStart) return;
    drag.dragging = true;
    ScrollAtEdge(item, hit, y);
    Aim(drag, item, hit, x, y);
    MarkForRedraw(window.id);
}

bool ReleaseTree(const DialogState& window, const ItemState& item, const HitItem& hit, int32_t x0, int32_t y0,
                 int32_t x, int32_t y)
{
    TreeDrag drag = TheDrag();
    TheDrag() = {};
    if (!IsPress(drag, hit, x0, y0) || !drag.dragging) return false;
    MarkForRedraw(window.id);
    if (drag.cancelled) return true;
    Aim(drag, item, hit, x, y);
    if (drag.target == 0) return true;
    UserAction drop = On(UserActionKind::dragRow, hit.dialog, hit.item);
    drop.value = drag.source;
    drop.dx = static_cast<int16_t>(drag.target);
    drop.dy = drag.position;
    Act(window, drop);
    return true;
}

bool CancelTreeDrag()
{
    TreeDrag& drag = TheDrag();
    if (!drag.dragging || drag.cancelled) return false;
    drag.cancelled = true;
    MarkForRedraw(drag.windowDialog);
    return true;
}

void PaintDropMark(int16_t windowDialog, Picture& picture)
{
    const TreeDrag& drag = TheDrag();
    if (!drag.dragging || drag.cancelled || drag.target == 0 || drag.windowDialog != windowDialog) return;
    const ItemState* item = FindItem(drag.dialog, drag.item);
    HitItem box;
    if (!item || !item->tree || !ItemBox(drag.dialog, drag.item, box)) return;
    const std::vector<int32_t> rows = item->tree->ShownRows();
    const auto found = std::find(rows.begin(), rows.end(), drag.target);
    const int32_t shown = static_cast<int32_t>(found - rows.begin()) - std::max(item->tree->scrollRow, 0);
    const int32_t rowHeight = TreeRowHeight(*item);
    const int32_t top = box.top + 1 + shown * rowHeight;
    if (found == rows.end() || shown < 0 || top >= box.bottom - 1) return;
    const Box row{box.left + 1, top, box.right - 1, std::min(top + rowHeight, box.bottom - 1)};
    Canvas canvas(picture);
    if (drag.position == DG_DRAG_BEFORE) canvas.Fill({row.left, row.top, row.right, row.top + 2}, kDropMark);
    if (drag.position == DG_DRAG_AFTER) canvas.Fill({row.left, row.bottom - 2, row.right, row.bottom}, kDropMark);
    if (drag.position == DG_DRAG_ONTO) {
        canvas.Frame(row, kDropMark);
        canvas.Frame({row.left + 1, row.top + 1, row.right - 1, row.bottom - 1}, kDropMark);
    }
}

}  // namespace dg::detail
