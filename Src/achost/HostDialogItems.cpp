// Item moves and visibility that skip what is already so.
#include "Src/achost/HostDialogItems.h"

#include "platform/dg/DGDialogs.h"

namespace achost {

// Compares an item's state with the wanted one and calls the host only on a difference.
// MoveGrowItem takes an absolute position and size, while the host call wants offsets from the
// present rectangle.
bool MoveGrowItem(int16_t dialogId, int16_t item, int16_t x, int16_t y, int16_t width, int16_t height)
{
    const DGRect now = DGGetItemRect(dialogId, item);
    const int32_t nowWidth = now.right - now.left, nowHeight = now.bottom - now.top;
    if (now.left == x && now.top == y && nowWidth == width && nowHeight == height) return false;
    // An item at left 10, 80 wide, wanted at 25 and 100 wide, moves by 15 and grows by 20.
    DGMoveGrowItem(dialogId, item, static_cast<int16_t>(x - now.left), static_cast<int16_t>(y - now.top),
                   static_cast<int16_t>(width - nowWidth), static_cast<int16_t>(height - nowHeight));
    return true;
}

void ShowItem(int16_t dialogId, int16_t item)
{
    if (!DGIsItemVisible(dialogId, item)) DGShowItem(dialogId, item);
}

void HideItem(int16_t dialogId, int16_t item)
{
    if (DGIsItemVisible(dialogId, item)) DGHideItem(dialogId, item);
}

}  // namespace achost
