// Euler angles <-> rotation matrices for the six rotation-order codes.
//
// Codes 0..5 are "xyz", "yxz", "yzx", "xzy", "zxy", "zyx": rotations about the fixed parent
// axes, the first letter applied first (code 0 builds Rz Ry Rx).
#pragma once

#include <cstdint>

#include "foundation/Matrix33.h"
#include "foundation/Vector.h"

namespace tvect {

// Angles about X, Y and Z in radians. An order code outside 0..5 gives Rx alone.
template <typename T>
M33<T> EulerToMatrix(const V3<T>& angles, std::int16_t order);

// The angles of a rotation matrix for an order code. At gimbal lock (middle angle +-pi/2,
// or within about 0.08 degrees of it, where float noise would otherwise decide the outer
// angles) the middle angle is exactly +-pi/2, the first-applied angle is 0 and the
// last-applied one takes the whole remaining rotation. An order code outside 0..5 gives
// (0, 0, 0).
template <typename T>
V3<T> MatrixToEuler(const M33<T>& matrix, std::int16_t order);

}  // namespace tvect
