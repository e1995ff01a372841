// The text of an edit as a person edits it: UTF-8 text with a caret and the other end of its
// selection (the anchor), both counted in characters as the dialog manager counts an edit's
// selection, and what the editing keys do to them. No position ever falls inside a character.
#pragma once

#include <cstdint>
#include <string>

namespace dg::detail {

struct EditingText {
    std::string text;
    int32_t anchor = 0, caret = 0;

    int32_t Start() const { return anchor < caret ? anchor : caret; }
    int32_t End() const { return anchor < caret ? caret : anchor; }
    bool HasSelection() const { return anchor != caret; }
};

int32_t CharacterCount(const std::string& text);
// The byte where the character (from 0; the count: the end) begins.
size_t ByteOfCharacter(const std::string& text, int32_t character);
// The first `count` characters.
std::string Prefix(const std::string& text, int32_t count);

std::string SelectedText(const EditingText& edit);
// The caret goes to the character boundary (kept in the text); without `extend` the selection
// collapses onto it.
void MoveCaret(EditingText& edit, int32_t to, bool extend);
// The caret one character back or on; without `extend` a selection collapses onto its start
// or end instead.
void StepCaret(EditingText& edit, int32_t step, bool extend);
// The selection (or nothing, at the caret) becomes `inserted`; the caret follows it.
void ReplaceSelection(EditingText& edit, const std::string& inserted);
// The selection goes, or else the character before (`forward`: after) the caret.
void DeleteAtCaret(EditingText& edit, bool forward);
// The run of word characters, of blanks or of other signs around the character at `at`
// (the one before it at the end of its line) becomes the selection.
void SelectWord(EditingText& edit, int32_t at);

// The line (from 0) that holds the character boundary, and the boundaries where lines begin
// and end ('\n' parts them).
int32_t LineOf(const std::string& text, int32_t at);
int32_t LineStart(const std::string& text, int32_t line);
int32_t LineEnd(const std::string& text, int32_t line);
int32_t LineCount(const std::string& text);

}  // namespace dg::detail
