// Filled overlay polygons, in logical units and projected from the scene, and the
// projection of scene points into the current view.
#include <vector>

#include "vulkan/MainDevice.h"
#include "vulkan/OverlayPainter.h"
#include "vulkan/TVView.h"

namespace tegl {

bool FillsPolygon(size_t pointCount, int32_t fanCenter)
{
    return pointCount >= 3 && fanCenter >= -1 && (fanCenter == -1 || static_cast<size_t>(fanCenter) < pointCount);
}

bool WritePolygonFill(TVulkan& vulkan, std::span<const tvect::V2f> points, int32_t fanCenter, bool pretransformed,
                      uint32_t& base)
{
    if (!vulkan.overlay2D || !FillsPolygon(points.size(), fanCenter)) return false;
    OverlayBlock& block = *vulkan.overlay2D;
    const tvect::V4<float>& c = vulkan.fillColor;
    const uint32_t uv = WhiteTexel(vulkan), color = PackOverlayColor(c.x, c.y, c.z, c.w);
    const bool transformed = !pretransformed && IsTransformSet(vulkan.transform2D);
    base = OverlayBaseVertex(block.vertices);
    for (const tvect::V2f& point : points) {
        const tvect::V2f at = transformed ? ApplyTo2D(vulkan.transform2D, point) : point;
        AppendVertex(block, Overlay2DVertex{at.x, at.y, uv, color});
    }
    // An affine transform keeps the ears of a polygon, so the points are clipped as given.
    AppendPolygonTriangles(vulkan, block, base, points, fanCenter);
    return true;
}

void TVulkan::FillPolygon2D(const std::vector<tvect::V2f>& points, int32_t fanCenter, bool pretransformed)
{
    uint32_t base = 0;
    WritePolygonFill(*this, points, fanCenter, pretransformed, base);
}

void TVulkan::FillPolygonProjected(const std::vector<tvect::V3f>& points, int32_t fanCenter, bool preprojected)
{
    if (!overlay3D || !FillsPolygon(points.size(), fanCenter) || (!preprojected && !currentView)) return;
    std::vector<tvect::V3f> projected = points;
    if (!preprojected)
        for (tvect::V3f& point : projected) ProjectPoint(point);
    // Scene fills carry the solid line pattern, which the 3D fragment stage draws whole.
    const uint32_t color = PackOverlayColor(fillColor.x, fillColor.y, fillColor.z, fillColor.w);
    const uint32_t base = OverlayBaseVertex(overlay3D->vertices);
    for (const tvect::V3f& point : projected)
        AppendVertex(*overlay3D, Overlay3DVertex{point.x, point.y, point.z, 0, color});
    AppendPolygonTriangles(*this, *overlay3D, base, projected, fanCenter);
}

void TVulkan::ProjectPoint(tvect::V3f& point) const
{
    if (!currentView) return;
    tvect::V3f p = IsTransformSet(transform3D) ? transform3D.Apply(point) : point;
    const tvect::V3f q = currentView->viewTransform.Apply(p);
    const tgl::PixelParameters& pixels = currentView->pixels;
    const float w = q.z * pixels.pixelFactor;
    p = {q.x / w + pixels.halfWidth, pixels.halfHeight - q.y / w, pixels.depthOffset / q.z + pixels.depthScale};
    point = IsTransformSet(transform2D) ? transform2D.Apply(p) : p;
}

}  // namespace tegl
