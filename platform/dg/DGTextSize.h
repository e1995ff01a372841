// Text sizes in the host's UI font. Liberation Sans stands in for it (the font the views
// draw with too), measured with stb_truetype, so that a layout that depends on the width of
// a text comes out the same on every machine.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/gs/UniString.h"

// Item font flags (DGSetItemFont): a size field (bits 2 and 3) and a face field (bits 4 and
// 5), the values the add-on's text styles pass.
constexpr int32_t DG_IS_LARGE = 0;
constexpr int32_t DG_IS_SMALL = 4;
constexpr int32_t DG_IS_EXTRASMALL = 8;
constexpr int32_t DG_IS_SIZEMASK = 12;
constexpr int32_t DG_IS_PLAIN = 0;
constexpr int32_t DG_IS_BOLD = 16;
constexpr int32_t DG_IS_ITALIC = 32;
constexpr int32_t DG_IS_UNDERLINE = 48;
constexpr int32_t DG_IS_FACEMASK = 48;

namespace DG::Utils {

struct TextDimensions {
    int16_t width = 0, height = 0;
};

// The pixel height of a line in the font, at scale 1.
int16_t LineHeight(int32_t fontFlags);

// The size of the text's block at the scale: the widest line by the number of lines
// ("\n" or "\r\n" end a line), each side at most its maximum. With `wrap`, a line wider
// than `maxWidth` breaks after its last word that fits (a word wider than that stands
// alone).
TextDimensions GetTextDimensions(const GS::UniString& text, int32_t fontFlags, int16_t maxWidth, int16_t maxHeight,
                                 double scale, bool wrap);

// One line of text drawn as coverage (0 to 255 per pixel, rows top first): as wide as the
// line measures and one line high, the glyphs standing on the font's baseline.
struct TextCoverage {
    int32_t width = 0, height = 0;
    std::vector<uint8_t> alpha;
};
TextCoverage RasterizeLine(const GS::UniString& text, int32_t fontFlags, double scale);

}  // namespace DG::Utils
