// Item states and redraws of the stand-in dialog manager.
#include "platform/dg/DGItemStates.h"

#include "platform/dg/DGManager.h"

using dg::detail::Item;
using dg::detail::Log;

void DGRedrawItem(int16_t dialogId, int16_t item)
{
    if (Item(dialogId, item)) Log("RedrawItem", dialogId, item);
}

void DGInvalidateItem(int16_t dialogId, int16_t item)
{
    // Item 0 stands for the whole dialog.
    if (item == 0 ? dg::detail::Dialog(dialogId) != nullptr : Item(dialogId, item) != nullptr)
        Log("InvalidateItem", dialogId, item);
}

bool DGIsItemEnabled(int16_t dialogId, int16_t item)
{
    const dg::ItemState* state = Item(dialogId, item);
    return state && state->enabled;
}

void DGResetDefaultTextColor(int16_t dialogId, int16_t item)
{
    if (dg::ItemState* state = Item(dialogId, item)) {
        state->hasTextColor = false;
        state->textColor = {};
        Log("ResetTextColor", dialogId, item);
    }
}

int32_t DGGetItemFont(int16_t dialogId, int16_t item)
{
    const dg::ItemState* state = Item(dialogId, item);
    return state ? state->fontFlags : 0;
}

int16_t DGGetTabPageParentId(int16_t tabPageId)
{
    const dg::DialogState* page = dg::detail::Dialog(tabPageId);
    return page && page->kind == dg::DialogKind::tabPage ? page->holder : 0;
}
