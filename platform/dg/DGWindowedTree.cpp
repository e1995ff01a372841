// A person's pointer on a tree view's rows in a dialog's window, as the scripted user's tree
// actions: a click selects a row's node and a second one opens it.
#include <algorithm>

#include "platform/dg/DGManager.h"
#include "platform/dg/DGTreeRowLayout.h"
#include "platform/dg/DGTreeViewState.h"
#include "platform/dg/DGWindowedInternal.h"

namespace dg::detail {

void ClickTree(const DialogState& window, const HitItem& hit, const ItemState& item, int32_t y)
{
    if (!item.tree) return;
    const TreeViewState& tree = *item.tree;
    const int32_t rowHeight = TreeRowHeight(item);
    const std::vector<int32_t> rows = tree.ShownRows();
    const size_t row = static_cast<size_t>(std::max(tree.scrollRow, 0) + (y - hit.top - 1) / rowHeight);
    if (y - hit.top - 1 < 0 || row >= rows.size()) return;
    const int32_t node = rows[row];
    if (SecondClick(hit.dialog, hit.item, node)) {
        UserAction open = On(UserActionKind::doubleClickRow, hit.dialog, hit.item);
        open.value = node;
        Act(window, open);
        return;
    }
    UserAction select = On(UserActionKind::selectRows, hit.dialog, hit.item);
    select.text = std::to_string(node);
    Act(window, select);
}

}  // namespace dg::detail
