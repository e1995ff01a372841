// The steps of the overlay painter's polyline outlines: the winding of a polygon, which
// turns offsets outward whatever the order of its points, and the stitching of two offset
// rows of a path into triangles.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "foundation/Vector.h"

namespace tegl {

// +1 when the turning angles at the vertices add up to more than those of a polygon
// turning the other way, so that a positive offset (along the normals (dy, -dx)) points
// outside; -1 otherwise.
float WindingSign(std::span<const tvect::V2f> points);

// One row of an outline in the block: its first vertex and one bevel mark per point (1 on
// the first point of a bevel pair).
struct OutlineRow {
    uint32_t base = 0;
    std::vector<uint8_t> marks;
};

// The triangles between the previous row and the current one, each handed as its three
// vertex indices: a quad where both rows go on, a fan triangle where one row has the extra
// point of a bevel; closed rows are joined back to their first points. Never reads past
// either row.
void StitchRows(const OutlineRow& previous, const OutlineRow& current, bool closed,
                const std::function<void(uint32_t, uint32_t, uint32_t)>& triangle);

}  // namespace tegl
