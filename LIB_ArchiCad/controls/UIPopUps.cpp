// The three pop-up controls' items and their entries.
#include "LIB_ArchiCad/UIPage.h"
#include "LIB_ArchiCad/controls/PopUpEntries.h"
#include "LIB_ArchiCad/controls/UIPopUp.h"
#include "Src/achost/HostText.h"
#include "platform/dg/DGDialogs.h"
#include "platform/dg/DGPopUp.h"
#include "platform/dg/DGSplitButton.h"
#include "platform/dg/UCPopup.h"

namespace archiCad::ui {

namespace {

// Creates the host items of three pop-up variants and fills their lists from the enumeration table
// that BoundEntries finds for the control. Each CreateItem appends its item first, because the
// styling and list calls address it by itemId, then adds the entries in table order, so that list
// position i stands for table index i - 1. UIPopUp keeps the listing in a step of its own, which
// can run later if the table was missing or empty at creation.
constexpr int16_t kSplitArrowWidth = 10;
// The user-control pop-up's looks with and without icons.
constexpr int16_t kIconKind = 0, kIconButton = 0, kTextKind = 1, kTextButton = 2;

// Entry i (from 1) of the table.
const tclass::EnumEntry& EntryAt(const tclass::EnumTable& entries, int16_t i)
{
    // Entry 1 is index 0; an i of 0 would wrap round to the largest size_t, so the loops start at
    // 1.
    return entries[static_cast<size_t>(i) - 1];
}

int16_t Count(const tclass::EnumTable* entries)
{
    // A null table counts as 0, so the loops that dereference it do not run their body.
    return entries ? static_cast<int16_t>(std::min<size_t>(entries->size(), INT16_MAX)) : 0;
}

}  // namespace

void UIPopUp::CreateItem(UIPage&)
{
    itemId = DGAppendDialogItem(DialogId(), DG_ITM_USERCONTROL, 0, UC_POPUP, -100, -100, 40, 20);
    ApplyTextStyle(textStyle);
    listedEntries = 0;
    ListEntries();
}

void UIPopUp::ListMissingEntries()
{
    // Listing twice would append a second set of rows while the texts went to rows 1 to n again,
    // so only an empty list is filled.
    if (itemId != 0 && listedEntries == 0) ListEntries();
}

void UIPopUp::ListEntries()
{
    const tclass::EnumTable* entries = BoundEntries(*this);
    // The control's own icon is enough for the icon look, even when no entry has one.
    hasItemIcons = !icon.empty() || AnyEntryIcon(entries);
    UCPopupSetControlKind(DialogId(), itemId, hasItemIcons ? kIconKind : kTextKind);
    UCPopupSetButtonType(DialogId(), itemId, hasItemIcons ? kIconButton : kTextButton);
    UCPopupSetAlignment(DialogId(), itemId, AlignmentOf(textAlign, 1, 3, 2, 0));
    const int32_t style = FontFromTextStyle(textStyle);
    for (int16_t i = 1; i <= Count(entries); ++i) {
        const tclass::EnumEntry& entry = EntryAt(*entries, i);
        UCPopupAppendItem(DialogId(), itemId);
        UCPopupSetItemText(DialogId(), itemId, i, achost::ToUniString(entry.label));
        if (DG::Icon found; FindIcon(entry.extra, found)) UCPopupSetItemIcon(DialogId(), itemId, i, found);
        UCPopupSetItemTextStyle(DialogId(), itemId, i, style);
    }
    listedEntries = Count(entries);
}

void UIPopUp_Standard::CreateItem(UIPage&)
{
    itemId = DGAppendDialogItem(DialogId(), DG_ITM_POPUPCONTROL, 100, 0, -100, -100, 40, 20);
    ApplyTextStyle(textStyle);
    const tclass::EnumTable* entries = BoundEntries(*this);
    hasItemIcons = !icon.empty() || AnyEntryIcon(entries);
    const int32_t style = FontFromTextStyle(textStyle);
    for (int16_t i = 1; i <= Count(entries); ++i) {
        const tclass::EnumEntry& entry = EntryAt(*entries, i);
        DGPopUpInsertItem(DialogId(), itemId, i);
        DGPopUpSetItemText(DialogId(), itemId, i, achost::ToUniString(entry.label));
        if (DG::Icon found; FindIcon(entry.extra, found)) DGPopUpSetItemIcon(DialogId(), itemId, i, found);
        DGPopUpSetItemStyle(DialogId(), itemId, i, style);
    }
}

void UIPopUpButton::CreateItem(UIPage&)
{
    itemId = DGAppendDialogItem(DialogId(), DG_ITM_BUTTON, DG_SPLITBUTTON_VARIANT, isFrame ? 0 : DG_BUTTON_FLAT, -100,
                                -100, 0, 0);
    ApplyTextColor(colorForeground);
    DGSplitButtonSetArrowPartWidth(DialogId(), itemId, kSplitArrowWidth);
    SetIcon(icon);
    ApplyText(text);
    ApplyTextStyle(textStyle);
    DGSplitButtonSetAlignment(DialogId(), itemId, AlignmentOf(textAlign, 1, 0, 2, 1));
    const tclass::EnumTable* entries = BoundEntries(*this);
    // Unlike in the other two, the control's own icon does not count here; with the flag unset,
    // ShowOnButton changes the text and leaves the image alone.
    if (AnyEntryIcon(entries)) hasItemIcons = true;
    for (int16_t i = 1; i <= Count(entries); ++i) {
        const tclass::EnumEntry& entry = EntryAt(*entries, i);
        // The row is appended with an empty icon first, so an entry whose icon is not found still
        // keeps its number.
        DGSplitButtonAppendItem(DialogId(), itemId, achost::ToUniString(entry.label), DG::Icon());
        if (DG::Icon found; FindIcon(icon.empty() ? entry.extra : icon, found))
            DGSplitButtonSetItemIcon(DialogId(), itemId, i, found);
    }
}

}  // namespace archiCad::ui
