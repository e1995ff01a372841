// Split buttons: their arrow part, alignment and entries.
#include "platform/dg/DGSplitButton.h"

#include <string>

#include "platform/dg/DGListEntries.h"
#include "platform/dg/DGManager.h"

using dg::detail::Log;

namespace {

// Appending and deleting depend on this test: both do nothing when it gives null, so an ordinary
// push button never gets entries through them.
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
        // Reading back() relies on the entry having gone in at the end, which the position -1 asks
        // for.
        Log("SplitAppend", dialogId, item, state->entries.back() + " " + std::to_string(icon.ResourceId()));
    }
}

void DGSplitButtonDeleteItem(int16_t dialogId, int16_t item, int16_t index)
{
    dg::ItemState* state = SplitButton(dialogId, item);
    if (!state) return;
    // Tested before the range below, which would refuse -1 as an index.
    if (index == DG_ALL_ITEMS) {
        state->entries.clear();
        state->entryLooks.clear();
    } else if (index >= 1 && static_cast<size_t>(index) <= state->entries.size()) {
        state->entries.erase(state->entries.begin() + (index - 1));
        // The looks may be fewer than the entries. Where this entry has one it goes too, so that
        // the looks behind it stay beside their own entries.
        if (static_cast<size_t>(index) <= state->entryLooks.size())
            state->entryLooks.erase(state->entryLooks.begin() + (index - 1));
    } else {
        // Leaves before the log line, since the log holds calls that changed something.
        return;
    }
    // A choice past the new end falls back to the first entry, or to 0 when the list is empty:
    // with value 3 of three entries, one deletion leaves two and the value becomes 1.
    if (state->value > static_cast<double>(state->entries.size())) state->value = state->entries.empty() ? 0 : 1;
    Log("SplitDelete", dialogId, item, std::to_string(index));
}

void DGSplitButtonSetItemIcon(int16_t dialogId, int16_t item, int16_t index, const DG::Icon& icon)
{
    dg::detail::SetEntryIcon(SplitButton(dialogId, item), dialogId, index, icon, "SplitIcon");
}
