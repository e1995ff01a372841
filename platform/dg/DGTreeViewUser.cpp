// The scripted user on a tree view: choosing the selected nodes, editing a node's label,
// dragging a node onto another, clicking a state icon and double-clicking a node, each
// reported to the dialog's callback as the host reports it, and opening or closing a node.
#include <algorithm>
#include <sstream>

#include "platform/dg/DGDragDrop.h"
#include "platform/dg/DGManager.h"
#include "platform/dg/DGScriptedUser.h"
#include "platform/dg/DGTreeViewState.h"

namespace dg::detail {

namespace {

// Plays a scripted user's actions on a tree view item by changing its state through the DGTreeView
// calls and sending the messages that go with them. PerformTreeAction picks the handler by the
// action's kind; the handlers check with Exists that their nodes are there before acting. Messages
// run the dialog's callback, which may answer, refuse or change the tree, so state needed
// afterwards is read again.
bool Exists(int16_t dialogId, int16_t item, int32_t treeItem)
{
    const TreeViewState* tree = FindTree(dialogId, item);
    return tree && tree->Node(treeItem);
}

void SendChange(int16_t dialogId, int16_t item, DGTreeViewChangeData& data)
{
    SendMessage(dialogId, DG_MSG_CHANGE, item, reinterpret_cast<DGMessageData>(&data));
}

// Takes node numbers separated by commas, such as "2,5". All are checked before the selection
// changes, so one unknown node leaves it untouched; an empty field counts as 0, which is no node.
// An empty list clears the selection.
bool SelectRows(int16_t dialogId, int16_t item, const std::string& list)
{
    std::vector<int32_t> rows;
    std::istringstream in(list);
    for (std::string row; std::getline(in, row, ',');) {
        const int32_t node = row.empty() ? 0 : std::stoi(row);
        if (!Exists(dialogId, item, node)) return false;
        rows.push_back(node);
    }
    DGTreeViewSelectItem(dialogId, item, DG_TVI_ROOT, false);
    for (int32_t node : rows) DGTreeViewSelectItem(dialogId, item, node, true);
    // One message covers the whole new selection, since DGTreeViewSelectItem itself sends none.
    DGTreeViewChangeData data{DG_TVCF_SELECTION, DG_TVI_NONE, {}};
    SendChange(dialogId, item, data);
    return true;
}

bool EditLabel(int16_t dialogId, int16_t item, int32_t node, const std::string& text)
{
    // DG_TVI_NONE means the edit already open, and an edit open on the same node is not begun a
    // second time.
    if (node != DG_TVI_NONE && DGTreeViewGetEditedItem(dialogId, item) != node) {
        if (!Exists(dialogId, item, node)) return false;
        DGTreeViewEditItem(dialogId, item, node);
    }
    const int32_t edited = DGTreeViewGetEditedItem(dialogId, item);
    if (edited == DG_TVI_NONE) return true;  // refused: the label stays
    const GS::UniString label = GS::UniString::FromUtf8(text);
    DGTreeViewSetItemText(dialogId, item, edited, label);
    // The new text is stored and the edit closed before the message, so a callback that asks finds
    // the label changed and no edit in progress.
    if (auto* state = Item(dialogId, item); state && state->tree) state->tree->edited = DG_TVI_NONE;
    DGTreeViewChangeData data{DG_TVCF_EDITEND, edited, label};
    SendChange(dialogId, item, data);
    return true;
}

// The phases of a drag share one data object, so what the callback writes into it, such as the
// effect, is there for the caller to read.
int16_t SendDrag(int16_t dialogId, int16_t item, DGDragDropMsgData& data, int16_t phase)
{
    data.subMessage = phase;
    return SendMessage(dialogId, DG_MSG_DRAGDROP, item, reinterpret_cast<DGMessageData>(&data));
}

// The host drags the selected nodes: a node outside the selection becomes the selection first.
bool DragRow(int16_t dialogId, int16_t item, int32_t source, int32_t onto, int16_t position)
{
    if (!Exists(dialogId, item, source) || !Exists(dialogId, item, onto)) return false;
    const std::vector<int32_t> selected = DGTreeViewGetSelectedItems(dialogId, item);
    // This also sends a selection change, before the first drag message.
    if (std::find(selected.begin(), selected.end(), source) == selected.end())
        SelectRows(dialogId, item, std::to_string(source));
    DGDragDropMsgData data;
    data.treeItem = source;
    if (SendDrag(dialogId, item, data, DG_DRAG_STARTING) == 0) return true;  // the dialog refused the drag
    SendDrag(dialogId, item, data, DG_DRAG_START);
    data.treeItem = onto;
    data.relativePosition = position;
    data.effect = DG_DRAG_REFUSE;
    SendDrag(dialogId, item, data, DG_DRAG_ENTER);
    // Reset after the enter phase, so only the callback's answer to the over phase decides between
    // drop and leave.
    data.effect = DG_DRAG_REFUSE;
    SendDrag(dialogId, item, data, DG_DRAG_OVER);
    SendDrag(dialogId, item, data, data.effect != DG_DRAG_REFUSE ? DG_DRAG_DROP : DG_DRAG_LEAVE);
    // The end phase goes out after a drop and after a leave alike, and names the dragged node
    // again instead of the target.
    data.treeItem = source;
    data.relativePosition = 0;
    SendDrag(dialogId, item, data, DG_DRAG_END);
    return true;
}

bool ClickRow(int16_t dialogId, int16_t item, int32_t node, int16_t message)
{
    if (!Exists(dialogId, item, node)) return false;
    DGTreeViewClickData data{node};
    SendMessage(dialogId, message, item, reinterpret_cast<DGMessageData>(&data));
    return true;
}

// Changes only the expanded state; no message goes to the callback.
bool ToggleRow(int16_t dialogId, int16_t item, int32_t node)
{
    if (!Exists(dialogId, item, node)) return false;
    if (DGTreeViewIsItemExpanded(dialogId, item, node))
        DGTreeViewCollapseItem(dialogId, item, node);
    else
        DGTreeViewExpandItem(dialogId, item, node);
    return true;
}

}  // namespace

// True means the action was played, even if the dialog refused the edit or drag.
bool PerformTreeAction(const UserAction& action, int16_t dialogId, int16_t item)
{
    if (!FindTree(dialogId, item)) return false;
    switch (action.kind) {
    case UserActionKind::selectRows: return SelectRows(dialogId, item, action.text);
    case UserActionKind::editLabel: return EditLabel(dialogId, item, action.value, action.text);
    // For a drag, value is the dragged node, dx the node it is dragged onto and dy the relative
    // position passed to the callback.
    case UserActionKind::dragRow: return DragRow(dialogId, item, action.value, action.dx, action.dy);
    case UserActionKind::clickStateIcon: return ClickRow(dialogId, item, action.value, DG_MSG_CLICK);
    case UserActionKind::doubleClickRow: return ClickRow(dialogId, item, action.value, DG_MSG_DOUBLECLICK);
    case UserActionKind::toggleRow: return ToggleRow(dialogId, item, action.value);
    default: return false;
    }
}

}  // namespace dg::detail
