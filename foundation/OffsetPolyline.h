// Offsetting a 2D polyline or polygon sideways along its segment normals (dy, -dx).
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/Vector.h"

namespace tgeom {

// One output point per input point (a mitre), or two where a corner on the offset's outer
// side would reach further than miterLimit times the distance (a bevel). bevelFlags, when
// given, is refilled with one byte per output point: 1 on the first point of a bevel pair.
std::vector<tvect::V2<float>> OffsetPolyline(const std::vector<tvect::V2<float>>& points, bool closed, float distance,
                                             float miterLimit, std::vector<std::uint8_t>* bevelFlags);

}  // namespace tgeom
