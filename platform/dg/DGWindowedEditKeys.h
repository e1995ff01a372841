// What the focused edit and a tree row's label edit share as a person types into them: which
// keys are an edit's (each offered to the keyboard handlers first, with its code), what they
// do to the text, the character boundary nearest a point of a line, and a line drawn with its
// selected characters highlighted and its caret.
#pragma once

#include <cstdint>
#include <string>

#include "platform/dg/DGCanvas.h"
#include "platform/dg/DGKeyboard.h"
#include "platform/dg/DGWindowedEditText.h"
#include "platform/win/WinTypes.h"

namespace dg::detail {

// A key that moves an edit's caret or changes its text; `withCode` false for a key the host
// has no code for. Up and Down, and Return, only in an edit of several lines.
struct EditKey {
    bool edits = false;
    bool withCode = false;
    DG::Key::Code code;
};
EditKey EditKeyOf(win::WPARAM key, bool control, bool multiLine);

// A typed character (a code point; the window layer gives Latin-1) as UTF-8 text; empty for
// none.
std::string TypedText(uint32_t character);

// Offers the key to the low-level keyboard handlers, as a press and a release with the
// modifiers held; true when one took it.
bool OfferToKeyboardHandlers(const EditKey& key);

// Carries out an edit key on the text: Left, Right, Home and End move the caret (Shift
// extends), Backspace and Delete remove, Ctrl+A selects all, Ctrl+C, X and V copy, cut and
// paste through the clipboard (an edit of one line takes the first line pasted); Up and Down
// keep the caret's place across the lines, measured in the font.
void ApplyEditKey(EditingText& edit, win::WPARAM key, bool shift, bool control, bool multiLine, int32_t fontFlags);

// The boundary of the line (in its characters) nearest `x` pixels from where its text begins.
int32_t NearestBoundary(const std::string& line, int32_t fontFlags, int32_t x);

// One line of the text drawn with its top left at x, y: `line` holds the text's characters
// from `first` on; the selected ones are highlighted with white text, the caret is a thin
// line where it stands on this line and nothing is selected.
void PaintEditingLine(Canvas& canvas, const EditingText& edit, int32_t first, const std::string& line,
                      int32_t fontFlags, int32_t x, int32_t y, const Box& clip, uint32_t colour);

// The offset into a line `width` wide shown in `room` pixels that keeps the caret at `caretX`
// in view, changed as little as it can from `scroll`.
int32_t ScrollToShow(int32_t scroll, int32_t caretX, int32_t width, int32_t room);

}  // namespace dg::detail
