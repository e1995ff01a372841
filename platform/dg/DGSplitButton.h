// Split buttons of the stand-in dialog manager (push buttons of variant 6): a button part
// with the item's text and icon, and an arrow part of its own width that opens a list of
// entries, numbered from 1, each with a text and an icon; the item's value is the entry
// chosen last.
#pragma once

#include <cstdint>

#include "platform/dg/DGIcon.h"
#include "platform/gs/UniString.h"

constexpr int16_t DG_SPLITBUTTON_VARIANT = 6;
// Alignments of the button part's text and icon.
constexpr int16_t DG_SPLITBUTTON_CENTER = 0;
constexpr int16_t DG_SPLITBUTTON_LEFT = 1;
constexpr int16_t DG_SPLITBUTTON_RIGHT = 2;

void DGSplitButtonSetArrowPartWidth(int16_t dialogId, int16_t item, int16_t width);
void DGSplitButtonSetAlignment(int16_t dialogId, int16_t item, int16_t alignment);
// Every entry at once, for DGSplitButtonDeleteItem.
constexpr int16_t DG_ALL_ITEMS = -1;

// A new last entry; an empty icon gives it none.
void DGSplitButtonAppendItem(int16_t dialogId, int16_t item, const GS::UniString& text, const DG::Icon& icon);
// Removes the entry `index` (from 1), or every entry for DG_ALL_ITEMS; nothing outside the list.
void DGSplitButtonDeleteItem(int16_t dialogId, int16_t item, int16_t index);
void DGSplitButtonSetItemIcon(int16_t dialogId, int16_t item, int16_t index, const DG::Icon& icon);
