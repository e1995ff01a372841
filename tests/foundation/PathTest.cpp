// Bezier flattening and polyline offsetting.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/Bezier.h"
#include "foundation/OffsetPolyline.h"

using tvect::V2;
using Points = std::vector<V2<float>>;
using Flags = std::vector<std::uint8_t>;

namespace {

::testing::AssertionResult PointsNear(const Points& actual, const Points& expected, float tol)
{
    // The size check comes first, since the loop below indexes both lists with the same i.
    if (actual.size() != expected.size())
        return ::testing::AssertionFailure() << actual.size() << " points, expected " << expected.size();
    // The comparison is written as a negated "<=" so that a NaN coordinate fails: each comparison
    // with NaN is false, whereas a plain "> tol" test would let it pass.
    for (std::size_t i = 0; i < actual.size(); ++i)
        if (!(std::fabs(actual[i].x - expected[i].x) <= tol && std::fabs(actual[i].y - expected[i].y) <= tol))
            return ::testing::AssertionFailure() << "point " << i << ": (" << actual[i].x << ", " << actual[i].y
                                                 << ") vs (" << expected[i].x << ", " << expected[i].y << ")";
    return ::testing::AssertionSuccess();
}

// Control points of a unit quarter circle from (1, 0) to (0, 1).
const float kK = 0.5522847f;
// The inner points lie kK along the tangents at both ends: straight up from (1, 0) and straight
// right from (0, 1). Points on the curve therefore have a length close to 1, which the tests use
// as their measure.
const V2<float> kQ0{1, 0}, kQ1{1, kK}, kQ2{kK, 1}, kQ3{0, 1};

}  // namespace

// The start point is never written by the flattening; the caller has to add it if the outline
// needs it. All four control points lie on one line here, so no split is needed and only p3 is
// appended.
TEST(Bezier, StraightCubicAppendsOnlyTheEnd)
{
    Points p;
    tgeom::FlattenCubicBezier({0, 0}, {1, 0}, {2, 0}, {3, 0}, 0.01f, p, 0);
    EXPECT_EQ(p, (Points{{3, 0}}));
}

TEST(Bezier, QuarterCircleFollowsTheArcAndEndsAtTheEnd)
{
    Points coarse;
    tgeom::FlattenCubicBezier(kQ0, kQ1, kQ2, kQ3, 0.01f, coarse, 0);
    Points fine;
    tgeom::FlattenCubicBezier(kQ0, kQ1, kQ2, kQ3, 1e-5f, fine, 0);
    // An assertion that ends the test, because back() on an empty list is undefined.
    ASSERT_GE(coarse.size(), 2u);
    EXPECT_GT(fine.size(), coarse.size());
    EXPECT_EQ(coarse.back(), kQ3);
    EXPECT_EQ(fine.back(), kQ3);
    // The bound cannot follow the 1e-5 tolerance: a cubic only approximates a circle, and this one
    // strays from radius 1 by up to about 2.7e-4 even where the flattening is exact.
    for (const V2<float>& q : fine) EXPECT_NEAR(q.Length(), 1, 3e-4);
}

// A point equal to the last one in the list is not added again. With (2, 3) already present the
// list stays at one point; with an empty list there is nothing to compare with, so the end is
// added once.
TEST(Bezier, CollapsedCurveAddsNoRepeatedPoints)
{
    // An SVG "c0,0 0,0 0,0": never flat, so every piece reaches the depth limit.
    Points p{{2, 3}};
    tgeom::FlattenCubicBezier({2, 3}, {2, 3}, {2, 3}, {2, 3}, 0.5f, p, 0);
    EXPECT_EQ(p, (Points{{2, 3}}));
    Points alone;
    tgeom::FlattenCubicBezier({2, 3}, {2, 3}, {2, 3}, {2, 3}, 0.5f, alone, 0);
    EXPECT_EQ(alone, (Points{{2, 3}}));
}

TEST(Bezier, DepthLimitStillReachesTheEnd)
{
    // With a zero tolerance no curved piece is ever flat; the pieces at the limit are kept, so
    // the outline is 1024 pieces long and ends at p3 instead of being dropped.
    Points p;
    tgeom::FlattenCubicBezier(kQ0, kQ1, kQ2, kQ3, 0, p, 0);
    // 1024 is 2 to the 10th: ten rounds of halving, with each final piece adding its own end
    // point. A change of the depth limit changes this number.
    ASSERT_EQ(p.size(), 1024u);
    EXPECT_EQ(p.back(), kQ3);
    for (const V2<float>& q : p) EXPECT_NEAR(q.Length(), 1, 3e-4);

    // A closed loop (p0 == p3) is split rather than taken as a point.
    Points loop;
    // The chord from p0 to p3 has no length here, so flatness cannot be judged by the distance
    // between the ends. The curve rises to (0, 0.75) at its middle before it comes back.
    tgeom::FlattenCubicBezier({0, 0}, {1, 1}, {-1, 1}, {0, 0}, 0.01f, loop, 0);
    EXPECT_GT(loop.size(), 4u);
    EXPECT_EQ(loop.back(), (V2<float>{0, 0}));
}

TEST(OffsetPolyline, TinyDistanceReturnsTheInput)
{
    const Points square{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // Filled with two stale nines to show that the flags are resized to one per point and cleared,
    // even when the points come back unchanged.
    Flags flags{9, 9};
    EXPECT_EQ(tgeom::OffsetPolyline(square, true, 0.00005f, 2, &flags), square);
    EXPECT_EQ(flags, (Flags{0, 0, 0, 0}));
    EXPECT_EQ(tgeom::OffsetPolyline(square, false, -0.00005f, 2, nullptr), square);
}

// The square runs from (0, 0) to (1, 0) and on to (1, 1), and a positive distance moves each edge
// to the outside, so the bottom edge goes to y = -1. A negative distance moves it inwards.
TEST(OffsetPolyline, ClosedSquareMitresOrBevels)
{
    const Points square{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    Flags flags;
    // A right-angle mitre reaches sqrt 2 distances: within a limit of 2.
    EXPECT_TRUE(
        PointsNear(tgeom::OffsetPolyline(square, true, 1, 2, &flags), {{-1, -1}, {2, -1}, {2, 2}, {-1, 2}}, 1e-5f));
    EXPECT_EQ(flags, (Flags{0, 0, 0, 0}));

    // The mitre length of 1.414 is now over the limit of 1.2, so each corner becomes two points.
    // Corner (0, 0) gives (-1, 0) from the edge that arrives and (0, -1) from the edge that
    // leaves. The flag is 1 on the first point of such a pair and 0 on the second.
    EXPECT_TRUE(PointsNear(tgeom::OffsetPolyline(square, true, 1, 1.2f, &flags),
                           {{-1, 0}, {0, -1}, {1, -1}, {2, 0}, {2, 1}, {1, 2}, {0, 2}, {-1, 1}}, 1e-5f));
    EXPECT_EQ(flags, (Flags{1, 0, 1, 0, 1, 0, 1, 0}));

    // Inner corners always mitre, whatever the limit.
    EXPECT_TRUE(PointsNear(tgeom::OffsetPolyline(square, true, -0.25f, 1, &flags),
                           {{0.25f, 0.25f}, {0.75f, 0.25f}, {0.75f, 0.75f}, {0.25f, 0.75f}}, 1e-5f));
    EXPECT_EQ(flags, (Flags{0, 0, 0, 0}));
}

// An open line has no neighbour across its ends, so each end moves at right angles to its single
// segment: (1, 1) after an upward segment goes to (2, 1). Only the middle corner is mitred, to (2,
// -1).
TEST(OffsetPolyline, OpenEndsFollowTheirOwnSegment)
{
    EXPECT_TRUE(PointsNear(tgeom::OffsetPolyline({{0, 0}, {1, 0}, {2, 0}}, false, 1, 2, nullptr),
                           {{0, -1}, {1, -1}, {2, -1}}, 1e-6f));
    EXPECT_TRUE(PointsNear(tgeom::OffsetPolyline({{0, 0}, {1, 0}, {1, 1}}, false, 1, 4, nullptr),
                           {{0, -1}, {2, -1}, {2, 1}}, 1e-5f));
}

TEST(OffsetPolyline, DegenerateLinesStayInsideTheirPoints)
{
    const struct {
        const char* what;
        Points points;
        bool closed;
    } cases[] = {
        {"empty", {}, false},
        {"single point", {{1, 2}}, false},
        {"single point closed", {{1, 2}}, true},
        {"repeated point", {{0, 0}, {0, 0}, {1, 0}}, false},
        {"all one point", {{1, 1}, {1, 1}, {1, 1}}, true},
        {"there and back", {{0, 0}, {1, 0}, {0, 0}}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Flags flags;
        const Points out = tgeom::OffsetPolyline(c.points, c.closed, 0.5f, 2, &flags);
        // The flags run parallel to the points in every case, the empty one included. Corners may
        // add points but none are dropped, and a segment of zero length, which has no direction to
        // normalise, must not leak NaN or infinity into the result.
        EXPECT_EQ(out.size(), flags.size());
        EXPECT_GE(out.size(), c.points.size());
        for (const V2<float>& p : out) EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
    }
}
