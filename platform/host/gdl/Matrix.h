// A GDL transformation: a 3x4 matrix by rows, the translation in the fourth column, as
// XFORM writes it. The stack's matrices combine left to right: the last one acts first.
#pragma once

namespace gdl {

struct Point {
    double x = 0, y = 0, z = 0;
};

struct Matrix {
    double m[12] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0};

    static Matrix Translation(double x, double y, double z);
    static Matrix Scaling(double x, double y, double z);
    // A rotation by degrees about the x (0), y (1) or z (2) axis.
    static Matrix Rotation(int axis, double degrees);

    Point Apply(const Point& p) const;
    // This matrix acting after `inner`.
    Matrix Then(const Matrix& inner) const;
};

}  // namespace gdl
