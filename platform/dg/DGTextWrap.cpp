// Word wrap of item texts in the UI font.
#include "platform/dg/DGTextWrap.h"

#include <algorithm>

#include "platform/dg/DGTextSize.h"
#include "platform/gs/UniString.h"

namespace dg {

namespace {

// Breaks a text into lines that fit a pixel width, measured in the UI font at scale 1. WrapText
// cuts the text at newlines, then fills each line word by word, asking TextWidth whether the line
// still fits with the next word added.
int32_t TextWidth(const std::string& text, int32_t fontFlags)
{
    return DG::Utils::GetTextDimensions(GS::UniString::FromUtf8(text), fontFlags, 32767, 32767, 1.0, false).width;
}

}  // namespace

std::vector<std::string> WrapText(const std::string& text, int32_t fontFlags, int32_t width)
{
    std::vector<std::string> lines;
    size_t start = 0;
    // With <= an empty text still gives one empty line, and "a\n" gives "a" and an empty line.
    while (start <= text.size()) {
        const size_t end = std::min(text.find('\n', start), text.size());
        std::string line;
        size_t word = start;
        while (word < end) {
            const size_t next = std::min(text.find(' ', word), end);
            const std::string candidate =
                line.empty() ? text.substr(word, next - word) : line + " " + text.substr(word, next - word);
            // An empty line takes its word unmeasured, so a word wider than the width is still
            // placed.
            if (!line.empty() && TextWidth(candidate, fontFlags) > width) {
                lines.push_back(line);
                line = text.substr(word, next - word);
            } else {
                line = candidate;
            }
            word = next + 1;
        }
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

}  // namespace dg
