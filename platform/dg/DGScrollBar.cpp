// Scroll bars: page size and whole-number range.
#include "platform/dg/DGScrollBar.h"

#include <string>

#include "platform/dg/DGManager.h"

// Writes the page size straight into the item's state and logs it, an unknown item leaving no log
// line; whole-number limits pass to the double setters, which hold every 32-bit value exactly.
void DGScrollBarSetPageSize(int16_t dialogId, int16_t item, int32_t pageSize)
{
    if (dg::ItemState* state = dg::detail::Item(dialogId, item)) {
        state->pageSize = pageSize;
        dg::detail::Log("SetScrollPageSize", dialogId, item, std::to_string(pageSize));
    }
}

void DGSetItemMinLong(int16_t dialogId, int16_t item, int32_t value) { DGSetItemMinDouble(dialogId, item, value); }
void DGSetItemMaxLong(int16_t dialogId, int16_t item, int32_t value) { DGSetItemMaxDouble(dialogId, item, value); }
