// Text pieces of written GDL scripts: the line end, numbers in the scripts' formats, and
// names from model files made safe for comments and strings, so that no name can end a
// comment or a string early and add statements of its own.
#pragma once

#include <cstdint>
#include <string>

namespace GdlScript {

// The host's end-of-line string.
const char* Eol();
// Appends the text and the line end.
void Line(std::string& text, const std::string& line);

std::string D(double value);  // 15 significant digits
std::string F(float value);   // 6 significant digits
std::string I(int64_t value);
std::string U(uint64_t value);

// For a comment: line breaks and other control characters become blanks.
std::string CommentText(const std::string& text);
// For the inside of a double-quoted string: as CommentText, and double quotes become
// single quotes (GDL strings have no escapes).
std::string StringText(const std::string& text);

}  // namespace GdlScript
