// 3x3 matrices stored by rows, acting on column vectors (v'_r = sum_c m[r][c] v_c).
#pragma once

#include "foundation/Vector.h"

namespace tvect {

template <typename T>
struct M33 {
    // Element (r, c) is m[3r + c]; a default matrix is the identity.
    T m[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};

    T& At(int r, int c) { return m[3 * r + c]; }
    T At(int r, int c) const { return m[3 * r + c]; }

    static M33 Diagonal(T sx, T sy, T sz) { return {{sx, 0, 0, 0, sy, 0, 0, 0, sz}}; }

    // The matrix that applies a first and then b: the product b a.
    static M33 Mul(const M33& a, const M33& b)
    {
        M33 r;
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                r.m[3 * i + j] = b.m[3 * i] * a.m[j] + b.m[3 * i + 1] * a.m[3 + j] + b.m[3 * i + 2] * a.m[6 + j];
        return r;
    }

    // Replaces this by other this: other is applied after this.
    void MulAssign(const M33& other) { *this = Mul(*this, other); }

    static V3<T> Apply(const V3<T>& v, const M33& a)
    {
        return {a.m[0] * v.x + a.m[1] * v.y + a.m[2] * v.z, a.m[3] * v.x + a.m[4] * v.y + a.m[5] * v.z,
                a.m[6] * v.x + a.m[7] * v.y + a.m[8] * v.z};
    }

    // Expansion along the first column, matching Inverse.
    T Determinant() const
    {
        return m[0] * (m[4] * m[8] - m[5] * m[7]) - m[3] * (m[1] * m[8] - m[2] * m[7]) +
               m[6] * (m[1] * m[5] - m[2] * m[4]);
    }

    // Adjugate over the determinant. The determinant is not tested: a singular matrix gives
    // infinite or NaN elements, which callers of the inverse transforms accept.
    M33 Inverse() const;

    static V3<T> ApplyInverse(const V3<T>& v, const M33& a) { return Apply(v, a.Inverse()); }

    // The lengths of the three columns: the scale held in a transform's matrix.
    V3<T> ColumnLengths() const
    {
        return {V3<T>{m[0], m[3], m[6]}.Length(), V3<T>{m[1], m[4], m[7]}.Length(), V3<T>{m[2], m[5], m[8]}.Length()};
    }

    friend bool operator==(const M33& a, const M33& b) = default;
};

using M33f = M33<float>;
using M33d = M33<double>;

extern template struct M33<float>;
extern template struct M33<double>;

}  // namespace tvect
