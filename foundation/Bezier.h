// Flattening of cubic Bezier curves into 2D points.
#pragma once

#include <vector>

#include "foundation/Vector.h"

namespace tgeom {

// Appends the points of the curve after p0 (the caller appends p0), ending with p3. With d
// the chord p3 - p0 and l = |(p2 - p3) x d| + |(p1 - p3) x d|, a piece is flat when
// |d|^2 * tolerance > l^2; others are halved, down to depth 10 (at most 1024 pieces), where
// a piece counts as flat unless its end repeats the last point. Callers pass depth 0.
void FlattenCubicBezier(const tvect::V2<float>& p0, const tvect::V2<float>& p1, const tvect::V2<float>& p2,
                        const tvect::V2<float>& p3, float tolerance, std::vector<tvect::V2<float>>& points, int depth);

}  // namespace tgeom
