// Moving, showing and hiding host dialog items only when that changes them, so that a layout
// that finds everything in place makes no host call that would redraw.
#pragma once

#include <cstdint>

namespace achost {

// True when the item was moved or resized.
bool MoveGrowItem(int16_t dialogId, int16_t item, int16_t x, int16_t y, int16_t width, int16_t height);
void ShowItem(int16_t dialogId, int16_t item);
void HideItem(int16_t dialogId, int16_t item);

}  // namespace achost
