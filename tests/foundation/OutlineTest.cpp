// Arc, circle, ellipse, rectangle, band and projected-box outlines.
#include <cmath>
#include <numbers>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/ArcPoints.h"
#include "foundation/ChordSteps.h"
#include "foundation/Rectangle.h"
#include "foundation/ScreenBox.h"
#include "foundation/TaperedBand.h"

using tvect::V2;
using Points = std::vector<V2<float>>;

namespace {

// Compares the points of the outline builders with values worked out by hand. Order and count
// matter as much as position, since the points are joined in turn, and y grows downward on the
// screen. Other tests pass zero sizes and zero, oversized or NaN tolerances, where the builders
// must still give a bounded number of finite points. The last test projects a box and checks its
// screen rectangle.
constexpr float kPi = std::numbers::pi_v<float>;

::testing::AssertionResult PointsNear(const Points& actual, const Points& expected, float tol)
{
    // The counts must agree first, as the loop reads both lists with one index.
    if (actual.size() != expected.size())
        return ::testing::AssertionFailure() << actual.size() << " points, expected " << expected.size();
    // Written as a negated <= so that a NaN coordinate fails instead of passing.
    for (std::size_t i = 0; i < actual.size(); ++i)
        if (!(std::fabs(actual[i].x - expected[i].x) <= tol && std::fabs(actual[i].y - expected[i].y) <= tol))
            return ::testing::AssertionFailure() << "point " << i << ": (" << actual[i].x << ", " << actual[i].y
                                                 << ") vs (" << expected[i].x << ", " << expected[i].y << ")";
    return ::testing::AssertionSuccess();
}

bool AllFinite(const Points& points)
{
    for (const V2<float>& p : points)
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
    return true;
}

}  // namespace

TEST(ArcPoints, AngleZeroIsUpAndAnglesTurnClockwiseOnScreen)
{
    Points p;
    tgeom::AppendArcPoints({10, 20}, 2, 4, p, 0, kPi, false);
    // Four steps of 45 degrees would start at (10, 18), but false leaves that first point out, so
    // the arc can continue an outline that already ends there.
    EXPECT_TRUE(PointsNear(p,
                           {{10 + std::sqrt(2.0f), 20 - std::sqrt(2.0f)},
                            {12, 20},
                            {10 + std::sqrt(2.0f), 20 + std::sqrt(2.0f)},
                            {10, 22}},
                           1e-5f));

    p.assign(1, {-1, -1});  // appends after what is there
    tgeom::AppendArcPoints({0, 0}, 1, 2, p, 0, kPi, true);
    EXPECT_TRUE(PointsNear(p, {{-1, -1}, {0, -1}, {1, 0}, {0, 1}}, 1e-6f));
}

TEST(ArcPoints, BackwardArcGoesTheLongWayRound)
{
    Points p;
    tgeom::AppendArcPoints({0, 0}, 1, 2, p, kPi, 0, true);
    // An end below the start is taken one turn further, so the arc runs from pi to 2 pi through
    // (-1, 0). Counting the angle down would pass through (1, 0).
    EXPECT_TRUE(PointsNear(p, {{0, 1}, {-1, 0}, {0, -1}}, 1e-6f));
}

TEST(ArcPoints, ZeroCountGivesAtMostTheFirstPoint)
{
    Points p;
    // With no steps there is no step angle to divide out; only the first point can come, and only
    // when it is asked for.
    tgeom::AppendArcPoints({0, 0}, 1, 0, p, 0.5f, 2, true);
    ASSERT_EQ(p.size(), 1u);
    EXPECT_TRUE(AllFinite(p));
    p.clear();
    tgeom::AppendArcPoints({0, 0}, 1, 0, p, 0.5f, 2, false);
    EXPECT_TRUE(p.empty());
}

TEST(ArcPoints, CircleStartsAtTheStartAngle)
{
    // Height of the two other corners: 5 sin 60 degrees, about 4.33. The start angle pi / 2 points
    // right, and the next corner lies clockwise, below the centre.
    const float h = 5 * std::sqrt(3.0f) / 2;
    EXPECT_TRUE(
        PointsNear(tgeom::BuildCircle({10, 10}, 5, 3, kPi / 2), {{15, 10}, {7.5f, 10 + h}, {7.5f, 10 - h}}, 1e-5f));
    EXPECT_TRUE(tgeom::BuildCircle({0, 0}, 1, 0, 0).empty());
}

TEST(ArcPoints, EllipseCountComesFromTheWholeEllipse)
{
    // 2 pi / (2 acos(0.95)) = 9.89, so 10 points for the full turn and for the half.
    const Points full = tgeom::BuildEllipseArc({0, 0}, 10, 5, 0.5f, 0, 2 * kPi);
    // The 0.95 is 1 - 0.5 / 10, the tolerance over the larger radius.
    ASSERT_EQ(full.size(), 10u);
    EXPECT_TRUE(PointsNear({full[0]}, {{0, -5}}, 1e-5f));
    for (std::size_t i = 0; i < full.size(); ++i) {
        // Cosine and sine count from the right, while angle 0 is up here, hence the quarter turn
        // taken off.
        const float a = 2 * kPi * float(i) / 10 - kPi / 2;
        EXPECT_TRUE(PointsNear({full[i]}, {{10 * std::cos(a), 5 * std::sin(a)}}, 1e-4f));
    }
    const Points half = tgeom::BuildEllipseArc({0, 0}, 10, 5, 0.5f, 0, kPi);
    // Ten steps over half a turn are pi / 10 each, so point 5 is at pi / 2, the rightmost one.
    ASSERT_EQ(half.size(), 10u);
    EXPECT_TRUE(PointsNear({half[5]}, {{10, 0}}, 1e-4f));  // the end angle itself is not emitted
}

TEST(ArcPoints, EllipseWithDegenerateToleranceStaysBounded)
{
    // Zero tolerance would need endless steps and stops at the maximum. A tolerance of 5 on a
    // radius of 1 gives 1 - 5 = -4, which has no arc cosine, and ends as a single point. With one
    // radius zero the other still sets the count.
    const struct {
        const char* what;
        float rx, ry, tol;
        std::size_t count;
    } cases[] = {
        {"zero tolerance", 10, 10, 0, tgeom::kMaxArcSteps},
        {"tolerance over twice the radius", 1, 1, 5, 1},
        {"zero radii", 0, 0, 0.5f, 1},
        {"zero radii and tolerance", 0, 0, 0, 1},
        {"one zero radius", 0, 10, 0.5f, 10},
        {"NaN tolerance", 10, 10, std::nanf(""), 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Points p = tgeom::BuildEllipseArc({1, 1}, c.rx, c.ry, c.tol, 0, 2 * kPi);
        EXPECT_EQ(p.size(), c.count);
        EXPECT_TRUE(AllFinite(p));
    }
}

TEST(Rectangle, CornersClockwiseOnScreenFromTopLeft)
{
    // The second argument is a size, not a corner: (1, 2) + (3, 4) = (4, 6).
    EXPECT_EQ(tgeom::BuildRectangle({1, 2}, {3, 4}), (Points{{1, 2}, {4, 2}, {4, 6}, {1, 6}}));
}

TEST(Rectangle, RoundedCornersAreQuarterCircles)
{
    // (pi/2) / (2 acos(0.95)) = 2.47: two pieces, three points per rounded corner.
    const Points p = tgeom::BuildRoundedRectangle({0, 0}, {10, 6}, 2, 0.1f, true, true, true, true);
    ASSERT_EQ(p.size(), 12u);
    // Distance of a corner arc's middle point from both sides: 2 - 2 cos 45 degrees, about 0.59.
    const float d = 2 - std::sqrt(2.0f);
    EXPECT_TRUE(PointsNear(p,
                           {{0, 2},
                            {d, d},
                            {2, 0},
                            {8, 0},
                            {10 - d, d},
                            {10, 2},
                            {10, 4},
                            {10 - d, 6 - d},
                            {8, 6},
                            {2, 6},
                            {d, 6 - d},
                            {0, 4}},
                           1e-5f));

    // The flags go clockwise from the top left, so only the top right is rounded here and the
    // others give one point each.
    const Points mixed = tgeom::BuildRoundedRectangle({0, 0}, {10, 6}, 2, 0.1f, false, true, false, false);
    EXPECT_TRUE(PointsNear(mixed, {{0, 0}, {8, 0}, {10 - d, d}, {10, 2}, {10, 6}, {0, 6}}, 1e-5f));
}

TEST(Rectangle, CoarseToleranceChamfersInsteadOfGivingNaN)
{
    // A tolerance between the radius and twice it rounds to zero pieces per corner.
    const Points p = tgeom::BuildRoundedRectangle({0, 0}, {10, 6}, 2, 3, true, false, false, false);
    // 1 - 3 / 2 = -0.5 gives a piece of about 4.19 radians, and a quarter turn is 0.375 of that.
    // The corner keeps just its two ends, joined by a straight cut.
    EXPECT_TRUE(PointsNear(p, {{0, 2}, {2, 0}, {10, 0}, {10, 6}, {0, 6}}, 1e-5f));

    // Each value breaks the step formula in its own way: 0 gives a step of zero, 5 leaves the
    // range of the arc cosine, and NaN spreads. The radius of 0 adds a division by zero.
    for (float tol : {0.0f, 5.0f, std::nanf("")}) {
        SCOPED_TRACE(tol);
        EXPECT_TRUE(AllFinite(tgeom::BuildRoundedRectangle({0, 0}, {10, 6}, 0, tol, true, true, true, true)));
        EXPECT_TRUE(AllFinite(tgeom::BuildRoundedRectangle({0, 0}, {10, 6}, 2, tol, true, true, true, true)));
    }
}

TEST(TaperedBand, ArrowPoints)
{
    // Band width 2, head length 3 and head width 4 give half widths of 1 and 2 and a head base at
    // 10 - 3 = 7. The points run up one side to the tip and back down the other.
    EXPECT_TRUE(PointsNear(tgeom::BuildTaperedBand({0, 0}, {10, 0}, 2, 3, 4, 1, 1),
                           {{0, -1}, {7, -1}, {7, -2}, {10, 0}, {7, 2}, {7, 1}, {0, 1}}, 1e-6f));
    // Width scale 1 at the tail, 0.5 at the tip: 0.65 at the head's base, 7/10 of the way.
    EXPECT_TRUE(PointsNear(tgeom::BuildTaperedBand({0, 0}, {0, 10}, 2, 3, 4, 1, 0.5f),
                           {{1, 0}, {0.65f, 7}, {1.3f, 7}, {0, 10}, {-1.3f, 7}, {-0.65f, 7}, {-1, 0}}, 1e-6f));
}

TEST(TaperedBand, ZeroLengthBandIsFinite)
{
    // Tail and tip coincide, so there is no direction to take the sides from; only the count and
    // finite values are required.
    const Points p = tgeom::BuildTaperedBand({3, 4}, {3, 4}, 2, 3, 4, 1, 0.5f);
    ASSERT_EQ(p.size(), 7u);
    EXPECT_TRUE(AllFinite(p));
}

TEST(ScreenBox, CornersProjectThroughTheFieldOfView)
{
    // A 90-degree field of view on a 100-pixel-high view: 50 pixels per unit at depth 1.
    tgeom::ScreenRect r;
    // The view looks along negative z, so the face at z = -5 is nearest and sets the size: 50 / 5
    // = 10 pixels to each side of the centre (100, 50).
    tgeom::ProjectBoxToScreen({200, 100}, {-1, -1, -10}, {1, 1, -5}, r, kPi / 2, {});
    EXPECT_FLOAT_EQ(r.minX, 90);
    EXPECT_FLOAT_EQ(r.maxX, 110);
    EXPECT_FLOAT_EQ(r.minY, 40);
    EXPECT_FLOAT_EQ(r.maxY, 60);

    // The camera transform moves the box before projection; y up becomes y down.
    tgeom::ProjectBoxToScreen({200, 100}, {0, 0, 0}, {1, 1, 0}, r, kPi / 2, {{}, {0, 0, -10}});
    // Moved to depth 10, one unit is 5 pixels. The box's upper edge y = 1 lands at 50 - 5 = 45 and
    // so becomes minY.
    EXPECT_FLOAT_EQ(r.minX, 100);
    EXPECT_FLOAT_EQ(r.maxX, 105);
    EXPECT_FLOAT_EQ(r.minY, 45);
    EXPECT_FLOAT_EQ(r.maxY, 50);
}
