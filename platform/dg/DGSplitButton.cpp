// Split buttons: their arrow part, alignment and entries.
#include "platform/dg/DGSplitButton.h"

#include <string>

#include "platform/dg/DGListEntries.h"
#include "platform/dg/DGManager.h"

using dg::detail::Log;

namespace {

dg::ItemState* SplitButton(int16_t dialogId, int16_t item)
{
    dg::ItemState* state = dg::detail::Item(dialogId, item);
    return state && state->type == DG_ITM_BUTTON && state->variant == DG_SPLITBUTTON_VARIANT ? state : nullptr;
}

}  // namespace

void DGSplitButtonSetArrowPartWidth(int16_t dialogId, int16_t item, int16_t width)
{
    dg::detail::SetItemField(SplitButton(dialogId, item), dialogId, &dg::ItemState::partWidth, width,
                             "SplitArrowWidth");
}

void DGSplitButtonSetAlignment(int16_t dialogId, int16_t item, int16_t alignment)
{
    dg::detail::SetItemField(SplitButton(dialogId, item), dialogId, &dg::ItemState::alignment, alignment,
                             "SplitAlignment");
}

void DGSplitButtonAppendItem(int16_t dialogId, int16_t item, const GS::UniString& text, const DG::Icon& icon)
{
    if (dg::ItemState* state = SplitButton(dialogId, item)) {
        const int16_t index = dg::detail::InsertEntry(*state, -1, text.ToUtf8());
        dg::detail::EntryLookOf(*state, index)->iconId = icon.ResourceId();
        Log("SplitAppend", dialogId, item, state->entries.back() + " " + std::to_string(icon.ResourceId()));
    }
}

void DGSplitButtonSetItemIcon(int16_t dialogId, int16_t item, int16_t index, const DG::Icon& icon)
{
    dg::detail::SetEntryIcon(SplitButton(dialogId, item), dialogId, index, icon, "SplitIcon");
}
