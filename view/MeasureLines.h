// The box a block of text lines takes in the painter's current face, as the tool tip and
// the one-line edit box lay their text out.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/Vector.h"

namespace tegl {

class TVulkan;

// Left, top, right, bottom in overlay units.
using OverlayRect = std::array<float, 4>;

// The size of a face: 0-2 the normal, 3-5 the small and 6-8 the big text size.
float FaceTextSize(const TVulkan& device, int32_t face);

// The first line's baseline at the anchor, each next one a line step lower (0: the current
// face's size); the widest line, its advances snapped as drawn, and the margin round them.
OverlayRect MeasureLines(TVulkan& device, const std::vector<std::string>& lines, tvect::V2f anchor, tvect::V2f margin,
                         float lineStep);

}  // namespace tegl
