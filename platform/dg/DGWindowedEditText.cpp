// Editing a UTF-8 text by characters: the caret's moves, replacing and deleting the selection,
// word selection and the lines of a text of several.
#include "platform/dg/DGWindowedEditText.h"

#include <algorithm>
#include <cctype>

namespace dg::detail {

namespace {

// Converts between character positions, in which the caret and anchor are held, and the byte
// offsets std::string needs. It does so by skipping UTF-8 continuation bytes, those of the form
// 10xxxxxx. Edits go through the selection: a deletion without one first extends the caret by a
// character, then replaces that range with nothing. Nothing is cached, so each lookup scans the
// text from its start.
bool Continues(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

// Letters and digits of any script (every character beyond ASCII counts as one) and '_';
// blanks; other signs.
int32_t ClassOf(const std::string& text, int32_t character)
{
    // Unsigned, because a plain char may be negative from 0x80 up, which would fail the test below
    // and is not valid input for isalnum.
    const auto byte = static_cast<unsigned char>(text[ByteOfCharacter(text, character)]);
    if (byte >= 0x80 || std::isalnum(byte) || byte == '_') return 0;
    return byte == ' ' || byte == '\t' ? 1 : byte == '\n' ? 3 : 2;
}

}  // namespace

int32_t CharacterCount(const std::string& text)
{
    return static_cast<int32_t>(std::count_if(text.begin(), text.end(), [](char c) { return !Continues(c); }));
}

size_t ByteOfCharacter(const std::string& text, int32_t character)
{
    size_t byte = 0;
    for (int32_t passed = 0; byte < text.size(); ++byte) {
        if (Continues(text[byte])) continue;
        // In "aéb" character 2 is found at byte 3, as é takes bytes 1 and 2. A position at or past
        // the count, or a negative one, matches nothing and gives the text's size.
        if (passed++ == character) return byte;
    }
    return text.size();
}

std::string Prefix(const std::string& text, int32_t count) { return text.substr(0, ByteOfCharacter(text, count)); }

std::string SelectedText(const EditingText& edit)
{
    const size_t start = ByteOfCharacter(edit.text, edit.Start());
    return edit.text.substr(start, ByteOfCharacter(edit.text, edit.End()) - start);
}

void MoveCaret(EditingText& edit, int32_t to, bool extend)
{
    // Clamping here lets callers pass a position one step outside the text.
    edit.caret = std::clamp(to, 0, CharacterCount(edit.text));
    if (!extend) edit.anchor = edit.caret;
}

void StepCaret(EditingText& edit, int32_t step, bool extend)
{
    if (!extend && edit.HasSelection()) {
        MoveCaret(edit, step < 0 ? edit.Start() : edit.End(), false);
        return;
    }
    MoveCaret(edit, edit.caret + step, extend);
}

void ReplaceSelection(EditingText& edit, const std::string& inserted)
{
    const int32_t start = edit.Start();
    const size_t from = ByteOfCharacter(edit.text, start), to = ByteOfCharacter(edit.text, edit.End());
    edit.text.replace(from, to - from, inserted);
    // The caret advances by characters, not by inserted.size(), which would overshoot after
    // multi-byte text.
    edit.anchor = edit.caret = start + CharacterCount(inserted);
}

void DeleteAtCaret(EditingText& edit, bool forward)
{
    // At either edge of the text the clamped move leaves the selection empty, so the replacement
    // below changes nothing.
    if (!edit.HasSelection()) MoveCaret(edit, edit.caret + (forward ? 1 : -1), true);
    ReplaceSelection(edit, {});
}

void SelectWord(EditingText& edit, int32_t at)
{
    const int32_t count = CharacterCount(edit.text);
    at = std::clamp(at, 0, count);
    // At a line's end the word before it is meant: in "ab\ncd" position 2 is the newline, so 1 is
    // used and "ab" selected. Empty text gives -1 and returns.
    if (at == count || (at > 0 && ClassOf(edit.text, at) == 3)) --at;
    if (at < 0) return;
    const int32_t kind = ClassOf(edit.text, at);
    if (kind == 3) {  // an empty line: the caret stays on it
        edit.anchor = edit.caret = at + 1;
        return;
    }
    int32_t start = at, end = at + 1;
    while (start > 0 && ClassOf(edit.text, start - 1) == kind) --start;
    while (end < count && ClassOf(edit.text, end) == kind) ++end;
    edit.anchor = start;
    edit.caret = end;
}

int32_t LineOf(const std::string& text, int32_t at)
{
    // A boundary just before a newline still counts to the line it ends; the one just after it
    // belongs to the next.
    const size_t end = ByteOfCharacter(text, at);
    return static_cast<int32_t>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(end), '\n'));
}

int32_t LineStart(const std::string& text, int32_t line)
{
    int32_t character = 0;
    for (size_t byte = 0; byte < text.size() && line > 0; ++byte) {
        if (Continues(text[byte])) continue;
        ++character;
        if (text[byte] == '\n') --line;
    }
    return character;
}

int32_t LineEnd(const std::string& text, int32_t line)
{
    const int32_t start = LineStart(text, line);
    const size_t from = ByteOfCharacter(text, start);
    // The last line has no newline, so find returns npos and the text's size takes its place.
    const size_t end = std::min(text.find('\n', from), text.size());
    return start + CharacterCount(text.substr(from, end - from));
}

int32_t LineCount(const std::string& text)
{
    return static_cast<int32_t>(std::count(text.begin(), text.end(), '\n')) + 1;
}

}  // namespace dg::detail
