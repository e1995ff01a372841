// The editing keys of an edit, its lines measured in the painter's text widths, and a line of
// it drawn with its selection and caret.
#include "platform/dg/DGWindowedEditKeys.h"

#include <algorithm>
#include <cstdlib>

#include "platform/dg/DGManager.h"
#include "platform/dg/DGWindowedInternal.h"
#include "platform/win/WinClipboard.h"
#include "platform/win/WinInput.h"

namespace dg::detail {

namespace {

// A key that edits and has a code for the keyboard handlers: a special key, or a character
// together with NoSpecial.
EditKey Coded(int32_t special, char32_t character = 0)
{
    EditKey key{true, true, {}};
    key.code.special = special;
    key.code.character = character;
    return key;
}

// The caret one line up or down at the same place across, or at the text's start or end
// beyond its first or last line.
void StepLine(EditingText& edit, int32_t step, bool extend, int32_t fontFlags)
{
    const int32_t line = LineOf(edit.text, edit.caret), target = line + step;
    if (target < 0 || target >= LineCount(edit.text)) {
        MoveCaret(edit, target < 0 ? 0 : CharacterCount(edit.text), extend);
        return;
    }
    const int32_t start = LineStart(edit.text, line);
    const size_t from = ByteOfCharacter(edit.text, start);
    // Positions count characters but substr takes bytes, hence the conversions. The place across
    // is measured in pixels from the caret at each step, so after a short line the next step
    // starts from that line's end.
    const int32_t across = TextWidth(edit.text.substr(from, ByteOfCharacter(edit.text, edit.caret) - from), fontFlags);
    const int32_t targetStart = LineStart(edit.text, target);
    const size_t targetFrom = ByteOfCharacter(edit.text, targetStart);
    const std::string targetLine =
        edit.text.substr(targetFrom, ByteOfCharacter(edit.text, LineEnd(edit.text, target)) - targetFrom);
    MoveCaret(edit, targetStart + NearestBoundary(targetLine, fontFlags, across), extend);
}

void Paste(EditingText& edit, bool multiLine)
{
    std::string text = win::GetClipboardText();
    // Without a line break find gives npos and the whole text stays. The '\r' of a Windows line
    // ending goes too: "ab\r\ncd" pastes as "ab".
    if (!multiLine) text = text.substr(0, text.find('\n'));
    if (!multiLine && !text.empty() && text.back() == '\r') text.pop_back();
    ReplaceSelection(edit, text);
}

}  // namespace

EditKey EditKeyOf(win::WPARAM key, bool control, bool multiLine)
{
    // Letter keys have the codes of capital letters, while the handlers are given the small one:
    // 'C' becomes 'c'.
    if (control && (key == 'A' || key == 'C' || key == 'X' || key == 'V'))
        return Coded(DG::Key::NoSpecial, static_cast<char32_t>(key - 'A' + 'a'));
    switch (key) {
    case win::VK_LEFT: return Coded(DG::Key::Left);
    case win::VK_RIGHT: return Coded(DG::Key::Right);
    case win::VK_BACK: return Coded(DG::Key::Back);
    case win::VK_DELETE: return Coded(DG::Key::Delete);
    case win::VK_UP: return multiLine ? Coded(DG::Key::Up) : EditKey{};
    case win::VK_DOWN: return multiLine ? Coded(DG::Key::Down) : EditKey{};
    // Home and End edit but carry no code, so the handlers are offered a null one.
    case win::VK_HOME:
    case win::VK_END: return EditKey{true, false, {}};
    case win::VK_RETURN: return multiLine ? EditKey{true, false, {}} : EditKey{};
    default: return {};
    }
}

std::string TypedText(uint32_t character)
{
    if (character < 0x80) return std::string(1, static_cast<char>(character));
    // Values past the last code point and the surrogates have no UTF-8 form.
    if (character > 0x10FFFF || (character >= 0xD800 && character < 0xE000)) return {};  // no character
    std::string typed;
    const int continuations = character < 0x800 ? 1 : character < 0x10000 ? 2 : 3;
    // The first byte holds one leading 1 bit for each byte of the sequence, then the highest bits
    // of the character; each later byte holds six more. 0xE9 has one continuation: 0xC0 | 3 =
    // 0xC3, then 0x80 | 0x29 = 0xA9.
    typed.push_back(static_cast<char>(((0xFF00u >> (continuations + 1)) & 0xFFu) | (character >> (6 * continuations))));
    for (int shift = 6 * (continuations - 1); shift >= 0; shift -= 6)
        typed.push_back(static_cast<char>(0x80 | ((character >> shift) & 0x3F)));
    return typed;
}

// Handlers may change or remove items, so a caller must look its item up again afterwards, as
// KeyIntoFocusedEdit does.
bool OfferToKeyboardHandlers(const EditKey& key)
{
    const bool taken = PressKey(key.withCode ? &key.code : nullptr, HeldKeyModifiers());
    ++State().changes;  // a handler may change items without a call that logs it
    return taken;
}

// Changes just `edit` and the clipboard; bringing the text to the item is the caller's part. Up,
// Down and Return are not checked against `multiLine` here, so the key must have passed EditKeyOf
// first.
void ApplyEditKey(EditingText& edit, win::WPARAM key, bool shift, bool control, bool multiLine, int32_t fontFlags)
{
    const int32_t line = LineOf(edit.text, edit.caret);
    switch (key) {
    case win::VK_LEFT: StepCaret(edit, -1, shift); return;
    case win::VK_RIGHT: StepCaret(edit, 1, shift); return;
    case win::VK_HOME: MoveCaret(edit, LineStart(edit.text, line), shift); return;
    case win::VK_END: MoveCaret(edit, LineEnd(edit.text, line), shift); return;
    case win::VK_UP: StepLine(edit, -1, shift, fontFlags); return;
    case win::VK_DOWN: StepLine(edit, 1, shift, fontFlags); return;
    case win::VK_BACK: DeleteAtCaret(edit, false); return;
    case win::VK_DELETE: DeleteAtCaret(edit, true); return;
    case win::VK_RETURN: ReplaceSelection(edit, "\n"); return;
    default: break;
    }
    // Letters act only with Ctrl; plain ones arrive as typed characters instead.
    if (!control) return;
    if (key == 'A') {
        edit.anchor = 0;
        edit.caret = CharacterCount(edit.text);
    }
    // Cutting copies before it removes, while the selection still exists. Without a selection the
    // clipboard keeps what it had.
    if ((key == 'C' || key == 'X') && edit.HasSelection()) win::SetClipboardText(SelectedText(edit));
    if (key == 'X' && edit.HasSelection()) ReplaceSelection(edit, {});
    if (key == 'V') Paste(edit, multiLine);
}

// Measures the text up to each boundary and takes the closest to `x`. Boundary 0 wins for a
// negative `x`, and a tie goes to the earlier one: with boundaries at 0, 8 and 16, x 12 gives
// boundary 1.
int32_t NearestBoundary(const std::string& line, int32_t fontFlags, int32_t x)
{
    const int32_t count = CharacterCount(line);
    int32_t nearest = 0, distance = std::abs(x);
    for (int32_t boundary = 1; boundary <= count; ++boundary) {
        const int32_t away = std::abs(TextWidth(Prefix(line, boundary), fontFlags) - x);
        if (away < distance) {
            nearest = boundary;
            distance = away;
        }
    }
    return nearest;
}

void PaintEditingLine(Canvas& canvas, const EditingText& edit, int32_t first, const std::string& line,
                      int32_t fontFlags, int32_t x, int32_t y, const Box& clip, uint32_t colour)
{
    const int32_t count = CharacterCount(line), height = DG::Utils::LineHeight(fontFlags);
    // The x of a character counted in the whole text, held within this line: with `first` 10,
    // character 12 stands after the line's first two.
    const auto across = [&](int32_t character) {
        return x + TextWidth(Prefix(line, std::clamp(character - first, 0, count)), fontFlags);
    };
    // The part of the selection on this line: 3 to 12 on a line holding 10 to 15 leaves 10 to 12.
    // Where nothing is left, the line is drawn plain.
    const int32_t start = std::max(edit.Start(), first), end = std::min(edit.End(), first + count);
    if (!edit.HasSelection() || start >= end) {
        canvas.Text(line, fontFlags, x, y, clip, colour);
        // The caret may also stand after the line's last character, so the end is included.
        if (!edit.HasSelection() && edit.caret >= first && edit.caret <= first + count) {
            const int32_t caret = across(edit.caret);
            canvas.Fill({std::max(caret, clip.left), std::max(y, clip.top), std::min(caret + 1, clip.right),
                         std::min(y + height, clip.bottom)},
                        kText);
        }
        return;
    }
    const int32_t left = across(start), right = across(end);
    const Box selected{std::max(left, clip.left), std::max(y, clip.top), std::min(right, clip.right),
                       std::min(y + height, clip.bottom)};
    canvas.Fill(selected, kSelection);
    // The whole line is drawn three times from the same x, each time clipped to another part, so
    // the characters do not shift where the colour changes.
    canvas.Text(line, fontFlags, x, y, {clip.left, clip.top, std::min(left, clip.right), clip.bottom}, colour);
    canvas.Text(line, fontFlags, x, y, selected, kWhite);
    canvas.Text(line, fontFlags, x, y, {std::max(right, clip.left), clip.top, clip.right, clip.bottom}, colour);
}

int32_t ScrollToShow(int32_t scroll, int32_t caretX, int32_t width, int32_t room)
{
    if (width <= room) return 0;
    // After the text became shorter the old offset may be too large; this leaves no empty room
    // past its end. With width 300 and room 100, a caret at 150 moves the offset from 0 to 50;
    // going back to 120 keeps 50, and 30 makes it 30.
    scroll = std::clamp(scroll, 0, width - room);
    if (caretX < scroll) return caretX;
    if (caretX > scroll + room) return caretX - room;
    return scroll;
}

}  // namespace dg::detail
