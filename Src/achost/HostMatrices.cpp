// Conversions between TRANMAT's 3 rows of 4 and tvect transforms.
#include "Src/achost/HostMatrices.h"

namespace achost {

// Converts between a 3x3 matrix with a translation and the host's rows of four, where the fourth
// column holds the translation. Row 1, for example, takes values 3 to 5 into tmx 4 to 6 and value
// 10 into tmx 7.
TRANMAT ToTranMat(const double (&values)[12])
{
    TRANMAT record;
    tvect::M33<double> m;
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) record.tmx[4 * r + c] = m.At(r, c) = values[3 * r + c];
        record.tmx[4 * r + 3] = values[9 + r];
    }
    // A zero determinant also gives 64.
    record.status = m.Determinant() > 0 ? 0 : 64;
    return record;
}

TRANMAT ToTranMat(const tvect::Transformd& transform)
{
    double values[12];
    for (int i = 0; i < 9; ++i) values[i] = transform.m.m[i];
    values[9] = transform.t.x;
    values[10] = transform.t.y;
    values[11] = transform.t.z;
    return ToTranMat(values);
}

// Only the twelve numbers are read; the status plays no part on the way back.
tvect::Transformd FromTranMat(const double (&tmx)[12], double factor)
{
    tvect::Transformd transform;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) transform.m.At(r, c) = factor * tmx[4 * r + c];
    transform.t = {factor * tmx[3], factor * tmx[7], factor * tmx[11]};
    return transform;
}

tvect::Transformd FromTranMatRecord(const TRANMAT& record, double factor) { return FromTranMat(record.tmx, factor); }

}  // namespace achost
