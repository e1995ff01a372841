// tegl::TaggedText: the parsed form of a tagged overlay text: runs of one face and colour,
// each starting in a column (tab stop), in reading order. The tags {n} {nb} {ni} {s} {sb}
// {si} {b} {bb} {bi} select faces 0 to 8: normal, small and big size, each regular, bold
// and italic.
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

    std::vector<float> columns;  // x offsets from the origin; entry 0 is the first column
    float lineHeight = 0;        // between baselines, logical units
    std::vector<Run> runs;
};

}  // namespace tegl
