// Arc, circle and ellipse outlines.
#include "foundation/ArcPoints.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "foundation/ChordSteps.h"

namespace tgeom {

using tvect::V2;

namespace {

// Builds outlines by stepping an angle evenly and turning each value into a point with PointAt().
// The arcs take their step from PositiveSweep(), while the circle divides a full turn.
constexpr float kPi = std::numbers::pi_v<float>;

// Taking off a quarter turn puts angle 0 at (0, -ry) from the centre and a quarter turn at (rx,
// 0). With unequal radii the angle is the ellipse's parameter, not the true direction to the
// point.
V2<float> PointAt(const V2<float>& centre, float rx, float ry, float angle)
{
    return {centre.x + rx * std::cos(angle - kPi / 2), centre.y + ry * std::sin(angle - kPi / 2)};
}

// From 270 to 90 degrees the difference is -180, which becomes 180. Equal angles give 0, not a
// full turn, and only one turn is ever added.
float PositiveSweep(float startAngle, float endAngle)
{
    float sweep = endAngle - startAngle;
    if (sweep < 0) sweep += 2 * kPi;
    return sweep;
}

}  // namespace

void AppendArcPoints(const V2<float>& centre, float radius, int count, std::vector<V2<float>>& points, float startAngle,
                     float endAngle, bool includeFirst)
{
    // The guard avoids dividing by zero; a count of 0 then yields just the start point, if
    // includeFirst is set.
    const float step = count > 0 ? PositiveSweep(startAngle, endAngle) / float(count) : 0.0f;
    for (int i = includeFirst ? 0 : 1; i <= count; ++i)
        points.push_back(PointAt(centre, radius, radius, startAngle + float(i) * step));
}

std::vector<V2<float>> BuildCircle(const V2<float>& centre, float radius, int count, float startAngle)
{
    std::vector<V2<float>> points;
    if (count <= 0) return points;
    points.reserve(std::size_t(count));
    const float step = 2 * kPi / float(count);
    // Stops one step short of the full turn, so the first point is not repeated: four points lie
    // at 0, 90, 180 and 270 degrees from startAngle.
    for (int i = 0; i < count; ++i) points.push_back(PointAt(centre, radius, radius, startAngle + float(i) * step));
    return points;
}

std::vector<V2<float>> BuildEllipseArc(const V2<float>& centre, float radiusX, float radiusY, float chordTolerance,
                                       float startAngle, float endAngle)
{
    // The radius that needs more pieces decides the count for both.
    const float pieces =
        std::max(ArcPieces(2 * kPi, radiusX, chordTolerance), ArcPieces(2 * kPi, radiusY, chordTolerance));
    const int steps = RoundSteps(pieces);
    const float step = PositiveSweep(startAngle, endAngle) / float(steps);
    std::vector<V2<float>> points;
    points.reserve(std::size_t(steps));
    for (int i = 0; i < steps; ++i) points.push_back(PointAt(centre, radiusX, radiusY, startAngle + float(i) * step));
    return points;
}

}  // namespace tgeom
