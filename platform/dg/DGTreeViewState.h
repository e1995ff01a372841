// Internal to the stand-in dialog manager and readable by tests: what a tree view item holds,
// its nodes in their numbering order.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/dg/DGIcon.h"
#include "platform/dg/DGTreeView.h"

namespace dg {

struct TreeNode {
    int32_t parent = DG_TVI_ROOT;
    std::string text;  // UTF-8
    DGUserData userData = 0;
    DG::Icon stateIcon, itemIcon;
    bool hasColor = false;
    DGColor16 color;
    int32_t style = DG_TVIS_PLAIN;
    bool expanded = false, selected = false;
};

struct TreeViewState {
    std::vector<TreeNode> nodes;  // node n at n - 1
    int16_t stateIconWidth = 16, stateIconHeight = 16, itemIconWidth = 16, itemIconHeight = 16;
    int32_t scrollRow = 0;
    int32_t drawDisabled = 0;
    int32_t edited = DG_TVI_NONE;

    const TreeNode* Node(int32_t treeItem) const
    {
        return treeItem >= 1 && static_cast<size_t>(treeItem) <= nodes.size() ? &nodes[treeItem - 1] : nullptr;
    }
    TreeNode* Node(int32_t treeItem)
    {
        return const_cast<TreeNode*>(static_cast<const TreeViewState*>(this)->Node(treeItem));
    }
    // The nodes its ancestors' expanded states show, in display order (each node's children
    // follow it in their numbering order).
    std::vector<int32_t> ShownRows() const;
    // Each node's depth below the top level.
    int32_t Depth(int32_t treeItem) const;
    bool HasChildren(int32_t treeItem) const;
};

// The tree of a tree view item; null for any other item.
const TreeViewState* FindTree(int16_t dialogId, int16_t item);

struct UserAction;

namespace detail {
// The scripted user's tree actions on the item; false for another action or item, or for a
// node that does not exist.
bool PerformTreeAction(const UserAction& action, int16_t dialogId, int16_t item);
}  // namespace detail

}  // namespace dg
