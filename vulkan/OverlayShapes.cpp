// The overlay painter's shapes: circles, ellipses and rectangles as outlines.
#include <numbers>

#include "foundation/ArcPoints.h"
#include "foundation/ChordSteps.h"
#include "foundation/Rectangle.h"
#include "vulkan/MainDevice.h"

namespace tegl {

namespace {

constexpr float kFullTurn = 2 * std::numbers::pi_v<float>;
// Ellipses keep the tolerance of the overlay at scale 1, whatever the painter's.
constexpr float kEllipseTolerance = 0.5f;

}  // namespace

// A radius that is zero, negative or NaN gives 0 segments, which DrawCircle takes as nothing to
// draw.
int CircleSegments(float radius, float tolerance)
{
    if (!(radius > 0)) return 0;
    return tgeom::RoundSteps(tgeom::ArcPieces(kFullTurn, radius, tolerance));
}

void TVulkan::DrawCircle(bool stroke, bool fill, tvect::V2f centre, float radius)
{
    const int segments = CircleSegments(radius, curveTolerance);
    if (segments < 2) return;
    std::vector<tvect::V2f> points;
    points.reserve(size_t(segments));
    // The tolerance follows the painter's scale through curveTolerance, unlike the fixed one of
    // the ellipses.
    tgeom::AppendArcPoints(centre, radius, segments, points, 0, kFullTurn, false);
    DrawPolyline(points, true, stroke, fill, 0);
}

void TVulkan::DrawEllipse(bool stroke, bool fill, tvect::V2f centre, float radiusX, float radiusY)
{
    // Written as negated comparisons so that a NaN radius is turned away too.
    if (!(radiusX > 0) || !(radiusY > 0)) return;
    DrawPolyline(tgeom::BuildEllipseArc(centre, radiusX, radiusY, kEllipseTolerance, 0, kFullTurn), true, stroke, fill,
                 0);
}

void TVulkan::DrawRect(bool stroke, bool fill, const float corners[4])
{
    // The two corners become an origin and a size: {10, 20, 40, 60} gives (10, 20) and (30, 40).
    // Corners in reverse order give a negative size, which is passed on unchanged.
    DrawPolyline(tgeom::BuildRectangle({corners[0], corners[1]}, {corners[2] - corners[0], corners[3] - corners[1]}),
                 true, stroke, fill, 0);
}

}  // namespace tegl
