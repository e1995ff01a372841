// Placement conversions, instantiated for float and double.
#include "foundation/Placement.h"

#include "foundation/EulerAngles.h"

namespace tvect {

// Builds a matrix as scale times Euler rotation and takes one apart again; the result keeps the
// order code its angles were computed with, so ToTransform reads them the same way.
template <typename T>
Transform<T> Placement<T>::ToTransform() const
{
    const M33<T> s = M33<T>::Diagonal(scale.x, scale.y, scale.z);
    return {M33<T>::Mul(s, EulerToMatrix(rotation, order)), position};
}

template <typename T>
Placement<T> Placement<T>::FromTransform(const Transform<T>& transform, std::int16_t order)
{
    Placement p;
    p.order = order;
    p.position = transform.t;
    p.scale = transform.m.ColumnLengths();
    // A scale of (1, 1, -1) comes back as (1, -1, 1) plus a half turn about X. The negated test
    // also catches a NaN determinant.
    if (!(transform.m.Determinant() > 0)) p.scale.y = -p.scale.y;
    const M33<T> inverseScale = M33<T>::Diagonal(p.scale.x, p.scale.y, p.scale.z).Inverse();
    p.rotation = MatrixToEuler(M33<T>::Mul(inverseScale, transform.m), order);
    return p;
}

template struct Placement<float>;
template struct Placement<double>;

}  // namespace tvect
