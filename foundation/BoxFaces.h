// The corners, faces and face centres of an axis-aligned box. Corner i takes the minimum
// or the maximum of each coordinate in a fixed order; the faces, in the order bottom,
// front, right, top, back, left, name their four corners and their outward direction.
// "Right" is the face at the minimum x and "left" the one at the maximum x.
#pragma once

#include <array>
#include <cstdint>

#include "foundation/Vector.h"

namespace tgeom {

// (x0, y0, z0), (x0, y1, z0), (x0, y0, z1), (x0, y1, z1), (x1, y1, z1), (x1, y0, z1),
// (x1, y1, z0), (x1, y0, z0); index 0 of a coordinate is the minimum, 1 the maximum.
template <typename T>
std::array<tvect::V3<T>, 8> BoxCorners(const tvect::V3<T>& min, const tvect::V3<T>& max)
{
    return {{{min.x, min.y, min.z},
             {min.x, max.y, min.z},
             {min.x, min.y, max.z},
             {min.x, max.y, max.z},
             {max.x, max.y, max.z},
             {max.x, min.y, max.z},
             {max.x, max.y, min.z},
             {max.x, min.y, min.z}}};
}

enum BoxFace : uint32_t { kFaceBottom, kFaceFront, kFaceRight, kFaceTop, kFaceBack, kFaceLeft, kBoxFaceCount };

// The corner indices of each face, in face order.
const std::array<std::array<uint32_t, 4>, kBoxFaceCount>& BoxFaceCorners();
// The outward direction of a face; (0, 0, 0) for a number that names no face.
tvect::V3<float> BoxFaceDirection(uint32_t face);
// The six face centres in face order: the face's own coordinate and the middle of the two others.
template <typename T>
std::array<tvect::V3<T>, kBoxFaceCount> BoxFaceCentres(const tvect::V3<T>& min, const tvect::V3<T>& max)
{
    const tvect::V3<T> c{(min.x + max.x) / 2, (min.y + max.y) / 2, (min.z + max.z) / 2};
    return {{{c.x, c.y, min.z},
             {c.x, min.y, c.z},
             {min.x, c.y, c.z},
             {c.x, c.y, max.z},
             {c.x, max.y, c.z},
             {max.x, c.y, c.z}}};
}

}  // namespace tgeom
