// The contour read out of the edge-id picture, in one pass for the numbering and one for
// the boxes of each segment's pixels; boxes merge as their pixels arrive.
#include "view/ContourTrace.h"

#include <cmath>
#include <cstdlib>

#include "foundation/Intersect.h"

namespace tegl {

namespace {

// Turns a picture of edge ids into line pieces in plan coordinates, in three steps that share one
// FloorContour. CompactEdgeIds renumbers the pixels and makes room for two end points and a pen
// per segment; these must be filled in before TraceContourPieces, which reads them as the full
// segments and replaces them with one entry per visible piece. ContourToPlan then converts the
// points from pixels to plan units, and must run once only, since it overwrites them.
struct PixelBox {
    int32_t min[2];
    int32_t max[2];
};

// The window within which a pixel still belongs to a box: two pixels to either side and
// below it; pixels arrive in scan order, so nothing lies above.
bool Joins(const PixelBox& box, int32_t x, int32_t y)
{
    // For a box ending at x = 10, a pixel at 12 in the same row joins and bridges the one-pixel
    // gap, while 13 does not.
    return box.min[0] - 2 <= x && x <= box.max[0] + 2 && y <= box.max[1] + 2;
}

void Grow(PixelBox& box, int32_t x, int32_t y)
{
    box.min[0] = std::min(box.min[0], x);
    box.min[1] = std::min(box.min[1], y);
    box.max[0] = std::max(box.max[0], x);
    box.max[1] = std::max(box.max[1], y);
}

std::vector<std::vector<PixelBox>> PiecesOf(const std::vector<uint32_t>& pixels, uint32_t width, uint32_t height,
                                            size_t segments)
{
    std::vector<std::vector<PixelBox>> pieces(segments);
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x) {
            const uint32_t value = pixels[size_t{y} * width + x];
            // Skips pixels that belong to no segment and keeps the index into pieces in range.
            if (value >= segments) continue;
            std::vector<PixelBox>& boxes = pieces[value];
            const auto px = static_cast<int32_t>(x), py = static_cast<int32_t>(y);
            if (!boxes.empty() && Joins(boxes.back(), px, py)) {
                Grow(boxes.back(), px, py);
                // The pixel may close the gap between the two newest boxes. With one at x 0..3 and
                // one at x 7 in a row, a pixel at x 5 in the next row joins both, leaving a single
                // box 0..7.
                if (boxes.size() >= 2 && Joins(boxes[boxes.size() - 2], px, py)) {
                    const PixelBox last = boxes.back();
                    boxes.pop_back();
                    Grow(boxes.back(), last.min[0], last.min[1]);
                    Grow(boxes.back(), last.max[0], last.max[1]);
                }
            } else {
                boxes.push_back({{px, py}, {px, py}});
            }
        }
    return pieces;
}

float Coordinate(const tvect::V2<float>& p, int axis) { return axis == 0 ? p.x : p.y; }

// The point of the line a-b whose coordinate on the axis is t; a itself for a line that
// does not advance along the axis.
tvect::V2<float> AtCoordinate(const tvect::V2<float>& a, const tvect::V2<float>& b, int axis, float t)
{
    const float span = Coordinate(b, axis) - Coordinate(a, axis);
    if (span == 0.0f) return a;
    // Not clamped to 0..1: a t beyond either end gives a point on the line's extension.
    const float f = (t - Coordinate(a, axis)) / span;
    return {a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f};
}

// Lets the tracing step along a segment's major and minor axes without asking which of them is x.
// It refers to the pixels without copying them, so they must outlive it.
struct Picture {
    const std::vector<uint32_t>& pixels;
    int32_t width, height;
    // The value at (major, minor) for the axis, or nothing outside the picture.
    bool At(int axis, int32_t major, int32_t minor, uint32_t& value) const
    {
        const int32_t x = axis == 0 ? major : minor, y = axis == 0 ? minor : major;
        if (x < 0 || y < 0 || x >= width || y >= height) return false;
        value = pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
        return true;
    }
};

// What lies beyond the corner one step along the major axis: the first edge of another
// index, else a face, else nothing (kContourBackground).
uint32_t Neighbour(const Picture& picture, int axis, const int32_t corner[2], int32_t s, int32_t side, uint32_t own)
{
    // The order sets the priority: straight ahead, then the diagonal and the sideways pixel on the
    // side the line heads for, then the same two on the other side.
    const int32_t probes[5][2] = {{s, 0}, {s, side}, {0, side}, {s, -side}, {0, -side}};
    uint32_t found = kContourBackground;
    for (const auto& probe : probes) {
        uint32_t value = 0;
        if (!picture.At(axis, corner[0] + probe[0], corner[1] + probe[1], value)) continue;
        if (value == kContourBackground || value == own) continue;
        found = value;
        // A face is only remembered, so a later probe can still replace it with a segment.
        if (value != kContourFace) break;
    }
    return found;
}

// One end of a piece: p0-p1 is the segment, `own` the end's point on it, corner the end's
// pixel (major, minor).
tvect::V2<float> EndPoint(const tvect::V2<float>& p0, const tvect::V2<float>& p1, const tvect::V2<float>& own, int axis,
                          int32_t cornerMajor, uint32_t neighbour, const std::vector<tvect::V2<float>>& ends)
{
    if (neighbour == kContourBackground) return own;
    const float ownT = Coordinate(own, axis);
    float t = ownT;
    if (neighbour != kContourFace) {
        // The neighbour indexes the segment ends directly, so the pixels must hold the numbers
        // given by CompactEdgeIds.
        const tvect::V2<float>& q0 = ends[2 * size_t{neighbour}];
        const tvect::V2<float>& q1 = ends[2 * size_t{neighbour} + 1];
        tvect::V2<double> hit;
        if (tgeom::IntersectLines2d({p0.x, p0.y}, {p1.x, p1.y}, {q0.x, q0.y}, {q1.x, q1.y}, &hit)) {
            const auto hitT = static_cast<float>(axis == 0 ? hit.x : hit.y);
            // A crossing outside the segment is ignored. The range test relies on p0 coming before
            // p1 along the axis, which the caller's swap ensures.
            if (hitT >= Coordinate(p0, axis) && hitT <= Coordinate(p1, axis)) t = hitT;
        }
    }
    const auto p = static_cast<float>(cornerMajor);
    // Accepts t within 2.99 of the pixel's centre, else takes the centre itself. For pixel 100 the
    // range is 97.51 to 103.49, so a segment end at 120 hidden behind a face is cut at 100.5.
    if (t < p - 2.49f || t > p + 3.49f) t = p + 0.5f;
    // An unchanged t returns the end point itself, free of rounding from the interpolation.
    return t == ownT ? own : AtCoordinate(p0, p1, axis, t);
}

}  // namespace

// Numbers are given in order of first appearance: ids 5, 2, 5 become 0, 1, 0, with idToSegment[4]
// = 0 and idToSegment[1] = 1. The map must come in without assigned entries, because counting
// starts at 0.
uint32_t CompactEdgeIds(std::vector<uint32_t>& pixels, uint32_t edgeCount, FloorContour& contour)
{
    uint32_t next = 0;
    for (uint32_t& value : pixels) {
        // Tested before the range check, which therefore cannot turn a face into background.
        if (value == kContourFace) continue;
        if (value == 0 || value > edgeCount) {
            value = kContourBackground;
            continue;
        }
        if (contour.idToSegment.size() < value) contour.idToSegment.resize(value, kContourUnassigned);
        uint32_t& entry = contour.idToSegment[value - 1];
        if (entry == kContourUnassigned) entry = next++;
        value = entry;
    }
    contour.points.assign(2 * size_t{next}, tvect::V2<float>{});
    contour.pens.assign(next, 0);
    return next;
}

void TraceContourPieces(const std::vector<uint32_t>& pixels, uint32_t width, uint32_t height, FloorContour& contour)
{
    const size_t segments = contour.pens.size();
    if (pixels.size() < size_t{width} * height || contour.points.size() < 2 * segments) return;
    const std::vector<std::vector<PixelBox>> pieces = PiecesOf(pixels, width, height, segments);
    // Copied because the contour's own lists are cleared and refilled below, while ends of any
    // segment may still be needed for crossings.
    const std::vector<tvect::V2<float>> ends = contour.points;
    const std::vector<int16_t> pens = contour.pens;
    const Picture picture{pixels, static_cast<int32_t>(width), static_cast<int32_t>(height)};
    contour.points.clear();
    contour.pens.clear();
    for (size_t k = 0; k < segments; ++k) {
        tvect::V2<float> p0 = ends[2 * k], p1 = ends[2 * k + 1];
        const int axis = std::fabs(p1.x - p0.x) >= std::fabs(p1.y - p0.y) ? 0 : 1;
        const int minorAxis = 1 - axis;
        if (Coordinate(p1, axis) < Coordinate(p0, axis)) std::swap(p0, p1);
        const bool minorFalls = Coordinate(p1, minorAxis) <= Coordinate(p0, minorAxis);
        // The minor direction in which the line runs on backwards past its start; the far end uses
        // the opposite sign.
        const int32_t c = minorFalls ? 1 : -1;
        for (const PixelBox& box : pieces[k]) {
            int32_t start[2] = {box.min[axis], box.min[minorAxis]};
            int32_t end[2] = {box.max[axis], box.max[minorAxis]};
            // Picks the box corners the line really passes through. From (0,10) to (20,0) the
            // minor coordinate falls, so the start corner becomes (0,10) and the end corner
            // (20,0).
            if (minorFalls) std::swap(start[1], end[1]);
            const auto own = static_cast<uint32_t>(k);
            const uint32_t before = Neighbour(picture, axis, start, -1, c, own);
            const uint32_t after = Neighbour(picture, axis, end, 1, -c, own);
            contour.points.push_back(EndPoint(p0, p1, p0, axis, start[0], before, ends));
            contour.points.push_back(EndPoint(p0, p1, p1, axis, end[0], after, ends));
            contour.pens.push_back(pens[k]);
        }
    }
}

void ContourToPlan(const ContourProjection& projection, FloorContour& contour)
{
    if (projection.height == 0) return;
    const tvect::V3<float> d{projection.target.x - projection.eye.x, projection.target.y - projection.eye.y,
                             projection.target.z - projection.eye.z};
    const float distance = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    const float halfHeight = static_cast<float>(projection.height) / 2.0f;
    const float halfWidth = static_cast<float>(projection.width) / 2.0f;
    // Plan units per pixel at the target's distance: distance 10, 90 degrees and height 1000 give
    // 10 * 1 / 500 = 0.02.
    const float unit = distance * std::tan(projection.fieldOfView / 2.0f) / halfHeight;
    // Rows count downwards and plan y upwards, hence the reversed difference. No rotation is
    // applied, so the picture's axes must be parallel to the plan's.
    for (tvect::V2<float>& p : contour.points)
        p = {(p.x - halfWidth) * unit + projection.target.x, (halfHeight - p.y) * unit + projection.target.y};
}

}  // namespace tegl
