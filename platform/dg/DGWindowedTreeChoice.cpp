// The nodes a person's press or arrow key chooses in a tree, as a host's trees choose them:
// the node alone; with Ctrl the node joins the choice or leaves it; with Shift the choice
// reaches over the shown rows from the node chosen last without Shift to this one.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/dg/DGTreeView.h"
#include "platform/dg/DGTreeViewState.h"
#include "platform/dg/DGWindowedInternal.h"
#include "platform/win/WinInput.h"

namespace dg::detail {

namespace {

struct Anchor {
    int16_t dialog = 0, item = 0;
    int32_t node = 0;   // where a Shift choice reaches from
    int32_t caret = 0;  // the node the last choice went to
};

Anchor& TheAnchor()
{
    static Anchor anchor;
    return anchor;
}

}  // namespace

std::string TreeChoice(int16_t dialog, const ItemState& item, int32_t node)
{
    const bool control = (HeldKeyModifiers() & DG::Key::Ctrl) != 0;
    const bool shift = (HeldKeyModifiers() & DG::Key::Shift) != 0;
    Anchor& anchor = TheAnchor();
    const bool anchored =
        anchor.dialog == dialog && anchor.item == item.id && item.tree && item.tree->Node(anchor.node);
    anchor.caret = node;
    if (shift && anchored) {
        const std::vector<int32_t> rows = item.tree->ShownRows();
        const auto from = std::find(rows.begin(), rows.end(), anchor.node),
                   to = std::find(rows.begin(), rows.end(), node);
        if (from != rows.end() && to != rows.end()) {
            std::vector<int32_t> chosen =
                control ? DGTreeViewGetSelectedItems(dialog, item.id) : std::vector<int32_t>{};
            for (auto row = std::min(from, to); row <= std::max(from, to); ++row)
                if (std::find(chosen.begin(), chosen.end(), *row) == chosen.end()) chosen.push_back(*row);
            return ListedInOrder(chosen);
        }
    }
    anchor = {dialog, item.id, node, node};
    if (!control) return std::to_string(node);
    std::vector<int32_t> chosen = DGTreeViewGetSelectedItems(dialog, item.id);
    if (const auto found = std::find(chosen.begin(), chosen.end(), node); found != chosen.end())
        chosen.erase(found);
    else
        chosen.push_back(node);
    return ListedInOrder(chosen);
}

int32_t TreeCaret(int16_t dialog, const ItemState& item)
{
    const std::vector<int32_t> chosen = DGTreeViewGetSelectedItems(dialog, item.id);
    const Anchor& anchor = TheAnchor();
    if (anchor.dialog == dialog && anchor.item == item.id &&
        std::find(chosen.begin(), chosen.end(), anchor.caret) != chosen.end())
        return anchor.caret;
    return chosen.empty() ? 0 : chosen.front();
}

}  // namespace dg::detail
