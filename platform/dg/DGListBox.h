// The host's list box item, stood in for: rows numbered from 1 in their order, each split
// into tab fields (columns) with their own text, icon, text colour and style; a header with
// one text, font and flags per column; a row height, separator lines, one selected row, a
// scroll position, the row's user data and nested drawing switches. A click on a row
// selects it and reaches the dialog's callback with the row and the column hit. UI thread
// only.
#pragma once

#include <cstdint>

#include "platform/dg/DGDialogs.h"
#include "platform/dg/DGIcon.h"

// Row places for inserting and deleting.
constexpr int16_t DG_LIST_BOTTOM = -1;  // insert after the last row
constexpr int16_t DG_ALL_ITEMS = -2;    // delete every row

// Tab field looks.
constexpr int16_t DG_IS_LEFT = 0;             // justification
constexpr int16_t DG_IS_TRUNCEND = 0x1000;    // truncation: the end of a long text is cut
constexpr int16_t DG_LIST_STYLE_PLAIN = 0;    // a tab item's style
constexpr int16_t DG_LIST_STYLE_MARKED = 20;  // drawn bold and underlined, as the preferred one

// What a click message (DG_MSG_CLICK) of a list box carries: the row and the column hit
// (both from 1; 0 outside the rows).
struct DGListBoxClickData {
    int16_t listItem = 0;
    int16_t tabIndex = 0;
};

// The new row's number; 0 for an item that is no list box.
int16_t DGListBoxInsertItem(int16_t dialogId, int16_t item, int16_t listItem);
void DGListBoxDeleteItem(int16_t dialogId, int16_t item, int16_t listItem);
int16_t DGListBoxGetItemCount(int16_t dialogId, int16_t item);

void DGListBoxSetTabFieldCount(int16_t dialogId, int16_t item, int16_t count);
// A column's pixel span within the item width, its justification, truncation and whether a
// separator line follows it.
void DGListBoxSetTabFieldProperties(int16_t dialogId, int16_t item, int16_t tabIndex, int16_t begin, int16_t end,
                                    int16_t justification, int16_t truncation, bool separator);
void DGListBoxSetSeparatorLines(int16_t dialogId, int16_t item, bool on);
// The width the rows have for their columns.
int16_t DGListBoxGetItemWidth(int16_t dialogId, int16_t item);
void DGListBoxSetItemHeight(int16_t dialogId, int16_t item, int16_t height);

// The header: shown once a header item has a text; its flags are the host's.
void DGListBoxSetHeaderFlags(int16_t dialogId, int16_t item, int16_t first, int16_t second, int16_t third);
void DGListBoxSetHeaderItemText(int16_t dialogId, int16_t item, int16_t headerItem, const GS::UniString& text);
void DGListBoxSetHeaderItemFont(int16_t dialogId, int16_t item, int16_t headerItem, int32_t fontFlags);
void DGListBoxSetHeaderItemFlags(int16_t dialogId, int16_t item, int16_t headerItem, int16_t first, int16_t second);

void DGListBoxSetTabItemText(int16_t dialogId, int16_t item, int16_t listItem, int16_t tabIndex,
                             const GS::UniString& text);
GS::UniString DGListBoxGetTabItemText(int16_t dialogId, int16_t item, int16_t listItem, int16_t tabIndex);
void DGListBoxSetTabItemIcon(int16_t dialogId, int16_t item, int16_t listItem, int16_t tabIndex, const DG::Icon& icon);
void DGListBoxSetTabItemColor(int16_t dialogId, int16_t item, int16_t listItem, int16_t tabIndex,
                              const DGColor16& colour);
void DGListBoxSetTabItemStyle(int16_t dialogId, int16_t item, int16_t listItem, int16_t tabIndex, int16_t style);
void DGListBoxSetItemUserData(int16_t dialogId, int16_t item, int16_t listItem, DGUserData value);
DGUserData DGListBoxGetItemUserData(int16_t dialogId, int16_t item, int16_t listItem);

// 0 selects nothing. Nothing is reported to the callback.
void DGListBoxSelectItem(int16_t dialogId, int16_t item, int16_t listItem);
// 0 when none.
int16_t DGListBoxGetSelected(int16_t dialogId, int16_t item);

// The first shown row, from 1.
int16_t DGListBoxGetScrollPosition(int16_t dialogId, int16_t item);
void DGListBoxSetScrollPosition(int16_t dialogId, int16_t item, int16_t listItem);

// Nested; the list is drawn again when the last one is switched back on.
void DGListBoxDisableDraw(int16_t dialogId, int16_t item);
void DGListBoxEnableDraw(int16_t dialogId, int16_t item);
