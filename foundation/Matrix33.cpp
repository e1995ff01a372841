// Out-of-line parts of the 3x3 matrix, instantiated for float and double.
#include "foundation/Matrix33.h"

namespace tvect {

template <typename T>
M33<T> M33<T>::Inverse() const
{
    const T d = Determinant();
    return {{(m[4] * m[8] - m[5] * m[7]) / d, -(m[1] * m[8] - m[2] * m[7]) / d, (m[1] * m[5] - m[2] * m[4]) / d,
             -(m[3] * m[8] - m[6] * m[5]) / d, (m[0] * m[8] - m[6] * m[2]) / d, -(m[0] * m[5] - m[3] * m[2]) / d,
             (m[3] * m[7] - m[6] * m[4]) / d, -(m[0] * m[7] - m[6] * m[1]) / d, (m[0] * m[4] - m[3] * m[1]) / d}};
}

template struct M33<float>;
template struct M33<double>;

}  // namespace tvect
