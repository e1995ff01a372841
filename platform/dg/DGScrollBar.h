// Scroll bars of the stand-in dialog manager: their range (whole numbers), the page that the
// thumb stands for, and their position, the item's value.
#pragma once

#include <cstdint>

void DGScrollBarSetPageSize(int16_t dialogId, int16_t item, int32_t pageSize);
void DGSetItemMinLong(int16_t dialogId, int16_t item, int32_t value);
void DGSetItemMaxLong(int16_t dialogId, int16_t item, int32_t value);
