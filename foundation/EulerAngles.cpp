// Euler-angle conversions, instantiated for float and double.
#include "foundation/EulerAngles.h"

#include <cmath>

#include "foundation/AxisRotation.h"

namespace tvect {

template <typename T>
M33<T> EulerToMatrix(const V3<T>& angles, std::int16_t order)
{
    // Axes in the order they are applied to a point, per code.
    static constexpr std::uint8_t kAxes[6][3] = {{0, 1, 2}, {1, 0, 2}, {1, 2, 0}, {0, 2, 1}, {2, 0, 1}, {2, 1, 0}};
    if (order < 0 || order > 5) return AxisRotation<T>(0, angles.x);
    const T a[3] = {angles.x, angles.y, angles.z};
    const std::uint8_t* axes = kAxes[order];
    M33<T> r = AxisRotation<T>(axes[0], a[axes[0]]);
    for (int i = 1; i < 3; ++i)
        if (a[axes[i]] != 0) r.MulAssign(AxisRotation<T>(axes[i], a[axes[i]]));
    return r;
}

template <typename T>
V3<T> MatrixToEuler(const M33<T>& m, std::int16_t order)
{
    constexpr T halfPi = T(1.5707963267948966);
    // A 90-degree middle angle from float data (the model-import library, the GPU side)
    // lands a few float steps inside the bounds; the general branch would then divide that
    // noise by a cosine near 0 and give first and last angles that no longer add up. So
    // the bounds reach this far inward: a middle angle within about 0.08 degrees of 90
    // counts as gimbal lock.
    constexpr T tolerance = T(1e-6);
    auto e = [&m](int r, int c) { return m.At(r, c); };
    // NaN fails both comparisons and so takes the upper-bound branch.
    auto inside = [](T s) { return s > -1 + tolerance && s < 1 - tolerance; };
    V3<T> r;
    switch (order) {
    case 0: {
        const T s = e(2, 0);
        if (inside(s)) {
            r.y = std::asin(-s);
            r.z = std::atan2(e(1, 0), e(0, 0));
            r.x = std::atan2(e(2, 1), e(2, 2));
        } else if (s < 0) {
            r.y = halfPi;
            r.z = -std::atan2(-e(1, 2), e(1, 1));
        } else {
            r.y = -halfPi;
            r.z = std::atan2(-e(1, 2), e(1, 1));
        }
        break;
    }
    case 1: {
        const T s = e(2, 1);
        if (inside(s)) {
            r.x = std::asin(s);
            r.z = std::atan2(-e(0, 1), e(1, 1));
            r.y = std::atan2(-e(2, 0), e(2, 2));
        } else if (s < 0) {
            r.x = -halfPi;
            r.z = -std::atan2(e(0, 2), e(0, 0));
        } else {
            r.x = halfPi;
            r.z = std::atan2(e(0, 2), e(0, 0));
        }
        break;
    }
    case 2: {
        const T s = e(0, 1);
        if (inside(s)) {
            r.z = std::asin(-s);
            r.x = std::atan2(e(2, 1), e(1, 1));
            r.y = std::atan2(e(0, 2), e(0, 0));
        } else if (s < 0) {
            r.z = halfPi;
            r.x = -std::atan2(-e(2, 0), e(2, 2));
        } else {
            r.z = -halfPi;
            r.x = std::atan2(-e(2, 0), e(2, 2));
        }
        break;
    }
    case 3: {
        const T s = e(1, 0);
        if (inside(s)) {
            r.z = std::asin(s);
            r.y = std::atan2(-e(2, 0), e(0, 0));
            r.x = std::atan2(-e(1, 2), e(1, 1));
        } else if (s < 0) {
            r.z = -halfPi;
            r.y = -std::atan2(e(2, 1), e(2, 2));
        } else {
            r.z = halfPi;
            r.y = std::atan2(e(2, 1), e(2, 2));
        }
        break;
    }
    case 4: {
        const T s = e(1, 2);
        if (inside(s)) {
            r.x = std::asin(-s);
            r.y = std::atan2(e(0, 2), e(2, 2));
            r.z = std::atan2(e(1, 0), e(1, 1));
        } else if (s < 0) {
            r.x = halfPi;
            r.y = -std::atan2(-e(0, 1), e(0, 0));
        } else {
            r.x = -halfPi;
            r.y = std::atan2(-e(0, 1), e(0, 0));
        }
        break;
    }
    case 5: {
        const T s = e(0, 2);
        if (inside(s)) {
            r.y = std::asin(s);
            r.x = std::atan2(-e(1, 2), e(2, 2));
            r.z = std::atan2(-e(0, 1), e(0, 0));
        } else if (s < 0) {
            r.y = -halfPi;
            r.x = -std::atan2(e(1, 0), e(1, 1));
        } else {
            r.y = halfPi;
            r.x = std::atan2(e(1, 0), e(1, 1));
        }
        break;
    }
    default: break;
    }
    return r;
}

template M33<float> EulerToMatrix<float>(const V3<float>&, std::int16_t);
template M33<double> EulerToMatrix<double>(const V3<double>&, std::int16_t);
template V3<float> MatrixToEuler<float>(const M33<float>&, std::int16_t);
template V3<double> MatrixToEuler<double>(const M33<double>&, std::int16_t);

}  // namespace tvect
