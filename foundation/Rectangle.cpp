// Rectangle outlines.
#include "foundation/Rectangle.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "foundation/ChordSteps.h"

namespace tgeom {

using tvect::V2;

// Lists outline points corner by corner, from the top-left through top-right and bottom-right to
// bottom-left, without repeating the first point at the end. The rounded form puts an arc in place
// of each corner chosen for rounding and leaves the straight sides to the joins between
// neighbouring corners.
std::vector<V2<float>> BuildRectangle(const V2<float>& origin, const V2<float>& size)
{
    return {
        origin, {origin.x + size.x, origin.y}, {origin.x + size.x, origin.y + size.y}, {origin.x, origin.y + size.y}};
}

std::vector<V2<float>> BuildRoundedRectangle(const V2<float>& origin, const V2<float>& size, float radius,
                                             float chordTolerance, bool roundTopLeft, bool roundTopRight,
                                             bool roundBottomRight, bool roundBottomLeft)
{
    constexpr float kPi = std::numbers::pi_v<float>;
    // A tolerance between the radius and twice it rounds to zero pieces; one piece (a chamfer)
    // keeps the step finite instead of making every corner point NaN.
    const int pieces = std::max(1, RoundSteps(ArcPieces(kPi / 2, radius, chordTolerance)));
    const float step = (kPi / 2) / float(pieces);
    const float x0 = origin.x;
    const float y0 = origin.y;
    const float x1 = origin.x + size.x;
    const float y1 = origin.y + size.y;
    const float r = radius;
    struct Corner {
        bool round;
        V2<float> square;
        V2<float> centre;
        float startAngle;  // plain cosine/sine convention, y down
    };
    // With y down, a growing angle runs clockwise on screen, so each arc starts where the side
    // before it ends: the top-left one goes from (x0, y0 + r) at kPi to (x0 + r, y0) a quarter
    // turn later.
    const Corner corners[4] = {
        {roundTopLeft, {x0, y0}, {x0 + r, y0 + r}, kPi},
        {roundTopRight, {x1, y0}, {x1 - r, y0 + r}, -kPi / 2},
        {roundBottomRight, {x1, y1}, {x1 - r, y1 - r}, 0},
        {roundBottomLeft, {x0, y1}, {x0 + r, y1 - r}, kPi / 2},
    };
    std::vector<V2<float>> points;
    for (const Corner& corner : corners) {
        if (!corner.round) {
            points.push_back(corner.square);
            continue;
        }
        // Both ends are included, since the next side starts at the arc's last point: 3 pieces
        // give 4 points, 30 degrees apart.
        for (int i = 0; i <= pieces; ++i) {
            const float a = corner.startAngle + float(i) * step;
            points.push_back({corner.centre.x + r * std::cos(a), corner.centre.y + r * std::sin(a)});
        }
    }
    return points;
}

}  // namespace tgeom
