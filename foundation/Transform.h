// Affine transforms: a 3x3 matrix followed by a translation, mapping p to M p + t.
#pragma once

#include <array>
#include <cstdint>

#include "foundation/Matrix33.h"
#include "foundation/Vector.h"

namespace tvect {

template <typename T>
struct Transform {
    M33<T> m;
    V3<T> t;

    V3<T> Apply(const V3<T>& p) const { return M33<T>::Apply(p, m) + t; }
    V3<T> InverseApply(const V3<T>& p) const { return M33<T>::Apply(p - t, m.Inverse()); }

    // a followed by the linear map b: {b M_a, b t_a}.
    static Transform Compose(const Transform& a, const M33<T>& b)
    {
        return {M33<T>::Mul(a.m, b), M33<T>::Apply(a.t, b)};
    }
    // a followed by b's matrix alone: {M_b M_a, M_b t_a}; b's translation is not added.
    static Transform Compose(const Transform& a, const Transform& b) { return Compose(a, b.m); }
    void MulAssign(const M33<T>& b) { *this = Compose(*this, b); }

    // a followed by b.
    static Transform Combine(const Transform& a, const Transform& b)
    {
        return {M33<T>::Mul(a.m, b.m), M33<T>::Apply(a.t, b.m) + b.t};
    }

    // {M_b^-1 M_a, M_b^-1 t_a}; b's translation is not used.
    static Transform MulInverseMatrix(const Transform& a, const Transform& b)
    {
        const M33<T> inv = b.m.Inverse();
        return {M33<T>::Mul(a.m, inv), M33<T>::Apply(a.t, inv)};
    }

    static Transform InverseOf(const Transform& x) { return MulInverseMatrix({M33<T>{}, -x.t}, x); }

    // x expressed in the frame of o.
    static Transform Relative(const Transform& x, const Transform& o)
    {
        const M33<T> inv = o.m.Inverse();
        return {M33<T>::Mul(x.m, inv), M33<T>::Apply(x.t - o.t, inv)};
    }

    // Turns the transform, translation included, about the parent's axis through the origin.
    void RotateAxis(std::uint8_t axis, T angle);

    // Gives the matrix columns the lengths in scale, keeping rotation and translation; a zero
    // column stays zero.
    void SetScale(const V3<T>& scale);

    // Column-major 4x4 for the GPU.
    std::array<float, 16> ToMatrix44() const;

    friend bool operator==(const Transform& a, const Transform& b) = default;
};

using Transformf = Transform<float>;
using Transformd = Transform<double>;

extern template struct Transform<float>;
extern template struct Transform<double>;

// Replaces the axis-aligned box min..max by the axis-aligned bounds of its transformed corners.
template <typename T>
void TransformBox(const Transform<T>& transform, V3<T>& min, V3<T>& max);

}  // namespace tvect
