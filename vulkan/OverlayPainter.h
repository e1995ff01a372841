// Shared steps of the overlay painter's operations: the drawing state's transforms and the
// vertices and triangles they write into the overlay blocks.
#pragma once

#include <cstdint>
#include <span>

#include "foundation/Transform.h"
#include "foundation/Vector.h"
#include "vulkan/OverlayBlock.h"

namespace tegl {

class TVulkan;

// A transform is unset while its first matrix element is +infinity.
bool IsTransformSet(const tvect::Transformf& transform);
void SetTransformUnset(tvect::Transformf& transform);
// The transform applied to (x, y, 0), keeping x and y.
tvect::V2f ApplyTo2D(const tvect::Transformf& transform, tvect::V2f point);
// transform2D, when set.
tvect::V2f Transformed2D(const TVulkan& vulkan, tvect::V2f point);

// The white texel's texture coordinates of the current atlas, packed (0 without an atlas).
uint32_t WhiteTexel(const TVulkan& vulkan);

void AppendVertex(OverlayBlock& block, const Overlay2DVertex& vertex);
void AppendVertex(OverlayBlock& block, const Overlay3DVertex& vertex);
void AppendIndex(OverlayBlock& block, uint32_t index);
// The triangles of a polygon whose n vertices start at base: ear clipping of the points
// (fanCenter -1, through the working list) or a fan from fanCenter.
void AppendPolygonTriangles(TVulkan& vulkan, OverlayBlock& block, uint32_t base, std::span<const tvect::V2f> points,
                            int32_t fanCenter);
void AppendPolygonTriangles(TVulkan& vulkan, OverlayBlock& block, uint32_t base, std::span<const tvect::V3f> points,
                            int32_t fanCenter);

// Whether a polygon of the points is filled: three points or more, and fanCenter -1 or
// one of them.
bool FillsPolygon(size_t pointCount, int32_t fanCenter);
// The fill of FillPolygon2D; base gets the index of its first vertex. False, with nothing
// written, when there is no fill.
bool WritePolygonFill(TVulkan& vulkan, std::span<const tvect::V2f> points, int32_t fanCenter, bool pretransformed,
                      uint32_t& base);

}  // namespace tegl
