// achost matrix helpers: the host's TRANMAT to and from the add-on's transforms.
#pragma once

#include "foundation/Transform.h"
#include "platform/host/HostRecords.h"

namespace achost {

// Twelve doubles: the 3x3 matrix row by row, then the translation. Status 64 when the
// matrix's determinant is not positive (a mirroring transform), else 0.
TRANMAT ToTranMat(const double (&values)[12]);
TRANMAT ToTranMat(const tvect::Transformd& transform);
// Every element, translation included, times the factor.
tvect::Transformd FromTranMat(const double (&tmx)[12], double factor);
tvect::Transformd FromTranMatRecord(const TRANMAT& record, double factor);

}  // namespace achost
