// Out-of-line transform operations, instantiated for float and double.
#include "foundation/Transform.h"

#include "foundation/AxisRotation.h"

namespace tvect {

// Rotates, rescales, exports and bounds affine transforms. RotateAxis goes through MulAssign, so
// matrix and translation turn together, while SetScale changes the matrix alone. The templates are
// defined here and not in the header, so other code can link only to the types instantiated at the
// end.
template <typename T>
void Transform<T>::RotateAxis(std::uint8_t axis, T angle)
{
    MulAssign(AxisRotation<T>(axis, angle));
}

template <typename T>
void Transform<T>::SetScale(const V3<T>& scale)
{
    const V3<T> l = m.ColumnLengths();
    // A column of length 2 with a wanted length of 6 gets the factor 3. A zero column has no
    // direction to stretch, and testing for it avoids a division by zero.
    const T f[3] = {l.x == 0 ? T(0) : scale.x / l.x, l.y == 0 ? T(0) : scale.y / l.y, l.z == 0 ? T(0) : scale.z / l.z};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) m.At(r, c) *= f[c];
}

template <typename T>
std::array<float, 16> Transform<T>::ToMatrix44() const
{
    std::array<float, 16> out{};
    for (int c = 0; c < 3; ++c) {
        out[4 * c] = float(m.At(0, c));
        out[4 * c + 1] = float(m.At(1, c));
        out[4 * c + 2] = float(m.At(2, c));
        out[4 * c + 3] = 0;
    }
    out[12] = float(t.x);
    out[13] = float(t.y);
    out[14] = float(t.z);
    out[15] = 1;
    return out;
}

template <typename T>
void TransformBox(const Transform<T>& transform, V3<T>& min, V3<T>& max)
{
    V3<T> lo;
    V3<T> hi;
    for (int i = 0; i < 8; ++i) {
        // The low three bits of i pick the corner: i = 5 takes max.x, min.y and max.z.
        const V3<T> p = transform.Apply({(i & 1) ? max.x : min.x, (i & 2) ? max.y : min.y, (i & 4) ? max.z : min.z});
        if (i == 0) {
            lo = hi = p;
            continue;
        }
        if (p.x < lo.x) lo.x = p.x;
        if (p.y < lo.y) lo.y = p.y;
        if (p.z < lo.z) lo.z = p.z;
        if (p.x > hi.x) hi.x = p.x;
        if (p.y > hi.y) hi.y = p.y;
        if (p.z > hi.z) hi.z = p.z;
    }
    // Written last because every corner is built from the old min and max.
    min = lo;
    max = hi;
}

template struct Transform<float>;
template struct Transform<double>;
template void TransformBox<float>(const Transform<float>&, V3<float>&, V3<float>&);
template void TransformBox<double>(const Transform<double>&, V3<double>&, V3<double>&);

}  // namespace tvect
