// Asking for an item (or, with item 0, the whole dialog) to be painted again later.
#pragma once

#include <cstdint>

void DGInvalidateItem(int16_t dialogId, int16_t item);
