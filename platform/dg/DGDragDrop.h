// What a drag-and-drop message (DG_MSG_DRAGDROP) of an item carries: the phase of the drag
// over the item, the drop effect the dialog answers, the mouse position and, over a tree
// view, the node.
#pragma once

#include <cstdint>

// Phases (`subMessage`).
constexpr int16_t DG_DRAG_STARTING = 0;
constexpr int16_t DG_DRAG_START = 1;
constexpr int16_t DG_DRAG_END = 2;
constexpr int16_t DG_DRAG_SETDELAYEDDATA = 3;
constexpr int16_t DG_DRAG_ENTER = 4;
constexpr int16_t DG_DRAG_OVER = 5;
constexpr int16_t DG_DRAG_LEAVE = 6;
constexpr int16_t DG_DRAG_DROP = 7;

// Drop effects (`effect`).
constexpr int16_t DG_DRAG_REFUSE = 0;
constexpr int16_t DG_DRAG_ACCEPT = 7;

// Where a drop over a tree view's node falls (`relativePosition`).
constexpr int16_t DG_DRAG_ONTO = 0;
constexpr int16_t DG_DRAG_AFTER = 1;
constexpr int16_t DG_DRAG_BEFORE = 2;

struct DGDragDropMsgData {
    int16_t subMessage = 0;
    int16_t effect = DG_DRAG_REFUSE;  // set by the dialog's answer
    int16_t x = 0, y = 0;             // in the item's coordinates
    // A tree view's: the dragged node while the drag starts and ends, else the node under
    // the mouse, and where the mouse is relative to it (0: on the node itself).
    int32_t treeItem = 0;
    int16_t relativePosition = 0;
};

// The data format a starting drag announces in place of the host's own (a four-character
// code); logged as "DragBaseFormat 0 0 <format in hex> <flags>".
void DGDragModifyBaseFormat(uint32_t format, uint32_t flags);
