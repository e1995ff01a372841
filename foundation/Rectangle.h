// Rectangle outlines, plain or with rounded corners, in a y-down frame.
#pragma once

#include <vector>

#include "foundation/Vector.h"

namespace tgeom {

// (x, y), (x + w, y), (x + w, y + h), (x, y + h).
std::vector<tvect::V2<float>> BuildRectangle(const tvect::V2<float>& origin, const tvect::V2<float>& size);

// Clockwise on screen from the top-left corner. A rounded corner is a quarter circle of the
// radius cut into as many pieces as the chord tolerance needs (at least one), a square
// corner its single point.
std::vector<tvect::V2<float>> BuildRoundedRectangle(const tvect::V2<float>& origin, const tvect::V2<float>& size,
                                                    float radius, float chordTolerance, bool roundTopLeft,
                                                    bool roundTopRight, bool roundBottomRight, bool roundBottomLeft);

}  // namespace tgeom
