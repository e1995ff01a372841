// The host's pop-up user control (a user control item with the data 263), stood in for: a
// button showing the chosen entry, as text or as an icon, that opens a list of entries
// numbered from 1, each with a text, an icon and a font; the item's value is the chosen entry.
#pragma once

#include <cstdint>

#include "platform/dg/DGIcon.h"
#include "platform/dg/DGState.h"

constexpr int32_t UC_POPUP = 263;
// Control kinds: 0 shows the entries' icons, 1 their texts.
constexpr int16_t UC_POPUP_ICONS = 0;
constexpr int16_t UC_POPUP_TEXTS = 1;
// Alignments of the shown entry.
constexpr int16_t UC_POPUP_DEFAULT = 0;
constexpr int16_t UC_POPUP_LEFT = 1;
constexpr int16_t UC_POPUP_RIGHT = 2;
constexpr int16_t UC_POPUP_CENTER = 3;

void UCPopupSetControlKind(int16_t dialogId, int16_t item, int16_t kind);
// The button's look: 0 a bevelled button, 2 a flat one with a drop-down arrow.
void UCPopupSetButtonType(int16_t dialogId, int16_t item, int16_t type);
void UCPopupSetAlignment(int16_t dialogId, int16_t item, int16_t alignment);
// A new last entry without text; the first one becomes the chosen entry.
void UCPopupAppendItem(int16_t dialogId, int16_t item);
void UCPopupSetItemText(int16_t dialogId, int16_t item, int16_t index, const GS::UniString& text);
void UCPopupSetItemIcon(int16_t dialogId, int16_t item, int16_t index, const DG::Icon& icon);
// The entry's font flags (DGTextSize.h).
void UCPopupSetItemTextStyle(int16_t dialogId, int16_t item, int16_t index, int32_t style);
// The button's own icon, text and font: once one is set the button shows them, not the
// chosen entry's.
void UCPopupSetButtonIcon(int16_t dialogId, int16_t item, const DG::Icon& icon);
void UCPopupSetButtonText(int16_t dialogId, int16_t item, const GS::UniString& text);
void UCPopupSetButtonTextStyle(int16_t dialogId, int16_t item, int32_t style);
// While the various state is on the button shows the various text alone.
void UCPopupSetVariousState(int16_t dialogId, int16_t item, bool various);
void UCPopupSetVariousText(int16_t dialogId, int16_t item, const GS::UniString& text);

namespace dg {

bool IsUserPopup(const ItemState& item);

}  // namespace dg
