// GDL text pieces.
#include "libpart/GdlText.h"

#include "foundation/NumberText.h"
#include "platform/gs/EndOfLine.h"

namespace GdlScript {

// Supplies the line end, number and name pieces from which GDL script text is put together; a null
// host line end counts as empty.
const char* Eol() { return GS::EOL ? GS::EOL : ""; }

void Line(std::string& text, const std::string& line)
{
    text += line;
    text += Eol();
}

std::string D(double value) { return tutil::DoubleToText(value); }
std::string F(float value) { return tutil::FloatToText(value); }
std::string I(int64_t value) { return std::to_string(value); }
std::string U(uint64_t value) { return std::to_string(value); }

std::string CommentText(const std::string& text)
{
    std::string out = text;
    // The unsigned cast keeps UTF-8 bytes from 0x80 up, which a signed char would make negative
    // and thus blank.
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
    return out;
}

// A name such as 6" pipe becomes 6' pipe.
std::string StringText(const std::string& text)
{
    std::string out = CommentText(text);
    for (char& c : out)
        if (c == '"') c = '\'';
    return out;
}

}  // namespace GdlScript
