// A tree row's label edited in place in the windowed mode. While a tree view has a node whose
// label is being edited (the add-on's DGTreeViewEditItem, or a person's slow second click on
// the label of the single selected row, once no double click came of it), its window shows an edit over that label with
// the whole label selected, which takes presses, drags, typed characters and the editing keys as the focused edit
// does; Return or a press elsewhere ends it with the typed label through the scripted user's label edit, Escape with
// the label it had, which stays (each key offered to the keyboard handlers first, and acting only if none took it).
#pragma once

#include <cstdint>

#include "platform/dg/DGCanvas.h"
#include "platform/dg/DGWindowedInternal.h"

namespace dg::detail {

// At the top of a click on a tree view's row: a click on the label of the single selected row,
// not the second of a double click, edits that label once the double-click time has passed
// without another press (BeginDueLabelEdit, at the windowed mode's rounds).
void NoteTreeClick(const DialogState& window, const HitItem& hit, const ItemState& item, int32_t x, int32_t y);
void BeginDueLabelEdit();

// A press of the left button in a window: on the open label edit it places the caret (true:
// the press is the edit's); anywhere else it ends the edit with the typed label first. Any
// press forgets a label edit still to begin.
bool PressLabelEdit(const DialogState& window, int32_t x, int32_t y);
// The pointer moved across the window: while a press on the open label edit is held, the
// selection runs from where it went down to the pointer (true: the move is the edit's).
bool DragLabelEdit(const DialogState& window, int32_t x);
// A typed character or a key for the open label edit of the window; false without one.
bool TypeIntoLabelEdit(const DialogState& window, uint32_t character);
bool KeyIntoLabelEdit(const DialogState& window, win::WPARAM key);

// The open label edit over its row, when it is on this tree view; drawn for the window only.
void PaintLabelEdit(Canvas& canvas, int16_t dialogId, const ItemState& item, const Box& box, const Box& shown);

}  // namespace dg::detail
