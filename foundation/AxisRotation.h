// Rotations about the coordinate axes and between two directions.
#pragma once

#include <cstdint>

#include "foundation/Matrix33.h"
#include "foundation/Vector.h"

namespace tvect {

// Rotation about axis 0 (X), 1 (Y) or 2 (Z), right-handed, angle in radians. An angle of
// exactly 0 or any other axis number gives the identity.
template <typename T>
M33<T> AxisRotation(std::uint8_t axis, T angle);

// v rotated like AxisRotation(axis, angle) would; any other axis number gives (0, 0, 0).
template <typename T>
V3<T> RotateAboutAxis(const V3<T>& v, int axis, T angle);

// Rotation about the normal of u and w by their angle less offset; parallel directions give
// cos(angle) times the identity.
M33<double> RotationBetween(const V3<double>& u, const V3<double>& w, double offset);

}  // namespace tvect
