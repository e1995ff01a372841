// The host's tree view item, stood in for: nodes appended under a parent and numbered from 1
// in the order they were appended (deleting all starts the numbers again), each with its
// text, user value, state icon and item icon, text colour and style, expanded and selected
// states; several nodes may be selected. The tree reports to its dialog's callback: a change
// message when the selection changed or a label edit begins or ends, a click on a node's
// state icon, a double click on a node and the drag-and-drop phases of a node dragged onto
// another. UI thread only.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/dg/DGDialogs.h"
#include "platform/dg/DGIcon.h"

// The parent of the top-level nodes; 0 is no node.
constexpr int32_t DG_TVI_ROOT = -1;
constexpr int32_t DG_TVI_NONE = 0;

// Icon kinds.
constexpr int16_t DG_TVIT_NORMAL = 1;  // the item icon before the text
constexpr int16_t DG_TVIT_STATE = 2;   // the state icon before the item icon

// What a change message (DG_MSG_CHANGE) of a tree view carries.
constexpr int16_t DG_TVCF_SELECTION = 0;  // the selection changed
constexpr int16_t DG_TVCF_EDITBEGIN = 1;  // a label edit begins; answering nonzero refuses it
constexpr int16_t DG_TVCF_EDITEND = 2;    // a label edit ended with `text`
struct DGTreeViewChangeData {
    int16_t changeFlag = DG_TVCF_SELECTION;
    int32_t treeItem = DG_TVI_NONE;  // the edited node
    GS::UniString text;              // the edit's new text
};

// What a click (DG_MSG_CLICK, on a state icon) or double click (DG_MSG_DOUBLECLICK) carries.
struct DGTreeViewClickData {
    int32_t treeItem = DG_TVI_NONE;
};

int32_t DGTreeViewAppendItem(int16_t dialogId, int16_t item, int32_t parent);
void DGTreeViewDeleteAllItems(int16_t dialogId, int16_t item);
// The node count; the nodes are 1 to it.
int32_t DGTreeViewGetItemNum(int16_t dialogId, int16_t item);
// DG_TVI_ROOT for a top-level node, DG_TVI_NONE for no node.
int32_t DGTreeViewGetItemParent(int16_t dialogId, int16_t item, int32_t treeItem);

void DGTreeViewSetItemText(int16_t dialogId, int16_t item, int32_t treeItem, const GS::UniString& text);
GS::UniString DGTreeViewGetItemText(int16_t dialogId, int16_t item, int32_t treeItem);
void DGTreeViewSetItemUserData(int16_t dialogId, int16_t item, int32_t treeItem, DGUserData value);
DGUserData DGTreeViewGetItemUserData(int16_t dialogId, int16_t item, int32_t treeItem);
void DGTreeViewSetItemIcon(int16_t dialogId, int16_t item, int32_t treeItem, int16_t iconType, const DG::Icon& icon);
DG::Icon DGTreeViewGetItemIcon(int16_t dialogId, int16_t item, int32_t treeItem, int16_t iconType);
// The pixel size at which the tree draws every icon of the kind.
void DGTreeViewSetIconSize(int16_t dialogId, int16_t item, int16_t iconType, int16_t width, int16_t height);
void DGTreeViewSetItemColor(int16_t dialogId, int16_t item, int32_t treeItem, const DGColor16& colour);
// A node's text style: plain, or bold, italic or both (bits of their own: the font flags'
// bold and italic together mean underlined).
constexpr int32_t DG_TVIS_PLAIN = 0;
constexpr int32_t DG_TVIS_BOLD = 1;
constexpr int32_t DG_TVIS_ITALIC = 2;
void DGTreeViewSetItemFontStyle(int16_t dialogId, int16_t item, int32_t treeItem, int32_t style);

// Selecting DG_TVI_ROOT off clears the whole selection. Nothing is reported to the callback.
void DGTreeViewSelectItem(int16_t dialogId, int16_t item, int32_t treeItem, bool select);
// The selected nodes in node order.
std::vector<int32_t> DGTreeViewGetSelectedItems(int16_t dialogId, int16_t item);

void DGTreeViewExpandItem(int16_t dialogId, int16_t item, int32_t treeItem);
void DGTreeViewCollapseItem(int16_t dialogId, int16_t item, int32_t treeItem);
bool DGTreeViewIsItemExpanded(int16_t dialogId, int16_t item, int32_t treeItem);

// The first shown row, counted from 0 among the rows the expanded states show.
int32_t DGTreeViewGetScrollPosition(int16_t dialogId, int16_t item);
void DGTreeViewSetScrollPosition(int16_t dialogId, int16_t item, int32_t row);

// Nested; the tree is drawn again when the last one is switched back on.
void DGTreeViewDisableDraw(int16_t dialogId, int16_t item);
void DGTreeViewEnableDraw(int16_t dialogId, int16_t item);

// Starts editing the node's label: the edit-begin change message goes to the callback, and
// unless it refuses, the node is the one being edited until the edit ends.
void DGTreeViewEditItem(int16_t dialogId, int16_t item, int32_t treeItem);
// The node whose label is being edited; DG_TVI_NONE when none.
int32_t DGTreeViewGetEditedItem(int16_t dialogId, int16_t item);
