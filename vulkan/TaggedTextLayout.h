// Measuring and drawing a tagged text: lines, columns, faces and colours of its runs, with
// parameter runs filled from the caller's strings and lines hidden by a mask.
#pragma once

#include <string>
#include <vector>

#include "foundation/Vector.h"
#include "vulkan/TaggedText.h"

namespace tegl {

// The text state and run drawing a tagged text goes through: the painter's.
class TextRunPainter {
public:
    virtual ~TextRunPainter() = default;
    // Draws the run with its pen on the baseline at `position`; the pen after it, which
    // becomes the text cursor.
    virtual tvect::V2f DrawGlyphRun(const std::string& text, tvect::V2f position, int32_t face) = 0;
    virtual float TextWidth(const std::string& text, int32_t face) = 0;
    virtual tvect::V2f TextCursor() const = 0;
    virtual void SetTextCursor(tvect::V2f cursor) = 0;
    virtual tvect::V4<float> TextColor() const = 0;
    virtual void SetTextColor(tvect::V4<float> color) = 0;
};

// Bit i set: line i is shown; lines at or beyond the mask's size, and all lines of an
// empty mask, are shown.
using LineMask = std::vector<bool>;

// What a parameter run shows when the caller's list has no string left for it.
inline constexpr const char* kMissingParameterText = "<< ERR:UNKNOWN >>";

// Measures (measureOnly) or draws the layout with its top-left corner at `origin`;
// `extent` gets the right-most pen position and the lowest shown baseline, (-1000,
// origin y) when nothing moved them. The text colour is restored afterwards. A run whose
// column is not in the column table starts at the last column (at 0 without columns).
tvect::V2f* DrawTaggedText(tvect::V2f& extent, const TaggedText& layout, tvect::V2f origin,
                           const std::vector<std::string>& parameters, const LineMask& lineMask, bool measureOnly,
                           TextRunPainter& painter);

}  // namespace tegl
