// Straight overlay lines: the segment quad with its optional antialiasing fringes, in the
// 2D block and, projected from the scene, in the 3D block.
#include <algorithm>
#include <cmath>

#include "vulkan/MainDevice.h"
#include "vulkan/OverlayPainter.h"
#include "vulkan/scene/VertexPacking.h"

namespace tegl {

namespace {

constexpr int32_t kLastLinePattern = 6;

struct SegmentEnd {
    float x, y, z;
};

Overlay2DVertex MakeVertex(const SegmentEnd& at, float dx, float dy, uint32_t uv, uint32_t color, Overlay2DVertex)
{
    return {at.x + dx, at.y + dy, uv, color};
}

Overlay3DVertex MakeVertex(const SegmentEnd& at, float dx, float dy, uint32_t uv, uint32_t color, Overlay3DVertex)
{
    return {at.x + dx, at.y + dy, at.z, uv, color};
}

// The quad rows across the segment from a to b (the depth passing unchanged), with
// lineWidth and fringeWidth in the block's units; `length` is the distance along the line
// at b, which the line pattern runs over.
template <typename Vertex>
void AppendSegment(const TVulkan& vulkan, OverlayBlock& block, const SegmentEnd& a, const SegmentEnd& b, float length)
{
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float across = std::sqrt(dx * dx + dy * dy);
    // A zero-length segment keeps the zero normal and so covers nothing.
    const float nx = across != 0 ? dy / across : dy, ny = across != 0 ? -dx / across : -dx;

    const tvect::V4<float>& c = vulkan.strokeColor;
    const uint32_t solid = PackOverlayColor(c.x, c.y, c.z, c.w), clear = WithoutAlpha(solid);
    const float w = vulkan.lineWidth, f = vulkan.fringeWidth;
    struct Rows {
        float offsets[4];
        uint32_t colors[4];
        uint32_t count;
    };
    Rows rows{};
    if (!vulkan.antialias) {
        rows = {{w / 2, -w / 2}, {solid, solid}, 2};
    } else if (f >= w) {
        const uint32_t thin = PackOverlayColor(c.x, c.y, c.z, f > 0 ? c.w * w / f : c.w);
        rows = {{f, 0, -f}, {clear, thin, clear}, 3};
    } else {
        const float h = (w + f) / 2;
        rows = {{h, h - f, -(h - f), -h}, {clear, solid, solid, clear}, 4};
    }

    // Negated as an integer, so that the solid pattern is +0 and never a negative zero.
    const float pattern = static_cast<float>(-std::clamp(vulkan.linePattern, 0, kLastLinePattern));
    const uint32_t uvA = tgl::PackHalf2(pattern, 0), uvB = tgl::PackHalf2(pattern, length);
    const uint32_t base = OverlayBaseVertex(block.vertices);
    for (uint32_t k = 0; k < rows.count; ++k) {
        const float ox = nx * rows.offsets[k], oy = ny * rows.offsets[k];
        AppendVertex(block, MakeVertex(a, ox, oy, uvA, rows.colors[k], Vertex{}));
        AppendVertex(block, MakeVertex(b, ox, oy, uvB, rows.colors[k], Vertex{}));
    }
    for (uint32_t j = 0; j + 1 < rows.count; ++j) {
        const uint32_t i = base + 3 + 2 * j;
        for (uint32_t index : {i - 3, i - 1, i, i - 3, i, i - 2}) AppendIndex(block, index);
    }
}

}  // namespace

void TVulkan::DrawLine2D(tvect::V2f start, tvect::V2f end)
{
    if (!overlay2D) return;
    const tvect::V2f a = Transformed2D(*this, start), b = Transformed2D(*this, end);
    AppendSegment<Overlay2DVertex>(*this, *overlay2D, {a.x, a.y, 0}, {b.x, b.y, 0}, (b - a).Length());
}

void TVulkan::DrawLineProjected(tvect::V3f start, tvect::V3f end)
{
    if (!overlay3D || !currentView) return;
    ProjectPoint(start);
    ProjectPoint(end);
    AppendSegment<Overlay3DVertex>(*this, *overlay3D, {start.x, start.y, start.z}, {end.x, end.y, end.z},
                                   (end - start).Length());
}

void TVulkan::DrawBoxOutline(const float box[6])
{
    const float x0 = box[0], y0 = box[1], z0 = box[2], x1 = box[3], y1 = box[4], z1 = box[5];
    for (float z : {z0, z1}) {
        DrawLineProjected({x0, y0, z}, {x1, y0, z});
        DrawLineProjected({x1, y0, z}, {x1, y1, z});
        DrawLineProjected({x1, y1, z}, {x0, y1, z});
        DrawLineProjected({x0, y1, z}, {x0, y0, z});
    }
    for (const auto& [x, y] : {std::pair{x0, y0}, std::pair{x1, y0}, std::pair{x1, y1}, std::pair{x0, y1}})
        DrawLineProjected({x, y, z0}, {x, y, z1});
}

}  // namespace tegl
