// The host's list view item, stood in for: items numbered from 1 in their order, each an
// image over a text, laid out in a grid of equal cells; the item (cell) size and the image
// size are the list's, and several items may be selected. The list reports to its dialog's
// callback: a change message when the user changed the selection, a double click on an item
// and, with the per-item help style, tool-tip requests that carry the item under the
// pointer. UI thread only.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/dg/DGDialogs.h"
#include "platform/dg/DGIcon.h"
#include "platform/dg/DGListBox.h"

// Background styles: the system's list colour, or the dialog's face.
constexpr int16_t DG_LVB_SYSTEM = 0;
constexpr int16_t DG_LVB_DIALOG = 1;
// Help styles: one tool tip for the whole item, or one per list item (the help request's
// `listItem` names it).
constexpr int16_t DG_LVHS_ITEM = 0;
constexpr int16_t DG_LVHS_LISTITEM = 1;

// The new item's number, at `listItem` (DG_LIST_BOTTOM: after the last); 0 for an item
// that is no list view.
int16_t DGListViewInsertItem(int16_t dialogId, int16_t item, int16_t listItem);
// One item, or every one with DG_ALL_ITEMS.
void DGListViewDeleteItem(int16_t dialogId, int16_t item, int16_t listItem);
int16_t DGListViewGetItemCount(int16_t dialogId, int16_t item);

void DGListViewSetItemText(int16_t dialogId, int16_t item, int16_t listItem, const GS::UniString& text);
GS::UniString DGListViewGetItemText(int16_t dialogId, int16_t item, int16_t listItem);
// The picture shown above the text, drawn at the list's image size; an empty icon shows none.
void DGListViewSetItemImage(int16_t dialogId, int16_t item, int16_t listItem, const DG::Icon& icon);
DG::Icon DGListViewGetItemImage(int16_t dialogId, int16_t item, int16_t listItem);

// The cell every item takes, and the image inside it, in pixels (each side at least 1).
void DGListViewSetItemSize(int16_t dialogId, int16_t item, int16_t width, int16_t height);
int16_t DGListViewGetItemWidth(int16_t dialogId, int16_t item);
int16_t DGListViewGetItemHeight(int16_t dialogId, int16_t item);
void DGListViewSetImageSize(int16_t dialogId, int16_t item, int16_t width, int16_t height);
int16_t DGListViewGetImageWidth(int16_t dialogId, int16_t item);
int16_t DGListViewGetImageHeight(int16_t dialogId, int16_t item);

void DGListViewSetBackground(int16_t dialogId, int16_t item, int16_t style);
void DGListViewSetHelpStyle(int16_t dialogId, int16_t item, int16_t style);

// Selecting 0 clears the whole selection; nothing is reported to the callback.
void DGListViewSelectItem(int16_t dialogId, int16_t item, int16_t listItem, bool select);
// The selected items in item order.
std::vector<int16_t> DGListViewGetSelectedItems(int16_t dialogId, int16_t item);
// The first selected item; 0 when none.
int16_t DGListViewGetSelectedItem(int16_t dialogId, int16_t item);

// Nested; the list is drawn again when the last one is switched back on.
void DGListViewDisableDraw(int16_t dialogId, int16_t item);
void DGListViewEnableDraw(int16_t dialogId, int16_t item);
