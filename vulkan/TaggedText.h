// tegl::TaggedText: the parsed form of a tagged overlay text: runs of one face and colour,
// each starting in a column (tab stop), in reading order. The tags {n} {nb} {ni} {s} {sb}
// {si} {b} {bb} {bi} select faces 0 to 8: normal, small and big size, each regular, bold
// and italic; {white} {black} {red} {green} {blue} and {R,G,B} (0 to 255 each) the colour.
// In a template a line feed ends the line, a form feed moves to the next column, "@"
// stands for the next value string of the draw call and tabs are left out.
//
// The template language has no escape: a text from outside (a file name, a device or
// object name) is never put into a template. It is passed as a value string, which is
// drawn as it is and never parsed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tegl {

struct TaggedText {
    struct Run {
        int32_t column = 0;                      // index into columns
        int32_t face = 0;                        // atlas face 0 to 8
        bool isParameter = false;                // the text is the next string of the caller's parameters
        std::string text;                        // UTF-8
        float red = -1.0f, green = 0, blue = 0;  // red -1: keep the current text colour
        bool endOfLine = false;                  // a new line starts after the run
    };

    TaggedText() = default;
    // Parses the template. The columns get a 0 in front unless they start with one (the
    // callers give those of column 1 on). Text after the template's last line feed, form
    // feed, "@" or tag is not shown. Cannot fail: an unknown tag changes nothing.
    TaggedText(std::vector<float> columns, float lineHeight, std::string source);

    // Appends the run, moving its text into the list.
    void PushRun(Run run);

    std::vector<float> columns;  // x offsets from the origin; entry 0 is the first column
    float lineHeight = 0;        // between baselines, logical units
    std::vector<Run> runs;
};

}  // namespace tegl
