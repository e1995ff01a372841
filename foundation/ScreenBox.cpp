// Projection of a box's corners to a screen rectangle.
#include "foundation/ScreenBox.h"

#include <cmath>

namespace tgeom {

using tvect::V3;

// Maps each corner of the box through the camera, divides by its depth to get pixels around the
// view's centre, and grows the rectangle to hold them all. The first corner replaces whatever the
// caller's rectangle held.
void ProjectBoxToScreen(const tvect::V2<float>& viewSize, const V3<float>& boxMin, const V3<float>& boxMax,
                        ScreenRect& rect, float fieldOfView, const tvect::Transform<float>& camera)
{
    const float x0 = boxMin.x, y0 = boxMin.y, z0 = boxMin.z;
    const float x1 = boxMax.x, y1 = boxMax.y, z1 = boxMax.z;
    const V3<float> corners[8] = {{x0, y0, z0}, {x0, y1, z0}, {x0, y0, z1}, {x0, y1, z1},
                                  {x1, y1, z1}, {x1, y0, z1}, {x1, y1, z0}, {x1, y0, z0}};
    // Units per pixel at depth 1.
    const float unitsPerPixel = 2 * std::tan(fieldOfView / 2) / viewSize.y;
    for (int i = 0; i < 8; ++i) {
        const V3<float> c = camera.Apply(corners[i]);
        // With a 600 pixel high view and a 90 degree field, depth 10 gives 1/30 unit per pixel, so
        // y = 5 lands 150 pixels above the centre.
        const float k = std::fabs(c.z) * unitsPerPixel;
        const float sx = c.x / k + viewSize.x / 2;
        const float sy = viewSize.y / 2 - c.y / k;
        if (i == 0) {
            rect = {sx, sy, sx, sy};
            continue;
        }
        if (sx < rect.minX) rect.minX = sx;
        if (sy < rect.minY) rect.minY = sy;
        if (sx > rect.maxX) rect.maxX = sx;
        if (sy > rect.maxY) rect.maxY = sy;
    }
}

}  // namespace tgeom
