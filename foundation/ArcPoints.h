// Arc, circle and ellipse outlines as 2D point lists.
//
// Angles are radians measured from (0, -1) turning towards (1, 0): with y down, angle 0
// points up and angles grow clockwise on screen.
#pragma once

#include <vector>

#include "foundation/Vector.h"

namespace tgeom {

// Appends count + 1 points from start to end (the sweep taken positive, adding a full turn
// when end < start); the first is left out unless includeFirst.
void AppendArcPoints(const tvect::V2<float>& centre, float radius, int count, std::vector<tvect::V2<float>>& points,
                     float startAngle, float endAngle, bool includeFirst);

// count points evenly round the circle, the first at startAngle.
std::vector<tvect::V2<float>> BuildCircle(const tvect::V2<float>& centre, float radius, int count, float startAngle);

// Points from startAngle towards endAngle (which is not emitted), as many as the whole
// ellipse needs to keep within the chord tolerance.
std::vector<tvect::V2<float>> BuildEllipseArc(const tvect::V2<float>& centre, float radiusX, float radiusY,
                                              float chordTolerance, float startAngle, float endAngle);

}  // namespace tgeom
