// The dialog manager's pop-up control: its entries and their looks.
#include "platform/dg/DGPopUp.h"

#include <string>

#include "platform/dg/DGListEntries.h"
#include "platform/dg/DGManager.h"

using dg::detail::Log;

namespace {

// Edits the entries of a pop-up control. Each call first looks its item up here, which gives null
// for an unknown item or one of another type, and then hands the result to the shared entry
// helpers.
dg::ItemState* PopUp(int16_t dialogId, int16_t item)
{
    dg::ItemState* state = dg::detail::Item(dialogId, item);
    return state && state->type == DG_ITM_POPUPCONTROL ? state : nullptr;
}

}  // namespace

void DGPopUpInsertItem(int16_t dialogId, int16_t item, int16_t index)
{
    // An item that is no pop-up control is passed over without a log line.
    if (dg::ItemState* state = PopUp(dialogId, item)) {
        // The entry goes in blank; the setters below fill it afterwards by its index.
        dg::detail::InsertEntry(*state, index, {});
        Log("PopUpInsert", dialogId, item, std::to_string(index));
    }
}

void DGPopUpSetItemText(int16_t dialogId, int16_t item, int16_t index, const GS::UniString& text)
{
    dg::detail::SetEntryText(PopUp(dialogId, item), dialogId, index, text, "PopUpText");
}

void DGPopUpSetItemIcon(int16_t dialogId, int16_t item, int16_t index, const DG::Icon& icon)
{
    dg::detail::SetEntryIcon(PopUp(dialogId, item), dialogId, index, icon, "PopUpIcon");
}

void DGPopUpSetItemStyle(int16_t dialogId, int16_t item, int16_t index, int32_t style)
{
    dg::detail::SetEntryFont(PopUp(dialogId, item), dialogId, index, style, "PopUpStyle");
}
