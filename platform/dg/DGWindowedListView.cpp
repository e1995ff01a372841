// A list view clicked in the windowed mode, each press the scripted user's action on it: a
// press on an item's cell chooses it (Ctrl adds or takes it away, Shift reaches from the item
// chosen last), a press beside every cell clears the choice, a second quick press on one item
// opens it, and a right click on an item not chosen chooses it alone before its menu.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/dg/DGKeyboard.h"
#include "platform/dg/DGListView.h"
#include "platform/dg/DGListViewState.h"
#include "platform/dg/DGWindowedInternal.h"
#include "platform/win/WinInput.h"

namespace dg::detail {

namespace {

// Where a Shift choice reaches from (the item chosen last without Shift) and the item the
// last choice went to, in one list.
struct Anchor {
    int16_t dialog = 0, item = 0;
    int16_t from = 0, caret = 0;
};

Anchor& TheAnchor()
{
    static Anchor anchor;
    return anchor;
}

std::vector<int16_t> Chosen(int16_t dialogId, int16_t item, int16_t clicked)
{
    const bool control = (HeldKeyModifiers() & DG::Key::Ctrl) != 0;
    const bool shift = (HeldKeyModifiers() & DG::Key::Shift) != 0;
    if (clicked == 0) return {};
    Anchor& anchor = TheAnchor();
    const bool anchored = anchor.dialog == dialogId && anchor.item == item && anchor.from != 0;
    std::vector<int16_t> chosen = DGListViewGetSelectedItems(dialogId, item);
    if (shift && anchored) {
        anchor.caret = clicked;
        const int16_t from = std::min(anchor.from, clicked), to = std::max(anchor.from, clicked);
        if (!control) chosen.clear();
        for (int16_t listItem = from; listItem <= to; ++listItem)
            if (std::find(chosen.begin(), chosen.end(), listItem) == chosen.end()) chosen.push_back(listItem);
        std::sort(chosen.begin(), chosen.end());
        return chosen;
    }
    anchor = {dialogId, item, clicked, clicked};
    if (!control) return {clicked};
    if (const auto found = std::find(chosen.begin(), chosen.end(), clicked); found != chosen.end())
        chosen.erase(found);
    else
        chosen.push_back(clicked);
    std::sort(chosen.begin(), chosen.end());
    return chosen;
}

}  // namespace

int16_t ListViewItemAt(const ItemState& item, const HitItem& hit, int32_t x, int32_t y)
{
    if (!item.listView) return 0;
    return item.listView->ItemAt(hit.right - hit.left - 2, x - hit.left - 1, y - hit.top - 1);
}

void ClickListView(const DialogState& window, const HitItem& hit, const ItemState& item, int32_t x, int32_t y)
{
    if (!item.listView) return;
    const int16_t clicked = ListViewItemAt(item, hit, x, y);
    if (clicked != 0 && SecondClick(hit.dialog, hit.item, clicked)) {
        UserAction open = On(UserActionKind::doubleClickRow, hit.dialog, hit.item);
        open.value = clicked;
        Act(window, open);
        return;
    }
    UserAction choose = On(UserActionKind::selectRows, hit.dialog, hit.item);
    choose.text = ListedInOrder(Chosen(hit.dialog, hit.item, clicked));
    Act(window, choose);
}

void ChooseListViewItemUnder(const DialogState& window, const HitItem& hit, const ItemState& item, int32_t x, int32_t y)
{
    const int16_t under = ListViewItemAt(item, hit, x, y);
    const std::vector<int16_t> chosen = DGListViewGetSelectedItems(hit.dialog, hit.item);
    if (under == 0 || std::find(chosen.begin(), chosen.end(), under) != chosen.end()) return;
    TheAnchor() = {hit.dialog, hit.item, under, under};
    UserAction choose = On(UserActionKind::selectRows, hit.dialog, hit.item);
    choose.text = std::to_string(under);
    Act(window, choose);
}

std::string ListViewChoice(int16_t dialog, int16_t item, int16_t listItem)
{
    return ListedInOrder(Chosen(dialog, item, listItem));
}

int16_t ListViewCaret(int16_t dialog, int16_t item)
{
    const std::vector<int16_t> chosen = DGListViewGetSelectedItems(dialog, item);
    const Anchor& anchor = TheAnchor();
    if (anchor.dialog == dialog && anchor.item == item &&
        std::find(chosen.begin(), chosen.end(), anchor.caret) != chosen.end())
        return anchor.caret;
    return chosen.empty() ? int16_t{0} : chosen.front();
}

}  // namespace dg::detail
