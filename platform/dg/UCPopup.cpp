// The pop-up user control: its kind, look, alignment and entries.
#include "platform/dg/UCPopup.h"

#include <string>

#include "platform/dg/DGListEntries.h"
#include "platform/dg/DGManager.h"

using dg::detail::Log;

namespace {

// The gate for all the setters here: null unless the item is found and is this kind of user
// control, which keeps them from changing fields of other items.
dg::ItemState* Popup(int16_t dialogId, int16_t item)
{
    dg::ItemState* state = dg::detail::Item(dialogId, item);
    return state && dg::IsUserPopup(*state) ? state : nullptr;
}

}  // namespace

void UCPopupSetControlKind(int16_t dialogId, int16_t item, int16_t kind)
{
    // The field to change is passed as a pointer to member, so the kind, button type and alignment
    // setters share one helper and differ only in field and name.
    dg::detail::SetItemField(Popup(dialogId, item), dialogId, &dg::ItemState::controlKind, kind, "UCPopupKind");
}

void UCPopupSetButtonType(int16_t dialogId, int16_t item, int16_t type)
{
    dg::detail::SetItemField(Popup(dialogId, item), dialogId, &dg::ItemState::buttonType, type, "UCPopupButtonType");
}

void UCPopupSetAlignment(int16_t dialogId, int16_t item, int16_t alignment)
{
    dg::detail::SetItemField(Popup(dialogId, item), dialogId, &dg::ItemState::alignment, alignment, "UCPopupAlignment");
}

void UCPopupAppendItem(int16_t dialogId, int16_t item)
{
    if (dg::ItemState* state = Popup(dialogId, item)) {
        // The -1 stands for the end of the list rather than a position. The index that comes back
        // is logged, and it is how the setters below address the entry.
        const int16_t index = dg::detail::InsertEntry(*state, -1, {});
        Log("UCPopupAppend", dialogId, item, std::to_string(index));
    }
}

void UCPopupSetItemText(int16_t dialogId, int16_t item, int16_t index, const GS::UniString& text)
{
    // An appended entry starts without a text, so a dialog appends first and then gives the entry
    // its text, icon and style by index, in whatever order.
    dg::detail::SetEntryText(Popup(dialogId, item), dialogId, index, text, "UCPopupText");
}

void UCPopupSetItemIcon(int16_t dialogId, int16_t item, int16_t index, const DG::Icon& icon)
{
    dg::detail::SetEntryIcon(Popup(dialogId, item), dialogId, index, icon, "UCPopupIcon");
}

void UCPopupSetItemTextStyle(int16_t dialogId, int16_t item, int16_t index, int32_t style)
{
    dg::detail::SetEntryFont(Popup(dialogId, item), dialogId, index, style, "UCPopupStyle");
}

void UCPopupSetButtonIcon(int16_t dialogId, int16_t item, const DG::Icon& icon)
{
    if (dg::ItemState* state = Popup(dialogId, item)) {
        // The icon, text and style setters all raise this one flag and none lowers it. Setting a
        // single part therefore switches the whole button to its own look, with the other parts at
        // whatever they hold.
        state->hasButtonLook = true;
        // Only the resource number is kept, so the caller's icon object need not outlive the call.
        state->buttonLook.iconId = icon.ResourceId();
        Log("UCPopupButtonIcon", dialogId, item, std::to_string(icon.ResourceId()));
    }
}

void UCPopupSetButtonText(int16_t dialogId, int16_t item, const GS::UniString& text)
{
    if (dg::ItemState* state = Popup(dialogId, item)) {
        // Raised even for an empty text, so passing one does not bring the chosen entry's look
        // back.
        state->hasButtonLook = true;
        state->buttonText = text.ToUtf8();
        Log("UCPopupButtonText", dialogId, item, state->buttonText);
    }
}

void UCPopupSetButtonTextStyle(int16_t dialogId, int16_t item, int32_t style)
{
    if (dg::ItemState* state = Popup(dialogId, item)) {
        state->hasButtonLook = true;
        // These flags belong to the button alone; the entries' fonts are set by index through
        // UCPopupSetItemTextStyle.
        state->buttonLook.fontFlags = style;
        Log("UCPopupButtonStyle", dialogId, item, std::to_string(style));
    }
}

void UCPopupSetVariousState(int16_t dialogId, int16_t item, bool various)
{
    // State and text are set separately, so a dialog can switch the state on and off without
    // giving the text again.
    dg::detail::SetVariousState(Popup(dialogId, item), dialogId, various, "UCPopupVariousState");
}

void UCPopupSetVariousText(int16_t dialogId, int16_t item, const GS::UniString& text)
{
    dg::detail::SetVariousText(Popup(dialogId, item), dialogId, text, "UCPopupVariousText");
}

namespace dg {

// Both tests are needed: the data number tells one user control from another, so 263 counts only
// on an item of the user control type.
bool IsUserPopup(const ItemState& item) { return item.type == DG_ITM_USERCONTROL && item.data == UC_POPUP; }

}  // namespace dg
