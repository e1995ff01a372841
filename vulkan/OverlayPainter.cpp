// The overlay painter's drawing state and the steps its operations share.
#include "vulkan/OverlayPainter.h"

#include <limits>

#include "foundation/Triangulate.h"
#include "vulkan/MainDevice.h"
#include "vulkan/scene/VertexPacking.h"

namespace tegl {

// Only the first element is looked at, so the others may hold anything in an unset transform.
bool IsTransformSet(const tvect::Transformf& transform)
{
    return transform.m.m[0] != std::numeric_limits<float>::infinity();
}

void SetTransformUnset(tvect::Transformf& transform)
{
    // The reset has to come first, since it would overwrite the marker.
    transform = {};
    transform.m.m[0] = std::numeric_limits<float>::infinity();
}

tvect::V2f ApplyTo2D(const tvect::Transformf& transform, tvect::V2f point)
{
    const tvect::V3f moved = transform.Apply({point.x, point.y, 0.0f});
    return {moved.x, moved.y};
}

tvect::V2f Transformed2D(const TVulkan& vulkan, tvect::V2f point)
{
    return IsTransformSet(vulkan.transform2D) ? ApplyTo2D(vulkan.transform2D, point) : point;
}

// Solid 2D fills give this one coordinate to every vertex.
uint32_t WhiteTexel(const TVulkan& vulkan)
{
    if (!vulkan.currentAtlas) return 0;
    return tgl::PackHalf2(vulkan.currentAtlas->halfTexelU, vulkan.currentAtlas->halfTexelV);
}

// The append copies the block's elementSize bytes from the vertex, so the block must have been
// created with this vertex type's size: 16 here, 20 for the 3D vertex below.
void AppendVertex(OverlayBlock& block, const Overlay2DVertex& vertex) { AppendOverlayElement(block.vertices, &vertex); }

void AppendVertex(OverlayBlock& block, const Overlay3DVertex& vertex) { AppendOverlayElement(block.vertices, &vertex); }

void AppendIndex(OverlayBlock& block, uint32_t index) { AppendOverlayElement(block.indices, &index); }

namespace {

template <typename Point>
void AppendTriangles(TVulkan& vulkan, OverlayBlock& block, uint32_t base, std::span<const Point> points,
                     int32_t fanCenter, bool (*triangulate)(std::span<const Point>, std::vector<uint32_t>&))
{
    const auto n = static_cast<uint32_t>(points.size());
    if (fanCenter == -1) {
        // The list belongs to the painter and is reused, so the previous polygon's triangles must
        // go first.
        vulkan.overlayTriangles.clear();
        triangulate(points, vulkan.overlayTriangles);
        // The triangulation numbers the points from 0; base moves them to where the vertices lie
        // in the block.
        for (uint32_t index : vulkan.overlayTriangles) AppendIndex(block, base + index);
        return;
    }
    const auto center = static_cast<uint32_t>(fanCenter);
    // The fan walks round the polygon from the point after the centre, wrapping at n. For n = 5
    // and centre 3 it gives (3, 4, 0), (3, 0, 1) and (3, 1, 2). The centre must be below n, which
    // FillsPolygon checks.
    uint32_t k = center + 1 == n ? 0 : center + 1;
    // Written as a sum because n - 2 would wrap for fewer than two points.
    for (uint32_t triangle = 0; triangle + 2 < n; ++triangle) {
        const uint32_t next = k + 1 == n ? 0 : k + 1;
        AppendIndex(block, base + center);
        AppendIndex(block, base + k);
        AppendIndex(block, base + next);
        k = next;
    }
}

}  // namespace

void AppendPolygonTriangles(TVulkan& vulkan, OverlayBlock& block, uint32_t base, std::span<const tvect::V2f> points,
                            int32_t fanCenter)
{
    AppendTriangles<tvect::V2f>(vulkan, block, base, points, fanCenter, tgeom::TriangulatePolygon2f);
}

void AppendPolygonTriangles(TVulkan& vulkan, OverlayBlock& block, uint32_t base, std::span<const tvect::V3f> points,
                            int32_t fanCenter)
{
    AppendTriangles<tvect::V3f>(vulkan, block, base, points, fanCenter, tgeom::TriangulatePolygon3f);
}

void TVulkan::ResetDrawingState()
{
    textCursor = {};
    fillColor = {1, 1, 1, 1};
    strokeColor = {0, 0, 0, 1};
    textColor = {0, 0, 0, 1};
    lineWidth = 1;
    linePattern = 0;
    strokeAlign = 0;
    miterLimit = 10;
    capRule = 0;
    textFace = 0;
    SetTransformUnset(transform2D);
    SetTransformUnset(transform3D);
    antialias = false;
    const float scale = uiScale > 0 ? uiScale : 1;
    // Lengths here are logical units, which the 2D placement multiplies by uiScale, so this is one
    // device pixel: 0.5 at scale 2. The curve tolerance is likewise a fifth of a pixel, 0.1 at
    // scale 2. uiScale must therefore be set before the reset.
    fringeWidth = 1 / scale;
    curveTolerance = 0.2f / scale;
}

}  // namespace tegl
