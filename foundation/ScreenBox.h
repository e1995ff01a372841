// Screen rectangle covered by a box seen through a perspective camera.
#pragma once

#include "foundation/Transform.h"
#include "foundation/Vector.h"

namespace tgeom {

struct ScreenRect {
    float minX = 0;
    float minY = 0;
    float maxX = 0;
    float maxY = 0;
};

// Bounds, in pixels with y down, of the box's eight corners mapped by the camera transform
// and projected with the vertical field of view (radians). Depth is taken as |z|, so corners
// behind the camera mirror in front of it.
void ProjectBoxToScreen(const tvect::V2<float>& viewSize, const tvect::V3<float>& boxMin,
                        const tvect::V3<float>& boxMax, ScreenRect& rect, float fieldOfView,
                        const tvect::Transform<float>& camera);

}  // namespace tgeom
