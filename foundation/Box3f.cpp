// The corner list of a float box.
#include "foundation/Box3f.h"

namespace tvect {

// Builds the corners in the same order as tgeom::BoxCorners, so BoxFaceCorners indices fit this
// list too; corners i and i + 4 are diagonally opposite.
std::vector<V3f> Box3f::Corners() const
{
    std::vector<V3f> corners;
    corners.reserve(8);
    corners.push_back({minX, minY, minZ});
    corners.push_back({minX, maxY, minZ});
    corners.push_back({minX, minY, maxZ});
    corners.push_back({minX, maxY, maxZ});
    corners.push_back({maxX, maxY, maxZ});
    corners.push_back({maxX, minY, maxZ});
    corners.push_back({maxX, maxY, minZ});
    corners.push_back({maxX, minY, minZ});
    return corners;
}

}  // namespace tvect
