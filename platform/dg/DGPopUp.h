// The dialog manager's own pop-up control (item type 5): its entries, numbered from 1, each
// with a text, an icon and a font; the item's value is the chosen entry.
#pragma once

#include <cstdint>

#include "platform/dg/DGIcon.h"
#include "platform/gs/UniString.h"

// Before the entry `index`; at the end when that is past the last. The first entry becomes
// the chosen one.
void DGPopUpInsertItem(int16_t dialogId, int16_t item, int16_t index);
void DGPopUpSetItemText(int16_t dialogId, int16_t item, int16_t index, const GS::UniString& text);
void DGPopUpSetItemIcon(int16_t dialogId, int16_t item, int16_t index, const DG::Icon& icon);
// The entry's font flags (DGTextSize.h).
void DGPopUpSetItemStyle(int16_t dialogId, int16_t item, int16_t index, int32_t style);
