// The roll-down user control: its text, style, font and icon, and the user's fold.
#include "platform/dg/UCRollDown.h"

#include <string>

#include "platform/dg/DGManager.h"
#include "platform/dg/DGTextSize.h"

using dg::detail::Item;
using dg::detail::Log;

namespace {

// Null for a missing item or another control. FoldRollDown relies on this too, to tell a click on
// a roll-down from a click on anything else.
dg::ItemState* RollDown(int16_t dialogId, int16_t item)
{
    dg::ItemState* state = Item(dialogId, item);
    return state && dg::IsRollDown(*state) ? state : nullptr;
}

}  // namespace

void UCRollDownSetText(int16_t dialogId, int16_t item, const GS::UniString& text)
{
    if (dg::ItemState* state = RollDown(dialogId, item)) {
        // Goes into the item's general text field, as UTF-8, where the pop-up control keeps its
        // button text in a field of its own.
        state->text = text.ToUtf8();
        Log("RollDownText", dialogId, item, state->text);
    }
}

void UCRollDownSetStyle(int16_t dialogId, int16_t item, int16_t style)
{
    dg::detail::SetItemField(RollDown(dialogId, item), dialogId, &dg::ItemState::style, style, "RollDownStyle");
}

void UCRollDownSetFont(int16_t dialogId, int16_t item, int16_t font)
{
    if (dg::ItemState* state = RollDown(dialogId, item)) {
        // The flags add up, so 48 is bold and italic together, and a new call replaces the former
        // set instead of adding to it.
        state->fontFlags = font;  // the item font flags
        Log("RollDownFont", dialogId, item, std::to_string(font));
    }
}

void UCRollDownSetIcon(int16_t dialogId, int16_t item, const DG::Icon& icon)
{
    if (dg::ItemState* state = RollDown(dialogId, item)) {
        state->iconId = icon.ResourceId();
        Log("RollDownIcon", dialogId, item, std::to_string(icon.ResourceId()));
    }
}

void UCRollDownSetIconFieldWidth(int16_t dialogId, int16_t item, int16_t width)
{
    dg::detail::SetItemField(RollDown(dialogId, item), dialogId, &dg::ItemState::partWidth, width, "RollDownIconWidth");
}

namespace dg {

bool IsRollDown(const ItemState& item) { return item.type == DG_ITM_USERCONTROL && item.data == UC_ROLLDOWN; }

// Only announces the click and leaves folding to the dialog, so a dialog that ignores the message
// keeps the item as it was.
bool FoldRollDown(int16_t dialogId, int16_t item)
{
    ItemState* state = RollDown(dialogId, item);
    // Tests the one bit whatever the others are: style 3, a bar without the mark, gives 3 & 2 = 2
    // and is refused, while style 1 goes on.
    if (!state || (state->style & UC_ROLLDOWN_NOFOLD)) return false;
    // The value stays: the dialog reads the state the user clicked and sets the new one.
    SendMessage(dialogId, DG_MSG_CHANGE, item, 0);
    // True says that the change message was sent, not that the item is now folded.
    return true;
}

}  // namespace dg
