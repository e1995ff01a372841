// Polyline outlines and fills of the overlay painter: rows offset from the path, stitched
// into triangles, with the fill inside the inner row.
#include "vulkan/Polyline.h"

#include <cmath>
#include <numbers>

#include "foundation/OffsetPolyline.h"
#include "vulkan/MainDevice.h"
#include "vulkan/OverlayPainter.h"

namespace tegl {

namespace {

// Turns a path into overlay triangles. DrawPolyline transforms the points, picks the sign of the
// offsets, has the fill written inside the inner row, then writes each further row of vertices and
// stitches it to the one before. A row keeps its first vertex and its bevel marks, so neighbouring
// strips share vertices by index and rows with different point counts can still be matched.
constexpr float kClosingDuplicate = 1e-5f;
constexpr float kPi = std::numbers::pi_v<float>;

struct RowPlan {
    float offset;
    uint32_t color;
};

OutlineRow WriteRow(OverlayBlock& block, const std::vector<tvect::V2f>& points, std::vector<uint8_t> marks, uint32_t uv,
                    uint32_t color)
{
    // The base is taken before the points are appended, so point i of the row has index base + i,
    // which StitchRows relies on.
    OutlineRow row{OverlayBaseVertex(block.vertices), std::move(marks)};
    for (const tvect::V2f& point : points) AppendVertex(block, Overlay2DVertex{point.x, point.y, uv, color});
    return row;
}

}  // namespace

float WindingSign(std::span<const tvect::V2f> points)
{
    const size_t n = points.size();
    // The interior angles of a simple polygon add up to (n - 2) * 180 degrees; one extra degree
    // absorbs rounding. A square measured on its inner side gives 4 * 90 = 360, under the limit of
    // 361, hence -1; in the other order each corner measures 270 and the second one, at 540,
    // already returns 1.
    const float limit = static_cast<float>(n >= 2 ? n - 2 : 0) * kPi + kPi / 180;
    float sum = 0;
    for (size_t i = 0; i < n; ++i) {
        const tvect::V2f& current = points[i];
        const tvect::V2f back = points[i == 0 ? n - 1 : i - 1] - current;
        const tvect::V2f ahead = points[i + 1 == n ? 0 : i + 1] - current;
        float angle = std::atan2(back.Cross(ahead), back.Dot(ahead));
        if (angle < 0) angle += 2 * kPi;
        sum += angle;
        if (sum > limit) return 1;
    }
    return -1;
}

void StitchRows(const OutlineRow& previous, const OutlineRow& current, bool closed,
                const std::function<void(uint32_t, uint32_t, uint32_t)>& triangle)
{
    const size_t np = previous.marks.size(), nc = current.marks.size();
    if (np == 0 || nc == 0) return;
    const auto P = [&](size_t i) { return previous.base + static_cast<uint32_t>(i); };
    const auto C = [&](size_t i) { return current.base + static_cast<uint32_t>(i); };
    size_t p = 0, r = 0;
    while (r + 1 < nc || p + 1 < np) {
        // A mark in just one row means that only this row has a bevel pair here, so it advances
        // alone. Previous marks {0, 1, 0, 0} against current {0, 0, 0} give a quad, a fan triangle
        // on C(1), then a quad ending at P(3) and C(2).
        const int delta = int{current.marks[r]} - int{previous.marks[p]};
        const bool previousGoesOn = p + 1 < np, currentGoesOn = r + 1 < nc;
        // Rows of one path pair up; where they do not, the row that still goes on fans.
        if ((delta < 0 || !currentGoesOn) && previousGoesOn) {
            triangle(P(p), P(p + 1), C(r));
            ++p;
        } else if ((delta > 0 || !previousGoesOn) && currentGoesOn) {
            triangle(P(p), C(r + 1), C(r));
            ++r;
        } else {
            triangle(P(p), P(p + 1), C(r));
            triangle(P(p + 1), C(r + 1), C(r));
            ++p;
            ++r;
        }
    }
    if (closed) {
        triangle(P(np - 1), P(0), C(nc - 1));
        triangle(P(0), C(0), C(nc - 1));
    }
}

void TVulkan::DrawPolyline(const std::vector<tvect::V2f>& points, bool closed, bool stroke, bool fill,
                           int32_t fanCenter)
{
    if ((!stroke && !fill) || !overlay2D) return;
    std::vector<tvect::V2f> path = points;
    // A closed path joins its last point to its first by itself, so a repeated first point would
    // add an edge of almost no length.
    if (closed && path.size() >= 2 && std::fabs(path.back().x - path.front().x) <= kClosingDuplicate &&
        std::fabs(path.back().y - path.front().y) <= kClosingDuplicate)
        path.pop_back();
    if (path.size() < 2) return;
    for (tvect::V2f& point : path) point = Transformed2D(*this, point);
    OverlayBlock& block = *overlay2D;
    const uint32_t uv = WhiteTexel(*this);

    // The sign is measured on the transformed path, which is also the one offset below, so a
    // mirroring transform is accounted for.
    const float t = fanCenter != -1 ? 1.0f : WindingSign(path);
    float inner = stroke ? (strokeAlign - 0.5f) * lineWidth : 0.0f;
    if (antialias) inner -= fringeWidth / 2;
    std::vector<uint8_t> innerMarks;
    const std::vector<tvect::V2f> innerPoints = tgeom::OffsetPolyline(path, closed, t * inner, miterLimit, &innerMarks);

    OutlineRow previous{0, innerMarks};
    const bool filled = fill && WritePolygonFill(*this, innerPoints, fanCenter, true, previous.base);

    const uint32_t c = PackOverlayColor(strokeColor.x, strokeColor.y, strokeColor.z, strokeColor.w);
    const uint32_t fillFade = WithoutAlpha(PackOverlayColor(fillColor.x, fillColor.y, fillColor.z, fillColor.w));
    const float w = lineWidth, f = fringeWidth;
    std::vector<RowPlan> rows;
    uint32_t innerColor = c;
    if (stroke && !antialias) {
        rows = {{inner + w, c}};
    } else if (stroke) {
        innerColor = WithoutAlpha(c);
        // With lineWidth 4, strokeAlign 0.5 and fringeWidth 1, inner is -0.5 and the rows lie at
        // 0.5, 3.5 and 4.5: alpha rises over the first unit, holds, and falls over the last.
        rows = {{inner + f, c}, {inner + w, c}, {inner + f + w, WithoutAlpha(c)}};
    } else if (antialias) {
        innerColor = fillFade;
        rows = {{inner + f, fillFade}};
    }
    if (rows.empty()) return;
    // The antialiased outline's inner fringe starts from the fill's own vertices; without
    // a fill there (or without antialiasing) the inner row is written on its own.
    if (!(filled && antialias)) previous = WriteRow(block, innerPoints, innerMarks, uv, innerColor);

    for (const RowPlan& plan : rows) {
        std::vector<uint8_t> marks;
        const std::vector<tvect::V2f> rowPoints =
            tgeom::OffsetPolyline(path, closed, t * plan.offset, miterLimit, &marks);
        OutlineRow current = WriteRow(block, rowPoints, std::move(marks), uv, plan.color);
        StitchRows(previous, current, closed, [&](uint32_t a, uint32_t b, uint32_t d) {
            AppendIndex(block, a);
            AppendIndex(block, b);
            AppendIndex(block, d);
        });
        previous = std::move(current);
    }
}

}  // namespace tegl
