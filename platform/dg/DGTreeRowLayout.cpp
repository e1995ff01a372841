// The tree view's row geometry shared by its painter and the windows' presses.
#include "platform/dg/DGTreeRowLayout.h"

#include "platform/dg/DGTreeViewState.h"

namespace dg::detail {

namespace {

// Works out the height of a tree row and where its fold mark, icons and text lie. TreeRowLayout
// moves x from left to right past the parts that are present and centres each in the height from
// TreeRowHeight; where x ends, the text starts.
constexpr int32_t kIndent = 14, kFoldMark = 9;

}  // namespace

int32_t TreeRowHeight(const ItemState& item)
{
    const int32_t line = DG::Utils::LineHeight(item.fontFlags) + 2;
    if (!item.tree) return line;
    // The icon sizes belong to the tree, so its rows share one height: with 16 pixel icons at
    // least 18.
    return std::max({line, static_cast<int32_t>(item.tree->itemIconHeight) + 2,
                     static_cast<int32_t>(item.tree->stateIconHeight) + 2});
}

TreeRowParts TreeRowLayout(const ItemState& item, int32_t node, const Box& box, int32_t top)
{
    TreeRowParts parts;
    if (!item.tree || !item.tree->Node(node)) return parts;
    const TreeViewState& tree = *item.tree;
    const TreeNode& shown = *tree.Node(node);
    const int32_t rowHeight = TreeRowHeight(item);
    int32_t x = box.left + kInset + tree.Depth(node) * kIndent;
    if (tree.HasChildren(node)) {
        const int32_t markTop = top + (rowHeight - kFoldMark) / 2;
        parts.foldMark = {x, markTop, x + kFoldMark, markTop + kFoldMark};
    }
    // The fold mark's room is kept for nodes without children too, so siblings line up: at depth 2
    // without icons the text starts 28 + 11 pixels after the inset.
    x += kFoldMark + 2;
    if (!shown.stateIcon.IsEmpty()) {
        const int32_t iconTop = top + (rowHeight - tree.stateIconHeight) / 2;
        parts.stateIcon = {x, iconTop, x + tree.stateIconWidth, iconTop + tree.stateIconHeight};
        x += tree.stateIconWidth + 2;
    }
    if (!shown.itemIcon.IsEmpty()) {
        const int32_t iconTop = top + (rowHeight - tree.itemIconHeight) / 2;
        parts.itemIcon = {x, iconTop, x + tree.itemIconWidth, iconTop + tree.itemIconHeight};
        x += tree.itemIconWidth + 2;
    }
    parts.textLeft = x;
    return parts;
}

}  // namespace dg::detail
