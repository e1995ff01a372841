// The scripted user on a list box: a click on a row's column selects the row and reaches
// the dialog's callback with the row and the column, as the host reports it.
#include "platform/dg/DGListBoxState.h"
#include "platform/dg/DGManager.h"
#include "platform/dg/DGScriptedUser.h"

namespace dg::detail {

bool PerformListBoxAction(const UserAction& action, int16_t dialogId, int16_t item)
{
    const ListBoxState* list = FindListBox(dialogId, item);
    if (!list || action.kind != UserActionKind::clickCell) return false;
    if (action.value < 1 || static_cast<size_t>(action.value) > list->rows.size()) return false;
    const int16_t row = static_cast<int16_t>(action.value);
    DGListBoxSelectItem(dialogId, item, row);
    DGListBoxClickData data{row, action.dx};
    SendMessage(dialogId, DG_MSG_CLICK, item, reinterpret_cast<DGMessageData>(&data));
    return true;
}

}  // namespace dg::detail
