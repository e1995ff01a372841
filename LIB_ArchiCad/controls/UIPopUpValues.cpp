// The pop-ups' values: the entry of a bound enumeration value (entries count from 1, values
// from 0), and the button of a pop-up with icons.
#include <cstdint>
#include <optional>

#include "LIB_ArchiCad/UIContext.h"
#include "LIB_ArchiCad/controls/BoundValues.h"
#include "LIB_ArchiCad/controls/PopUpEntries.h"
#include "LIB_ArchiCad/controls/UIPopUp.h"
#include "Src/achost/HostText.h"
#include "platform/dg/DGDialogs.h"
#include "platform/dg/DGItemStates.h"
#include "platform/dg/UCPopup.h"

namespace archiCad::ui {

namespace {

// The entry of a value in the bound member's enum table; null without one or outside it.
const tclass::EnumEntry* EntryOf(const Binding& binding, int64_t value)
{
    const tclass::VarDress* member = binding.PlainVariable();
    if (!member || !member->enumTable || value < 0 || static_cast<uint64_t>(value) >= member->enumTable->size())
        return nullptr;
    return &(*member->enumTable)[static_cast<size_t>(value)];
}

// The item's entry for a value, within the item's 32-bit range.
int32_t EntryNumber(int32_t value) { return value == INT32_MAX ? value : value + 1; }

// The value the item's chosen entry stands for; none while no entry is chosen (item value 0),
// which would otherwise store -1, a value outside every enumeration.
std::optional<int32_t> ChosenValue(const UIControl& control)
{
    const int32_t entry = DGGetItemValLong(control.DialogId(), control.itemId);
    if (entry <= 0) return std::nullopt;
    return entry - 1;
}

// The entry's icon as the button shows it: the control's own icon, else the entry's.
const std::string& ButtonIconName(const UIControl& control, const tclass::EnumEntry& entry)
{
    return control.icon.empty() ? entry.extra : control.icon;
}

}  // namespace

void UIPopUp::ShowOnButton(const tclass::EnumEntry& entry)
{
    if (DG::Icon found; FindIcon(ButtonIconName(*this, entry), found)) UCPopupSetButtonIcon(DialogId(), itemId, found);
    UCPopupSetButtonText(DialogId(), itemId, achost::ToUniString(entry.label));
    UCPopupSetButtonTextStyle(DialogId(), itemId, FontFromTextStyle(textStyle));
}

void UIPopUp::WriteValue(UIPage&)
{
    const Binding binding = GetBinding();
    const auto index = static_cast<uint16_t>(arrayIndex);
    const std::optional<int32_t> value = FirstInteger(binding, index);
    if (!value) return;
    bool changed = false;
    if (DGGetItemValLong(DialogId(), itemId) != EntryNumber(*value)) {
        DGSetItemValLong(DialogId(), itemId, EntryNumber(*value));
        changed = true;
    }
    if (const tclass::EnumEntry* entry = EntryOf(binding, *value); entry && hasItemIcons) ShowOnButton(*entry);
    if (binding.IsMixed(index)) {
        showsMixed = true;
        UCPopupSetVariousState(DialogId(), itemId, true);
        UCPopupSetVariousText(DialogId(), itemId, achost::ToUniString(mixedText));
        return;
    }
    showsMixed = false;
    UCPopupSetVariousState(DialogId(), itemId, false);
    if (changed) DGInvalidateItem(DialogId(), itemId);
}

bool UIPopUp::ReadValue(UIPage&)
{
    const Binding binding = GetBinding();
    const std::optional<int32_t> value = ChosenValue(*this);
    if (!binding.PlainVariable() || showsMixed || !value) return false;
    const bool changed = StoreInteger(binding, static_cast<uint16_t>(arrayIndex), *value);
    if (const tclass::EnumEntry* entry = EntryOf(binding, *value); entry && hasItemIcons) ShowOnButton(*entry);
    return changed;
}

// The standard pop-up and the split button show no mixed state, but still read nothing from
// an item that stands for disagreeing objects until the user chose in it.
void UIPopUp_Standard::WriteValue(UIPage&)
{
    const Binding binding = GetBinding();
    const auto index = static_cast<uint16_t>(arrayIndex);
    const std::optional<int32_t> value = FirstInteger(binding, index);
    if (!value) return;
    if (DGGetItemValLong(DialogId(), itemId) != EntryNumber(*value))
        DGSetItemValLong(DialogId(), itemId, EntryNumber(*value));
    showsMixed = binding.IsMixed(index);
}

bool UIPopUp_Standard::ReadValue(UIPage&)
{
    const Binding binding = GetBinding();
    const std::optional<int32_t> value = ChosenValue(*this);
    if (!binding.PlainVariable() || showsMixed || !value) return false;
    return StoreInteger(binding, static_cast<uint16_t>(arrayIndex), *value);
}

void UIPopUpButton::ShowOnButton(const tclass::EnumEntry& entry)
{
    if (hasItemIcons) {
        const int16_t resourceId = UIContext::Get().IconId(ButtonIconName(*this, entry), 0);
        if (resourceId != 0) DGSetItemImage(DialogId(), itemId, resourceId);
    }
    DGSetItemText(DialogId(), itemId, achost::ToUniString(entry.label));
}

void UIPopUpButton::WriteValue(UIPage&)
{
    const Binding binding = GetBinding();
    const auto index = static_cast<uint16_t>(arrayIndex);
    const std::optional<int32_t> value = FirstInteger(binding, index);
    if (!value) return;
    DGSetItemValLong(DialogId(), itemId, EntryNumber(*value));
    if (const tclass::EnumEntry* entry = EntryOf(binding, *value)) ShowOnButton(*entry);
    showsMixed = binding.IsMixed(index);
}

bool UIPopUpButton::ReadValue(UIPage&)
{
    const Binding binding = GetBinding();
    const std::optional<int32_t> value = ChosenValue(*this);
    if (!binding.PlainVariable() || showsMixed || !value) return false;
    const bool changed = StoreInteger(binding, static_cast<uint16_t>(arrayIndex), *value);
    if (const tclass::EnumEntry* entry = EntryOf(binding, *value)) ShowOnButton(*entry);
    return changed;
}

}  // namespace archiCad::ui
