// Item states and redraws of the stand-in dialog manager.
#include "platform/dg/DGItemStates.h"

#include "platform/dg/DGManager.h"

using dg::detail::Item;
using dg::detail::Log;

void DGRedrawItem(int16_t dialogId, int16_t item)
{
    // An unknown dialog or item is passed over without a log line.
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
    // An unknown item counts as disabled, so callers need not check that it exists first.
    return state && state->enabled;
}

void DGResetDefaultTextColor(int16_t dialogId, int16_t item)
{
    // The flag and the stored colour are cleared together, so no earlier colour is left behind
    // once the item is back to the default.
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
    // The kind is checked before the holder is given out, so an unknown id and a dialog of another
    // kind both give 0.
    return page && page->kind == dg::DialogKind::tabPage ? page->holder : 0;
}

void DGSetItemBackgroundColor(int16_t dialogId, int16_t item, uint8_t red, uint8_t green, uint8_t blue)
{
    // The host's 16-bit channels: 255 becomes 65535.
    DGUserSetBackgroundColor(dialogId, item, static_cast<uint16_t>(red * 257), static_cast<uint16_t>(green * 257),
                             static_cast<uint16_t>(blue * 257));
}

double DGGetItemResolutionFactor(int16_t dialogId, int16_t item)
{
    // The item is looked up on the dialog or page it was asked for, before the walk below moves on
    // to the holders.
    if (!Item(dialogId, item)) return 1.0;
    // A tab page does not use its own scale factor: the walk climbs from page to holder until it
    // reaches a dialog that is no tab page. For a page held by a page of dialog 5, the factor of
    // dialog 5 is returned. If a holder is not found the result is 1.
    const dg::DialogState* dialog = dg::detail::Dialog(dialogId);
    while (dialog && dialog->kind == dg::DialogKind::tabPage) dialog = dg::detail::Dialog(dialog->holder);
    return dialog ? dialog->scaleFactor : 1.0;
}

void DGSetCheckBoxState(int16_t dialogId, int16_t item, bool checked)
{
    // The state is kept as the item's ordinary value, so a check box changed through the value
    // calls and one changed here stay in step.
    DGSetItemValLong(dialogId, item, checked ? 1 : 0);
}

// Any value other than 0 reads as checked, not just the 1 that the setter stores.
bool DGGetCheckBoxState(int16_t dialogId, int16_t item) { return DGGetItemValLong(dialogId, item) != 0; }

void DGSetItemVariousState(int16_t dialogId, int16_t item, bool various)
{
    // The lookup may give null for an unknown item; the helper checks for that, so it is passed on
    // unchecked.
    dg::detail::SetVariousState(Item(dialogId, item), dialogId, various, "SetVariousState");
}

void DGSetItemVariousText(int16_t dialogId, int16_t item, const GS::UniString& text)
{
    dg::detail::SetVariousText(Item(dialogId, item), dialogId, text, "SetVariousText");
}

namespace dg::detail {

// `call` is the name written to the log, so different calls can share this code and still be told
// apart there. The item's value is left alone, so it is still there when the various state is
// turned off.
void SetVariousState(ItemState* item, int16_t dialogId, bool various, const char* call)
{
    if (!item) return;
    item->various = various;
    Log(call, dialogId, item->id, various ? "1" : "0");
}

// Only stores the text, as UTF-8; it does not turn the various state on, so the two calls can come
// in either order.
void SetVariousText(ItemState* item, int16_t dialogId, const GS::UniString& text, const char* call)
{
    if (!item) return;
    item->variousText = text.ToUtf8();
    Log(call, dialogId, item->id, item->variousText);
}

}  // namespace dg::detail
