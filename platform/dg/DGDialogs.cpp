// The stand-in dialog manager's table of dialogs and their item calls.
#include <algorithm>
#include <array>
#include <cstdio>
#include <utility>

#include "platform/dg/DGManager.h"
#include "platform/dg/DGTabControl.h"
#include "platform/dg/DGUserItems.h"
#include "platform/win/WinWindow.h"

namespace dg {

namespace detail {

// Holds the one manager that the dialog calls share, built on first use, and works on the items of
// its dialogs. Item calls look the item up by dialog id and item id, change its record and write a
// line to the call log; an unknown id changes nothing and reads as a zero or empty value. The
// setters send the callback no message themselves; messages go through SendMessage, which picks
// the callback. Items of a tab page are stored relative to their tab control, and reading a
// rectangle adds the control's position back.
Manager& State()
{
    static Manager manager;
    return manager;
}

// The pointer is valid until the dialog is closed, even when others are added, because the table
// holds each dialog by its own pointer.
DialogState* Dialog(int16_t dialogId)
{
    for (auto& dialog : State().dialogs)
        if (dialog->id == dialogId) return dialog.get();
    return nullptr;
}

ItemState* Item(int16_t dialogId, int16_t item)
{
    DialogState* dialog = Dialog(dialogId);
    if (!dialog || item < 1 || static_cast<size_t>(item) > dialog->items.size()) return nullptr;
    // Item 3 is the entry at index 2. Do not keep the pointer across an append or a removal, which
    // change the container it points into.
    return &dialog->items[static_cast<size_t>(item) - 1];
}

// Writes whichever int16_t member the caller names by member pointer and logs it under the
// caller's call name; a null item is ignored.
void SetItemField(ItemState* item, int16_t dialogId, int16_t ItemState::*field, int16_t value, const char* call)
{
    if (!item) return;
    item->*field = value;
    Log(call, dialogId, item->id, std::to_string(value));
}

// Radio buttons with the same data form a group. With buttons 2, 3 and 4 holding data 1, 1 and 2,
// choosing 3 clears 2 and leaves 4. The cleared values get no log lines.
void ClearRadioGroup(int16_t dialogId, int16_t item)
{
    DialogState* dialog = Dialog(dialogId);
    const ItemState* chosen = Item(dialogId, item);
    if (!dialog || !chosen) return;
    for (ItemState& other : dialog->items)
        if (other.id != item && other.type == DG_ITM_RADIOBUTTON && other.data == chosen->data) other.value = 0.0;
}

// A call SetDockState for dialog 7, item 0 and argument 2 adds the line "SetDockState 7 0 2". Each
// line also raises the changes count, so a setter that does not log does not show there.
void Log(const std::string& call, int16_t dialogId, int16_t item, const std::string& arguments)
{
    std::string line = call + " " + std::to_string(dialogId) + " " + std::to_string(item);
    if (!arguments.empty()) line += " " + arguments;
    State().log.push_back(std::move(line));
    ++State().changes;
}

}  // namespace detail

// The ids are a copy in creation order, so callers may close dialogs while they go through them.
std::vector<int16_t> OpenDialogs()
{
    std::vector<int16_t> ids;
    for (const auto& dialog : detail::State().dialogs)
        if (dialog->kind != DialogKind::tabPage) ids.push_back(dialog->id);
    return ids;
}

const DialogState* FindDialog(int16_t dialogId) { return detail::Dialog(dialogId); }
const ItemState* FindItem(int16_t dialogId, int16_t item) { return detail::Item(dialogId, item); }

std::vector<int16_t> TabPagesOf(int16_t dialogId)
{
    std::vector<int16_t> ids;
    for (const auto& dialog : detail::State().dialogs)
        if (dialog->kind == DialogKind::tabPage && dialog->holder == dialogId) ids.push_back(dialog->id);
    return ids;
}

// Hands over the lines and leaves the log empty; the changes count is not reset.
std::vector<std::string> TakeCallLog() { return std::exchange(detail::State().log, {}); }

void SetPaletteDocked(const std::array<uint8_t, 16>& guid, bool docked) { detail::State().docked[guid] = docked; }

int16_t PaletteDockMask(const std::array<uint8_t, 16>& guid)
{
    auto found = detail::State().dockMasks.find(guid);
    // -1 means that no mask was set for this guid.
    return found == detail::State().dockMasks.end() ? -1 : found->second;
}

// A tab page without its own callback uses its holder's callback and user data, but the callback
// still sees the page's id. The answer is 0 when the dialog, the holder or the callback is
// missing.
int16_t SendMessage(int16_t dialogId, int16_t message, int16_t item, DGMessageData data)
{
    const DialogState* dialog = detail::Dialog(dialogId);
    if (!dialog) return 0;
    const DialogState* target =
        dialog->kind == DialogKind::tabPage && !dialog->ownCallback ? detail::Dialog(dialog->holder) : dialog;
    if (!target || !target->callback) return 0;
    return target->callback(message, dialogId, item, target->userData, data);
}

void SendIdleToAll()
{
    // Each id is looked up again, because an earlier callback may have closed that dialog or
    // switched its idle messages off.
    for (int16_t id : OpenDialogs())
        if (const DialogState* dialog = detail::Dialog(id); dialog && dialog->idleEnabled)
            SendMessage(id, DG_MSG_NULL, 0, 0);
}

}  // namespace dg

using dg::detail::Item;
using dg::detail::Log;

namespace {

// Where a tab page's items are measured from: the top-left corner of the client area of
// the tab control that holds it (below its strip of tabs), in the holder's coordinates;
// 0, 0 for any other dialog. The host gives and reports a tab page's items in the holder's
// coordinates, and they move with the control.
std::array<int16_t, 2> ItemOrigin(const dg::DialogState& dialog)
{
    if (dialog.kind != dg::DialogKind::tabPage) return {0, 0};
    // Asked anew each time instead of stored, so the items follow when the tab control moves.
    const DGRect client = DGTabControlGetClientRect(dialog.holder, dialog.holderItem);
    return {client.left, client.top};
}

}  // namespace

int16_t DGAppendDialogItem(int16_t dialogId, int16_t type, int16_t variant, int32_t data, int16_t x, int16_t y,
                           int16_t width, int16_t height)
{
    dg::DialogState* dialog = dg::detail::Dialog(dialogId);
    // Ids are int16_t, so a dialog that holds 32767 items takes no more and the call answers 0.
    if (!dialog || dialog->items.size() >= INT16_MAX) return 0;
    dg::ItemState item;
    item.id = static_cast<int16_t>(dialog->items.size() + 1);
    item.type = type;
    item.variant = variant;
    item.data = data;
    const std::array<int16_t, 2> origin = ItemOrigin(*dialog);
    // With the tab control's client corner at 10, 30, an item given at 25, 50 is stored at 15, 20;
    // DGGetItemRect adds the corner back. The log keeps the given 25, 50.
    const int16_t left = static_cast<int16_t>(x - origin[0]), top = static_cast<int16_t>(y - origin[1]);
    item.rect = {left, top, static_cast<int16_t>(left + width), static_cast<int16_t>(top + height)};
    dialog->items.push_back(item);
    char arguments[96];
    std::snprintf(arguments, sizeof arguments, "%d %d %d %d %d %d", type, variant, x, y, width, height);
    Log("AppendItem", dialogId, item.id, arguments);
    return item.id;
}

void DGRemoveDialogItems(int16_t dialogId, int16_t firstItem)
{
    dg::DialogState* dialog = dg::detail::Dialog(dialogId);
    if (!dialog || firstItem < 1 || static_cast<size_t>(firstItem) > dialog->items.size()) return;
    // Tab pages go with the tab controls that hold them.
    for (int16_t page : dg::TabPagesOf(dialogId))
        if (dg::detail::Dialog(page)->holderItem >= firstItem) DGDestroyTabPage(page);
    // Windows are dropped while the items still exist; the resize then keeps items 1 to firstItem
    // - 1, so an id stays equal to its index plus one.
    dg::detail::DropUserItemWindows(dialogId, firstItem);
    dialog->items.resize(static_cast<size_t>(firstItem) - 1);
    Log("RemoveItems", dialogId, firstItem);
}

namespace {

void SetVisible(int16_t dialogId, int16_t item, bool visible)
{
    if (dg::ItemState* state = Item(dialogId, item)) {
        state->visible = visible;
        Log(visible ? "ShowItem" : "HideItem", dialogId, item);
        // A user item's windows have to follow the new visibility.
        dg::detail::SyncUserItemWindows(dialogId, item);
    }
}

void SetEnabled(int16_t dialogId, int16_t item, bool enabled)
{
    if (dg::ItemState* state = Item(dialogId, item)) {
        state->enabled = enabled;
        Log(enabled ? "EnableItem" : "DisableItem", dialogId, item);
    }
}

std::string Number(double value)
{
    char text[32];
    // 17 significant digits let the double be read back exactly: 1 prints as 1, and 0.1 as
    // 0.10000000000000001.
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

}  // namespace

void DGShowItem(int16_t dialogId, int16_t item) { SetVisible(dialogId, item, true); }
void DGHideItem(int16_t dialogId, int16_t item) { SetVisible(dialogId, item, false); }
void DGEnableItem(int16_t dialogId, int16_t item) { SetEnabled(dialogId, item, true); }
void DGDisableItem(int16_t dialogId, int16_t item) { SetEnabled(dialogId, item, false); }

bool DGIsItemVisible(int16_t dialogId, int16_t item)
{
    const dg::ItemState* state = Item(dialogId, item);
    // The item's own flag only; whether its dialog is shown does not count.
    return state && state->visible;
}

void DGSetItemText(int16_t dialogId, int16_t item, const GS::UniString& text)
{
    if (dg::ItemState* state = Item(dialogId, item)) {
        state->text = text.ToUtf8();
        Log("SetItemText", dialogId, item, state->text);
    }
}

GS::UniString DGGetItemText(int16_t dialogId, int16_t item)
{
    const dg::ItemState* state = Item(dialogId, item);
    return state ? GS::UniString::FromUtf8(state->text) : GS::UniString();
}

void DGSetItemValDouble(int16_t dialogId, int16_t item, double value)
{
    dg::ItemState* state = Item(dialogId, item);
    if (!state) return;
    // With limits 0 and 100, setting 150 stores and logs 100. The minimum must not exceed the
    // maximum, or std::clamp has no defined result.
    state->value = std::clamp(value, state->minimum, state->maximum);
    Log("SetItemValue", dialogId, item, Number(state->value));
    // Tested after clamping, so the group is cleared only when the stored value is still nonzero.
    if (state->type == DG_ITM_RADIOBUTTON && state->value != 0.0) dg::detail::ClearRadioGroup(dialogId, item);
}

double DGGetItemValDouble(int16_t dialogId, int16_t item)
{
    const dg::ItemState* state = Item(dialogId, item);
    return state ? state->value : 0.0;
}

void DGSetItemValLong(int16_t dialogId, int16_t item, int32_t value) { DGSetItemValDouble(dialogId, item, value); }

int32_t DGGetItemValLong(int16_t dialogId, int16_t item)
{
    // The cast drops the fraction: 2.9 gives 2 and -2.9 gives -2.
    return static_cast<int32_t>(DGGetItemValDouble(dialogId, item));
}

void DGSetItemMinDouble(int16_t dialogId, int16_t item, double value)
{
    if (dg::ItemState* state = Item(dialogId, item)) {
        state->minimum = value;
        // Raising the minimum to 5 lifts a value of 3 to 5; only the limit is logged, not the
        // moved value.
        state->value = std::max(state->value, value);
        Log("SetItemMin", dialogId, item, Number(value));
    }
}

void DGSetItemMaxDouble(int16_t dialogId, int16_t item, double value)
{
    if (dg::ItemState* state = Item(dialogId, item)) {
        state->maximum = value;
        state->value = std::min(state->value, value);
        Log("SetItemMax", dialogId, item, Number(value));
    }
}

void DGSetItemFont(int16_t dialogId, int16_t item, int32_t fontFlags)
{
    if (dg::ItemState* state = Item(dialogId, item)) {
        state->fontFlags = fontFlags;
        Log("SetItemFont", dialogId, item, std::to_string(fontFlags));
    }
}

void DGSetItemImage(int16_t dialogId, int16_t item, int16_t iconId)
{
    if (dg::ItemState* state = Item(dialogId, item)) {
        state->iconId = iconId;
        Log("SetItemImage", dialogId, item, std::to_string(iconId));
    }
}

void DGSetItemImageIcon(int16_t dialogId, int16_t item, const DG::Icon& icon)
{
    if (dg::ItemState* state = Item(dialogId, item)) {
        state->image = icon;
        Log("SetItemImageIcon", dialogId, item, icon.PixMap() ? "picture" : "none");
    }
}

void DGUserSetBackgroundColor(int16_t dialogId, int16_t item, uint16_t red, uint16_t green, uint16_t blue)
{
    if (dg::ItemState* state = Item(dialogId, item)) {
        // The flag tells a background set to black from one never set.
        state->hasBackground = true;
        state->background = {red, green, blue};
        Log("SetItemBackground", dialogId, item,
            std::to_string(red) + " " + std::to_string(green) + " " + std::to_string(blue));
    }
}

void DGSetItemTextColor(int16_t dialogId, int16_t item, uint16_t red, uint16_t green, uint16_t blue)
{
    if (dg::ItemState* state = Item(dialogId, item)) {
        state->hasTextColor = true;
        state->textColor = {red, green, blue};
        Log("SetItemTextColor", dialogId, item,
            std::to_string(red) + " " + std::to_string(green) + " " + std::to_string(blue));
    }
}

void DGAppendListEntry(int16_t dialogId, int16_t item, const GS::UniString& text)
{
    if (dg::ItemState* state = Item(dialogId, item)) {
        state->entries.push_back(text.ToUtf8());
        // The first entry becomes the selected one; later entries leave a selection of 1 or more
        // alone.
        if (state->value < 1) state->value = 1;
        Log("AppendEntry", dialogId, item, state->entries.back());
    }
}

int16_t DGTabControlGetSelectedItem(int16_t dialogId, int16_t item)
{
    const dg::ItemState* state = Item(dialogId, item);
    // Without entries the value is no entry number, so 0 is given for no selection.
    return state && !state->entries.empty() ? static_cast<int16_t>(state->value) : 0;
}

DGRect DGGetItemRect(int16_t dialogId, int16_t item)
{
    const dg::ItemState* state = Item(dialogId, item);
    if (!state) return {};
    const std::array<int16_t, 2> origin = ItemOrigin(*dg::detail::Dialog(dialogId));
    const DGRect& r = state->rect;
    return {static_cast<int16_t>(r.left + origin[0]), static_cast<int16_t>(r.top + origin[1]),
            static_cast<int16_t>(r.right + origin[0]), static_cast<int16_t>(r.bottom + origin[1])};
}

void DGMoveGrowItem(int16_t dialogId, int16_t item, int16_t dx, int16_t dy, int16_t dw, int16_t dh)
{
    dg::ItemState* state = Item(dialogId, item);
    if (!state) return;
    state->rect.left = static_cast<int16_t>(state->rect.left + dx);
    state->rect.top = static_cast<int16_t>(state->rect.top + dy);
    // The right edge takes both the shift and the growth: 10 to 50 with dx 5 and dw 20 becomes 15
    // to 75, so the width goes from 40 to 60.
    state->rect.right = static_cast<int16_t>(state->rect.right + dx + dw);
    state->rect.bottom = static_cast<int16_t>(state->rect.bottom + dy + dh);
    char arguments[64];
    std::snprintf(arguments, sizeof arguments, "%d %d %d %d", dx, dy, dw, dh);
    Log("MoveGrowItem", dialogId, item, arguments);
    dg::detail::SyncUserItemWindows(dialogId, item);
}

// Only counts nested batches; DGMoveGrowItem still applies each move at once.
void DGBeginMoveGrowItems(int16_t dialogId)
{
    if (dg::DialogState* dialog = dg::detail::Dialog(dialogId)) ++dialog->moveGrowBatch;
}

void DGEndMoveGrowItems(int16_t dialogId)
{
    if (dg::DialogState* dialog = dg::detail::Dialog(dialogId); dialog && dialog->moveGrowBatch > 0)
        --dialog->moveGrowBatch;
}
