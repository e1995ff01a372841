// The face tables of an axis-aligned box.
#include "foundation/BoxFaces.h"

namespace tgeom {

// Holds constant tables indexed by BoxFace; corner indices follow BoxCorners and run
// counterclockwise seen from outside, so 0, 1, 6, 7 turn towards -z.
const std::array<std::array<uint32_t, 4>, kBoxFaceCount>& BoxFaceCorners()
{
    static constexpr std::array<std::array<uint32_t, 4>, kBoxFaceCount> corners{
        {{0, 1, 6, 7}, {0, 7, 5, 2}, {0, 2, 3, 1}, {4, 3, 2, 5}, {4, 6, 1, 3}, {4, 5, 7, 6}}};
    return corners;
}

tvect::V3<float> BoxFaceDirection(uint32_t face)
{
    // Rows must stay in BoxFace order to match the corner table.
    static constexpr std::array<tvect::V3<float>, kBoxFaceCount> directions{
        {{0, 0, -1}, {0, -1, 0}, {-1, 0, 0}, {0, 0, 1}, {0, 1, 0}, {1, 0, 0}}};
    return face < kBoxFaceCount ? directions[face] : tvect::V3<float>{0, 0, 0};
}

}  // namespace tgeom
