// Growing bounding boxes by points and by other boxes.
#include "t3d/Box.h"

#include <algorithm>

namespace t3d {

// Grows a box in place, testing for emptiness first so that unset corners never enter a
// comparison.
void Box::Extend(const tvect::V3<double>& point)
{
    if (IsEmpty()) {
        min = max = point;
        return;
    }
    min = {std::min(min.x, point.x), std::min(min.y, point.y), std::min(min.z, point.z)};
    max = {std::max(max.x, point.x), std::max(max.y, point.y), std::max(max.z, point.z)};
}

void Box::Merge(const Box& other)
{
    if (other.IsEmpty()) {
        return;
    }
    if (IsEmpty()) {
        *this = other;
        return;
    }
    // These two corners hold the other box's extremes on every axis, so they suffice.
    Extend(other.min);
    Extend(other.max);
}

}  // namespace t3d
