// The pop-up user control: its kind, look, alignment and entries.
#include "platform/dg/UCPopup.h"

#include <string>

#include "platform/dg/DGListEntries.h"
#include "platform/dg/DGManager.h"

using dg::detail::Log;

namespace {

dg::ItemState* Popup(int16_t dialogId, int16_t item)
{
    dg::ItemState* state = dg::detail::Item(dialogId, item);
    return state && dg::IsUserPopup(*state) ? state : nullptr;
}

}  // namespace

void UCPopupSetControlKind(int16_t dialogId, int16_t item, int16_t kind)
{
    if (dg::ItemState* state = Popup(dialogId, item)) {
        state->controlKind = kind;
        Log("UCPopupKind", dialogId, item, std::to_string(kind));
    }
}

void UCPopupSetButtonType(int16_t dialogId, int16_t item, int16_t type)
{
    if (dg::ItemState* state = Popup(dialogId, item)) {
        state->buttonType = type;
        Log("UCPopupButtonType", dialogId, item, std::to_string(type));
    }
}

void UCPopupSetAlignment(int16_t dialogId, int16_t item, int16_t alignment)
{
    if (dg::ItemState* state = Popup(dialogId, item)) {
        state->alignment = alignment;
        Log("UCPopupAlignment", dialogId, item, std::to_string(alignment));
    }
}

void UCPopupAppendItem(int16_t dialogId, int16_t item)
{
    if (dg::ItemState* state = Popup(dialogId, item)) {
        const int16_t index = dg::detail::InsertEntry(*state, -1, {});
        Log("UCPopupAppend", dialogId, item, std::to_string(index));
    }
}

void UCPopupSetItemText(int16_t dialogId, int16_t item, int16_t index, const GS::UniString& text)
{
    dg::ItemState* state = Popup(dialogId, item);
    if (std::string* entry = state ? dg::detail::EntryText(*state, index) : nullptr) {
        *entry = text.ToUtf8();
        Log("UCPopupText", dialogId, item, std::to_string(index) + " " + *entry);
    }
}

void UCPopupSetItemIcon(int16_t dialogId, int16_t item, int16_t index, const DG::Icon& icon)
{
    dg::ItemState* state = Popup(dialogId, item);
    if (dg::EntryLook* look = state ? dg::detail::EntryLookOf(*state, index) : nullptr) {
        look->iconId = icon.ResourceId();
        Log("UCPopupIcon", dialogId, item, std::to_string(index) + " " + std::to_string(icon.ResourceId()));
    }
}

void UCPopupSetItemTextStyle(int16_t dialogId, int16_t item, int16_t index, int32_t style)
{
    dg::ItemState* state = Popup(dialogId, item);
    if (dg::EntryLook* look = state ? dg::detail::EntryLookOf(*state, index) : nullptr) {
        look->fontFlags = style;
        Log("UCPopupStyle", dialogId, item, std::to_string(index) + " " + std::to_string(style));
    }
}

namespace dg {

bool IsUserPopup(const ItemState& item) { return item.type == DG_ITM_USERCONTROL && item.data == UC_POPUP; }

}  // namespace dg
