// tvect::Box3f: an axis-aligned float box, the form the overlay widgets keep scene bounds in.
#pragma once

#include <vector>

#include "foundation/Vector.h"

namespace tvect {

struct Box3f {
    float minX = 0.0f, minY = 0.0f, minZ = 0.0f;
    float maxX = 0.0f, maxY = 0.0f, maxZ = 0.0f;

    // The eight corners, in the order the box outlines walk them: the four of the minimum
    // x face (y and z alternating), then those of the maximum x face back round.
    std::vector<V3f> Corners() const;
};

}  // namespace tvect
