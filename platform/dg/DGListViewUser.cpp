// The scripted user on a list view: choosing the selected items and double-clicking an
// item, reported to the dialog's callback as the host reports them; and the host's
// tool-tip request while the pointer rests over an item.
#include <sstream>

#include "platform/dg/DGListViewState.h"
#include "platform/dg/DGManager.h"
#include "platform/dg/DGScriptedUser.h"

namespace dg {

GS::UniString AskToolTip(int16_t dialogId, int16_t item, int16_t listItem, bool& answered)
{
    const ListViewState* list = FindListView(dialogId, item);
    DGHelpMsgData help;
    if (list && list->helpStyle == DG_LVHS_LISTITEM) help.listItem = listItem;
    answered = list && SendMessage(dialogId, DG_MSG_ITEMHELP, item, reinterpret_cast<DGMessageData>(&help)) != 0;
    return answered ? help.text : GS::UniString();
}

namespace detail {

namespace {

bool SelectItems(int16_t dialogId, int16_t item, const std::string& listed)
{
    const ListViewState* list = FindListView(dialogId, item);
    std::vector<int16_t> chosen;
    std::istringstream in(listed);
    for (std::string number; std::getline(in, number, ',');) {
        int32_t value = 0;
        std::istringstream digits(number);
        if (!(digits >> value) || value < 1 || value > INT16_MAX || !list->Entry(static_cast<int16_t>(value)))
            return false;
        chosen.push_back(static_cast<int16_t>(value));
    }
    DGListViewSelectItem(dialogId, item, 0, false);
    for (int16_t listItem : chosen) DGListViewSelectItem(dialogId, item, listItem, true);
    SendMessage(dialogId, DG_MSG_CHANGE, item, 0);
    return true;
}

// The first click of the two selects the item under the pointer; only a selection that
// changes is reported as a change.
bool DoubleClickItem(int16_t dialogId, int16_t item, int32_t listItem)
{
    const ListViewState* list = FindListView(dialogId, item);
    if (listItem < 1 || listItem > INT16_MAX || !list->Entry(static_cast<int16_t>(listItem))) return false;
    if (DGListViewGetSelectedItems(dialogId, item) != std::vector<int16_t>{static_cast<int16_t>(listItem)})
        SelectItems(dialogId, item, std::to_string(listItem));
    SendMessage(dialogId, DG_MSG_DOUBLECLICK, item, 0);
    return true;
}

}  // namespace

bool PerformListViewAction(const UserAction& action, int16_t dialogId, int16_t item)
{
    if (!FindListView(dialogId, item)) return false;
    switch (action.kind) {
    case UserActionKind::selectRows: return SelectItems(dialogId, item, action.text);
    case UserActionKind::doubleClickRow: return DoubleClickItem(dialogId, item, action.value);
    default: return false;
    }
}

}  // namespace detail

}  // namespace dg
