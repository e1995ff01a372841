// Transformation matrices.
#include "platform/host/gdl/Matrix.h"

#include <cmath>

namespace gdl {

// Builds, applies and combines affine transformations. The factories start from the identity that
// a default Matrix holds and overwrite only the cells they need.
Matrix Matrix::Translation(double x, double y, double z)
{
    Matrix t;
    t.m[3] = x;
    t.m[7] = y;
    t.m[11] = z;
    return t;
}

Matrix Matrix::Scaling(double x, double y, double z)
{
    Matrix t;
    t.m[0] = x;
    t.m[5] = y;
    t.m[10] = z;
    return t;
}

Matrix Matrix::Rotation(int axis, double degrees)
{
    const double a = degrees * std::acos(-1.0) / 180.0;
    const double c = std::cos(a), s = std::sin(a);
    // For axis 2 (z) i is 0 and j is 1, so 90 degrees turns (1,0,0) to (0,1,0), up to rounding.
    const int i = (axis + 1) % 3, j = (axis + 2) % 3;  // the plane turned, from i towards j
    Matrix t;
    t.m[4 * i + i] = c;
    t.m[4 * i + j] = -s;
    t.m[4 * j + i] = s;
    t.m[4 * j + j] = c;
    return t;
}

Point Matrix::Apply(const Point& p) const
{
    return {m[0] * p.x + m[1] * p.y + m[2] * p.z + m[3], m[4] * p.x + m[5] * p.y + m[6] * p.z + m[7],
            m[8] * p.x + m[9] * p.y + m[10] * p.z + m[11]};
}

Matrix Matrix::Then(const Matrix& inner) const
{
    Matrix r;
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 4; ++column) {
            // The unwritten fourth row is 0 0 0 1, so this matrix's own translation enters only
            // the fourth column.
            double v = column == 3 ? m[4 * row + 3] : 0.0;
            for (int k = 0; k < 3; ++k) v += m[4 * row + k] * inner.m[4 * k + column];
            r.m[4 * row + column] = v;
        }
    return r;
}

}  // namespace gdl
