// The tree view item's calls: its nodes, their looks and states, the selection, scrolling,
// drawing switches and the start of a label edit.
#include "platform/dg/DGTreeView.h"

#include <algorithm>
#include <functional>

#include "platform/dg/DGManager.h"
#include "platform/dg/DGTreeViewState.h"

namespace dg {

// Keeps the nodes of tree view items and answers the DGTreeView calls on them. Each call finds the
// item's state through Tree, or one node through Node, and does nothing or returns an empty value
// when there is none. A node's number is its index in the vector plus 1, so nodes are only
// appended or all deleted together. ShownRows, Depth and HasChildren derive the hierarchy from the
// parent numbers alone. Only the start of a label edit calls back into the dialog.
std::vector<int32_t> TreeViewState::ShownRows() const
{
    // Indexed by node number, so slot 0 stays unused and one extra slot is needed.
    std::vector<std::vector<int32_t>> children(nodes.size() + 1);
    std::vector<int32_t> top;
    for (size_t i = 0; i < nodes.size(); ++i) {
        const int32_t parent = nodes[i].parent;
        (parent == DG_TVI_ROOT ? top : children[static_cast<size_t>(parent)]).push_back(static_cast<int32_t>(i + 1));
    }
    std::vector<int32_t> rows;
    // Depth first: a collapsed node is listed but its children are skipped. With 1 and 3 at the
    // top level and 2 and 4 under 1, the rows are 1, 2, 4, 3 when 1 is expanded and 1, 3 when it
    // is not.
    std::function<void(const std::vector<int32_t>&)> walk = [&](const std::vector<int32_t>& level) {
        for (int32_t node : level) {
            rows.push_back(node);
            if (nodes[static_cast<size_t>(node) - 1].expanded) walk(children[static_cast<size_t>(node)]);
        }
    };
    walk(top);
    return rows;
}

int32_t TreeViewState::Depth(int32_t treeItem) const
{
    int32_t depth = 0;
    // The climb ends because a parent must exist when its child is appended, so it has the lower
    // number. A top-level node and a missing one both give 0.
    for (const TreeNode* node = Node(treeItem); node && node->parent != DG_TVI_ROOT; node = Node(node->parent)) ++depth;
    return depth;
}

bool TreeViewState::HasChildren(int32_t treeItem) const
{
    // Scans the nodes on each call, as a node keeps no list of its children.
    return std::any_of(nodes.begin(), nodes.end(), [&](const TreeNode& node) { return node.parent == treeItem; });
}

namespace {

// Creates the state on first use, so a tree view item has one from the first call that looks at
// it. Null means that the item is missing or of another type.
TreeViewState* Tree(int16_t dialogId, int16_t item)
{
    ItemState* state = detail::Item(dialogId, item);
    if (!state || state->type != DG_ITM_TREEVIEW) return nullptr;
    if (!state->tree) state->tree = std::make_shared<TreeViewState>();
    return state->tree.get();
}

// The pointer leads into the node vector: appending or deleting nodes can invalidate it, so don't
// hold it across those calls or a message to the callback.
TreeNode* Node(int16_t dialogId, int16_t item, int32_t treeItem)
{
    TreeViewState* tree = Tree(dialogId, item);
    return tree ? tree->Node(treeItem) : nullptr;
}

}  // namespace

const TreeViewState* FindTree(int16_t dialogId, int16_t item) { return Tree(dialogId, item); }

}  // namespace dg

using dg::Node;
using dg::Tree;
using dg::detail::Log;

int32_t DGTreeViewAppendItem(int16_t dialogId, int16_t item, int32_t parent)
{
    dg::TreeViewState* tree = Tree(dialogId, item);
    // Refusing an unknown parent keeps each stored parent number valid, which ShownRows relies on
    // when it indexes by it.
    if (!tree || (parent != DG_TVI_ROOT && !tree->Node(parent))) return DG_TVI_NONE;
    dg::TreeNode node;
    node.parent = parent;
    tree->nodes.push_back(node);
    // The new size is the new node's number: the first node appended is 1.
    return static_cast<int32_t>(tree->nodes.size());
}

void DGTreeViewDeleteAllItems(int16_t dialogId, int16_t item)
{
    if (dg::TreeViewState* tree = Tree(dialogId, item)) {
        tree->nodes.clear();
        // Numbers start again at 1 after this, so an old edited number could otherwise match a new
        // node. Icon sizes and the count of disabled draws stay.
        tree->edited = DG_TVI_NONE;
        Log("TreeDeleteAll", dialogId, item);
    }
}

int32_t DGTreeViewGetItemNum(int16_t dialogId, int16_t item)
{
    const dg::TreeViewState* tree = Tree(dialogId, item);
    return tree ? static_cast<int32_t>(tree->nodes.size()) : 0;
}

int32_t DGTreeViewGetItemParent(int16_t dialogId, int16_t item, int32_t treeItem)
{
    const dg::TreeNode* node = Node(dialogId, item, treeItem);
    return node ? node->parent : DG_TVI_NONE;
}

void DGTreeViewSetItemText(int16_t dialogId, int16_t item, int32_t treeItem, const GS::UniString& text)
{
    if (dg::TreeNode* node = Node(dialogId, item, treeItem)) node->text = text.ToUtf8();
}

GS::UniString DGTreeViewGetItemText(int16_t dialogId, int16_t item, int32_t treeItem)
{
    const dg::TreeNode* node = Node(dialogId, item, treeItem);
    return node ? GS::UniString::FromUtf8(node->text) : GS::UniString();
}

void DGTreeViewSetItemUserData(int16_t dialogId, int16_t item, int32_t treeItem, DGUserData value)
{
    if (dg::TreeNode* node = Node(dialogId, item, treeItem)) node->userData = value;
}

DGUserData DGTreeViewGetItemUserData(int16_t dialogId, int16_t item, int32_t treeItem)
{
    const dg::TreeNode* node = Node(dialogId, item, treeItem);
    return node ? node->userData : 0;
}

void DGTreeViewSetItemIcon(int16_t dialogId, int16_t item, int32_t treeItem, int16_t iconType, const DG::Icon& icon)
{
    dg::TreeNode* node = Node(dialogId, item, treeItem);
    if (!node) return;
    // Any other icon kind leaves the node unchanged.
    if (iconType == DG_TVIT_STATE) node->stateIcon = icon;
    if (iconType == DG_TVIT_NORMAL) node->itemIcon = icon;
}

DG::Icon DGTreeViewGetItemIcon(int16_t dialogId, int16_t item, int32_t treeItem, int16_t iconType)
{
    const dg::TreeNode* node = Node(dialogId, item, treeItem);
    if (!node) return {};
    return iconType == DG_TVIT_STATE ? node->stateIcon : iconType == DG_TVIT_NORMAL ? node->itemIcon : DG::Icon();
}

void DGTreeViewSetIconSize(int16_t dialogId, int16_t item, int16_t iconType, int16_t width, int16_t height)
{
    dg::TreeViewState* tree = Tree(dialogId, item);
    if (!tree) return;
    if (iconType == DG_TVIT_STATE) {
        tree->stateIconWidth = width;
        tree->stateIconHeight = height;
    }
    if (iconType == DG_TVIT_NORMAL) {
        tree->itemIconWidth = width;
        tree->itemIconHeight = height;
    }
}

void DGTreeViewSetItemColor(int16_t dialogId, int16_t item, int32_t treeItem, const DGColor16& colour)
{
    if (dg::TreeNode* node = Node(dialogId, item, treeItem)) {
        // The flag tells a colour that was set from the default value of the field.
        node->hasColor = true;
        node->color = colour;
    }
}

void DGTreeViewSetItemFontStyle(int16_t dialogId, int16_t item, int32_t treeItem, int32_t style)
{
    if (dg::TreeNode* node = Node(dialogId, item, treeItem)) node->style = style;
}

void DGTreeViewSelectItem(int16_t dialogId, int16_t item, int32_t treeItem, bool select)
{
    dg::TreeViewState* tree = Tree(dialogId, item);
    if (!tree) return;
    // The root is no node, so the lookup below finds nothing for it and the clearing has to be
    // done here. Selecting the root on has no effect.
    if (treeItem == DG_TVI_ROOT && !select)
        for (dg::TreeNode& node : tree->nodes) node.selected = false;
    if (dg::TreeNode* node = tree->Node(treeItem)) node->selected = select;
}

std::vector<int32_t> DGTreeViewGetSelectedItems(int16_t dialogId, int16_t item)
{
    std::vector<int32_t> selected;
    if (const dg::TreeViewState* tree = Tree(dialogId, item))
        for (size_t i = 0; i < tree->nodes.size(); ++i)
            if (tree->nodes[i].selected) selected.push_back(static_cast<int32_t>(i + 1));
    return selected;
}

void DGTreeViewExpandItem(int16_t dialogId, int16_t item, int32_t treeItem)
{
    if (dg::TreeNode* node = Node(dialogId, item, treeItem)) node->expanded = true;
}

void DGTreeViewCollapseItem(int16_t dialogId, int16_t item, int32_t treeItem)
{
    if (dg::TreeNode* node = Node(dialogId, item, treeItem)) node->expanded = false;
}

bool DGTreeViewIsItemExpanded(int16_t dialogId, int16_t item, int32_t treeItem)
{
    const dg::TreeNode* node = Node(dialogId, item, treeItem);
    return node && node->expanded;
}

int32_t DGTreeViewGetScrollPosition(int16_t dialogId, int16_t item)
{
    const dg::TreeViewState* tree = Tree(dialogId, item);
    return tree ? tree->scrollRow : 0;
}

void DGTreeViewSetScrollPosition(int16_t dialogId, int16_t item, int32_t row)
{
    // A negative row becomes 0.
    if (dg::TreeViewState* tree = Tree(dialogId, item)) tree->scrollRow = std::max(row, 0);
}

void DGTreeViewDisableDraw(int16_t dialogId, int16_t item)
{
    if (dg::TreeViewState* tree = Tree(dialogId, item)) {
        // Calls nest by counting: after two calls, one DGTreeViewEnableDraw still leaves drawing
        // off.
        ++tree->drawDisabled;
        Log("TreeDrawOff", dialogId, item);
    }
}

void DGTreeViewEnableDraw(int16_t dialogId, int16_t item)
{
    dg::TreeViewState* tree = Tree(dialogId, item);
    // An unmatched call is ignored and not logged, so the count never falls below 0.
    if (!tree || tree->drawDisabled == 0) return;
    --tree->drawDisabled;
    Log("TreeDrawOn", dialogId, item);
}

void DGTreeViewEditItem(int16_t dialogId, int16_t item, int32_t treeItem)
{
    if (!Node(dialogId, item, treeItem)) return;
    DGTreeViewChangeData data{DG_TVCF_EDITBEGIN, treeItem, {}};
    // The data lives on this stack frame, so the callback may use it only during the message. A
    // nonzero answer refuses the edit and leaves the edited node as it was.
    const bool refused = dg::SendMessage(dialogId, DG_MSG_CHANGE, item, reinterpret_cast<DGMessageData>(&data)) != 0;
    // The callback may have rebuilt the tree meanwhile.
    if (dg::TreeViewState* tree = Tree(dialogId, item); tree && !refused && tree->Node(treeItem))
        tree->edited = treeItem;
}

int32_t DGTreeViewGetEditedItem(int16_t dialogId, int16_t item)
{
    const dg::TreeViewState* tree = Tree(dialogId, item);
    return tree ? tree->edited : DG_TVI_NONE;
}
