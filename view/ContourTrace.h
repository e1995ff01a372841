// Reading the contour lines out of an edge-id picture: ids compacted to segment indices,
// each segment's visible pieces found as boxes of its pixels, their ends moved to where
// they meet the neighbouring edge, and the result turned into plan coordinates.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/Vector.h"
#include "libpart/te3d/FloorContour.h"

namespace tegl {

// Rewrites the picture in place: 0 becomes kContourBackground, faces stay, edge id j
// (1 <= j <= edgeCount) becomes its compact index, given in order of first appearance.
// Values above edgeCount were drawn by nothing that numbered its edges: they count as
// background. Sizes points and pens for the indices; returns their number.
uint32_t CompactEdgeIds(std::vector<uint32_t>& pixels, uint32_t edgeCount, FloorContour& contour);

// Replaces the contour's segments (their ends from the edge pass, in picture pixels) by
// the visible pieces of the compacted picture of width x height pixels, rows top first.
void TraceContourPieces(const std::vector<uint32_t>& pixels, uint32_t width, uint32_t height, FloorContour& contour);

// The view from which the picture was drawn, for the conversion to plan coordinates.
struct ContourProjection {
    tvect::V3<float> target;
    tvect::V3<float> eye;
    float fieldOfView = 0.0f;
    uint32_t width = 0, height = 0;
};

// Picture pixels to model x and y.
void ContourToPlan(const ContourProjection& projection, FloorContour& contour);

}  // namespace tegl
