// t3d::Box: an axis-aligned bounding box of six doubles; a minimum x of +infinity
// marks it empty.
#pragma once

#include <limits>

#include "foundation/Vector.h"

namespace t3d {

struct Box {
    tvect::V3<double> min{std::numeric_limits<double>::infinity(), 0, 0};
    tvect::V3<double> max;

    bool IsEmpty() const { return min.x == std::numeric_limits<double>::infinity(); }
    void Clear() { min.x = std::numeric_limits<double>::infinity(); }
    // The first point sets both corners.
    void Extend(const tvect::V3<double>& point);
    // Per axis the smaller minimum and larger maximum; an empty box takes `other`.
    void Merge(const Box& other);
};

}  // namespace t3d
