// The focused edit of a dialog's window as a person uses it: its caret and selection are the
// dialog manager's selection of the edit, which the add-on reads and sets too. A press places
// the caret at the nearest character boundary (Shift extends, a quick second press selects a
// word), a drag selects, the editing keys that no keyboard handler takes move the caret or
// change the text, and every change of the text is the scripted user's typing. The window's
// picture (never the snapshots) shows the caret and the selection, the text scrolled so that
// the caret stays in view.
#pragma once

#include <cstdint>

#include "platform/dg/DGCanvas.h"
#include "platform/dg/DGWindowedInternal.h"

namespace dg::detail {

// The enabled, writable edit with the keyboard focus among the items shown in the window of
// `windowDialog` (in the dialog or one of its tab pages, whose id goes to `dialog`); null when
// the focus is elsewhere.
const ItemState* FocusedEdit(int16_t windowDialog, int16_t& dialog);
bool IsFocusedEdit(int16_t dialogId, int16_t item);
// An enabled edit that is not read-only.
bool IsEditable(const ItemState& item);
// The edit's whole text selected, the caret at its end (a number edit holds the text it shows).
void SelectWholeEdit(int16_t dialogId, int16_t item);

void PressFocusedEdit(const DialogState& window, const HitItem& hit, int32_t x, int32_t y);
// The pointer moved while held since a press on the edit.
void DragFocusedEdit(const DialogState& window, const HitItem& hit, int32_t x, int32_t y);
// A typed character for the focused edit, after its filter-character message; false when no
// edit of the window has the focus.
bool TypeIntoFocusedEdit(const DialogState& window, uint32_t character);
// An editing key for the focused edit; false for another key or without a focused edit.
bool KeyIntoFocusedEdit(const DialogState& window, win::WPARAM key);

void PaintFocusedEdit(Canvas& canvas, int16_t dialogId, const ItemState& item, const Box& box, const Box& shown,
                      uint32_t textColour);

}  // namespace dg::detail
