// Ear-clipping triangulation of simple polygons given as point lists.
//
// For n >= 3 points the index list receives exactly 3(n - 2) indices, three per triangle,
// each triangle (previous, ear, next) in the polygon's own turning direction. Degenerate or
// self-intersecting input still yields n - 2 triangles, which may then overlap or have no
// area. Fewer than 3 points: false, nothing appended.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "foundation/Vector.h"

namespace tgeom {

bool TriangulatePolygon2f(std::span<const tvect::V2<float>> points, std::vector<std::uint32_t>& indices);

// Uses x and y only.
bool TriangulatePolygon3f(std::span<const tvect::V3<float>> points, std::vector<std::uint32_t>& indices);

bool TriangulatePolygon2d(std::span<const tvect::V2<double>> points, std::vector<std::uint32_t>& indices);

}  // namespace tgeom
