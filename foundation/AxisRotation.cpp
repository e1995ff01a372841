// Axis rotations, instantiated for float and double.
#include "foundation/AxisRotation.h"

#include <cmath>

namespace tvect {

// Builds rotations from one sine and cosine, as a matrix or applied directly to a vector. The two
// axis functions use the same signs, so they turn the same way; RotationBetween() works about an
// arbitrary axis instead.
template <typename T>
M33<T> AxisRotation(std::uint8_t axis, T angle)
{
    if (angle == 0 || axis > 2) return {};
    const T c = std::cos(angle);
    const T s = std::sin(angle);
    switch (axis) {
    case 0: return {{1, 0, 0, 0, c, -s, 0, s, c}};
    case 1: return {{c, 0, s, 0, 1, 0, -s, 0, c}};
    default: return {{c, -s, 0, s, c, 0, 0, 0, 1}};
    }
}

// With axis 2 and a quarter turn, (1, 0, 0) becomes (0, 1, 0).
template <typename T>
V3<T> RotateAboutAxis(const V3<T>& v, int axis, T angle)
{
    const T c = std::cos(angle);
    const T s = std::sin(angle);
    switch (axis) {
    case 0: return {v.x, c * v.y - s * v.z, s * v.y + c * v.z};
    case 1: return {c * v.x + s * v.z, v.y, -s * v.x + c * v.z};
    case 2: return {c * v.x - s * v.y, s * v.x + c * v.y, v.z};
    default: return {};
    }
}

// Uses the axis-angle formula about the unit normal n. For u = X, w = Y and offset 0, n is Z, c =
// 0 and s = 1, so the result carries X onto Y.
M33<double> RotationBetween(const V3<double>& u, const V3<double>& w, double offset)
{
    const V3<double> n = u.Cross(w).Normalized();
    const double theta = u.AngleTo(w) - offset;
    const double c = std::cos(theta);
    const double s = std::sin(theta);
    const double k = 1 - c;
    return {{n.x * n.x * k + c, n.x * n.y * k - n.z * s, n.x * n.z * k + n.y * s, n.x * n.y * k + n.z * s,
             n.y * n.y * k + c, n.y * n.z * k - n.x * s, n.x * n.z * k - n.y * s, n.y * n.z * k + n.x * s,
             n.z * n.z * k + c}};
}

// The template bodies are visible only here, so another element type needs its own line to link.
template M33<float> AxisRotation<float>(std::uint8_t, float);
template M33<double> AxisRotation<double>(std::uint8_t, double);
template V3<float> RotateAboutAxis<float>(const V3<float>&, int, float);
template V3<double> RotateAboutAxis<double>(const V3<double>&, int, double);

}  // namespace tvect
