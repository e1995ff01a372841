// Placements: position, Euler rotation with its order code, and scale; convertible to and
// from transforms.
#pragma once

#include <cstdint>

#include "foundation/Transform.h"
#include "foundation/Vector.h"

namespace tvect {

template <typename T>
struct Placement {
    V3<T> position;
    V3<T> rotation;  // radians about X, Y and Z
    V3<T> scale{1, 1, 1};
    std::int16_t order = 0;  // rotation-order code, see EulerAngles.h

    // Scale first, then rotation, then position.
    Transform<T> ToTransform() const;

    // Column lengths become the scale, with Y negated for a mirroring (or degenerate)
    // matrix. A zero column makes the angles non-finite, as the inverse is untested.
    static Placement FromTransform(const Transform<T>& transform, std::int16_t order);

    friend bool operator==(const Placement& a, const Placement& b) = default;
};

extern template struct Placement<float>;
extern template struct Placement<double>;

}  // namespace tvect
