// Snapping the cursor to a triangle: a corner under it first, then an edge, then the
// inside.
#include <limits>

#include "foundation/Intersect.h"
#include "vulkan/TVView.h"

namespace tgl {

namespace {

// Projects the corners to pixels once and shares them among three tests, each of which runs only
// if the ones before it found nothing. Corner and edge hits are built from the double-precision
// corners, while an inside hit is carried back from the screen in float. The view's transforms and
// pixel parameters must be up to date. When nothing is hit, out and depth keep their old values.
tvect::V3<float> ToFloat(const tvect::V3<double>& p)
{
    return {static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z)};
}

}  // namespace

bool TVView::SnapToTriangle(const float cursor[2], const tvect::V3<double> corners[3], tvect::V3<double>& out,
                            float* depth) const
{
    tvect::V3<float> cameraSpace[3];
    tvect::V2<float> screen[3];
    float depths[3];
    for (int i = 0; i < 3; ++i) {
        const tvect::V3<float> p = viewTransform.Apply(ToFloat(corners[i]));
        // The size of one pixel at this depth. With k = 0.5 and a half width of 100, x = 10 lands
        // at 120; y is subtracted because screen rows grow downwards.
        const float k = p.z * pixels.pixelFactor;
        cameraSpace[i] = p;
        screen[i] = {p.x / k + pixels.halfWidth, pixels.halfHeight - p.y / k};
        depths[i] = -p.z;
    }
    const tvect::V2<float> at{cursor[0], cursor[1]};

    // Stays -1 until a corner lies less than one pixel away and not behind the camera. At equal
    // depth the earlier corner wins.
    int nearest = -1;
    for (int i = 0; i < 3; ++i)
        if ((screen[i] - at).Length() < 1.0f && depths[i] >= 0.0f && (nearest < 0 || depths[i] < depths[nearest]))
            nearest = i;
    if (nearest >= 0) {
        out = corners[nearest];
        if (depth) *depth = depths[nearest];
        return true;
    }

    constexpr int kEdges[3][2] = {{2, 0}, {0, 1}, {1, 2}};
    float best = std::numeric_limits<float>::infinity();
    for (const auto& edge : kEdges) {
        const int s = edge[0], e = edge[1];
        float distance = 0.0f, t = 0.0f;
        if (!tgeom::DistanceToSegment(at, screen[s], screen[e], 1.0f, distance, t)) continue;
        const float edgeDepth = -(cameraSpace[s].z + (cameraSpace[e].z - cameraSpace[s].z) * t);
        // The negated comparison also drops a NaN depth, so best remains infinite unless an edge
        // was really taken.
        if (edgeDepth < 0.0f || !(edgeDepth < best)) continue;
        best = edgeDepth;
        out = corners[s] + (corners[e] - corners[s]) * static_cast<double>(t);
    }
    if (best != std::numeric_limits<float>::infinity()) {
        if (depth) *depth = best;
        return true;
    }

    tvect::V3<float> projected[3];
    for (int i = 0; i < 3; ++i) projected[i] = {screen[i].x, screen[i].y, cameraSpace[i].z};
    tvect::V3<float> hit;
    if (!tgeom::IntersectRayTriangle({at.x, at.y, 0.0f}, {0.0f, 0.0f, -1.0f}, projected[0], projected[1], projected[2],
                                     hit, 1e-7f))
        return false;
    // Reverses the projection above: with k = 0.5 and a half width of 100, pixel 120 returns to x
    // = 10 before cameraWorld takes the point out of camera space.
    const float k = hit.z * pixels.pixelFactor;
    const tvect::V3<float> point =
        cameraWorld.Apply({(hit.x - pixels.halfWidth) * k, (pixels.halfHeight - hit.y) * k, hit.z});
    out = {point.x, point.y, point.z};
    if (depth) *depth = -hit.z;
    return true;
}

}  // namespace tgl
