// Ray/triangle, line/line and point/segment tests.
#include <cmath>

#include <gtest/gtest.h>

#include "foundation/Intersect.h"
#include "tests/foundation/MathTestHelpers.h"

using tvect::V2;
using tvect::V3;

namespace {

// Checks three geometric queries that answer with a bool and give their results through output
// parameters. The outputs are preset to marker values, so that a rejected call shows what it
// wrote: the ray and line queries leave them alone, while the segment query may have set the
// distance already. The three corners form a right triangle in the plane z = 0, with its legs
// along x and y.
const V3<float> kA{0, 0, 0};
const V3<float> kB{1, 0, 0};
const V3<float> kC{0, 1, 0};

}  // namespace

TEST(IntersectRayTriangle, HitsFromAbove)
{
    V3<float> hit{};
    // The direction need not have unit length: half of (0, 0, -2) reaches the plane, and the hit
    // is given as a point, not as a ray parameter.
    ASSERT_TRUE(tgeom::IntersectRayTriangle({0.25f, 0.25f, 1}, {0, 0, -2}, kA, kB, kC, hit, 1e-6f));
    EXPECT_TRUE(VectorNear(hit, V3<float>{0.25f, 0.25f, 0}, 1e-6));
    // The winding does not matter.
    ASSERT_TRUE(tgeom::IntersectRayTriangle({0.25f, 0.25f, 1}, {0, 0, -1}, kA, kC, kB, hit, 1e-6f));
    EXPECT_TRUE(VectorNear(hit, V3<float>{0.25f, 0.25f, 0}, 1e-6));
}

TEST(IntersectRayTriangle, MissesLeaveTheHitUntouched)
{
    struct Case {
        const char* what;
        V3<float> origin;
        V3<float> direction;
        V3<float> a, b, c;
        float epsilon;
    };
    const V3<float> o{0.25f, 0.25f, 1};
    // With these corners u and v are the x and y of the point in the plane, so 0.75 + 0.75 = 1.5
    // is outside although each is below 1. The rows with epsilon 0 show that degenerate input is
    // rejected without the help of a tolerance. A triangle at distance 0 from the origin is a miss
    // too.
    const Case cases[] = {
        {"behind the origin", o, {0, 0, 2}, kA, kB, kC, 1e-6f},
        {"parallel", o, {1, 0, 0}, kA, kB, kC, 1e-6f},
        {"outside u", {-0.5f, 0.25f, 1}, {0, 0, -1}, kA, kB, kC, 1e-6f},
        {"outside u + v", {0.75f, 0.75f, 1}, {0, 0, -1}, kA, kB, kC, 1e-6f},
        {"zero direction", o, {0, 0, 0}, kA, kB, kC, 0},
        {"zero-area triangle", o, {0, 0, -1}, kA, kB, {2, 0, 0}, 0},
        {"repeated corners", o, {0, 0, -1}, kA, kA, kA, 0},
        {"triangle at the origin's own depth", {0.25f, 0.25f, 0}, {0, 0, -1}, kA, kB, kC, 1e-6f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        V3<float> hit{7, 7, 7};
        EXPECT_FALSE(tgeom::IntersectRayTriangle(c.origin, c.direction, c.a, c.b, c.c, hit, c.epsilon));
        EXPECT_EQ(hit, (V3<float>{7, 7, 7}));
    }
}

TEST(IntersectLines2d, CrossingAndParallelLines)
{
    V2<double> p{};
    ASSERT_TRUE(tgeom::IntersectLines2d({0, 0}, {2, 2}, {0, 2}, {2, 0}, &p));
    EXPECT_DOUBLE_EQ(p.x, 1);
    EXPECT_DOUBLE_EQ(p.y, 1);
    // The lines, not the segments: they may meet beyond the given points.
    ASSERT_TRUE(tgeom::IntersectLines2d({0, 0}, {1, 0}, {5, 1}, {5, 2}, &p));
    // The lines are y = 0 and x = 5, so they meet well past x = 1, where the first pair of points
    // ends.
    EXPECT_DOUBLE_EQ(p.x, 5);
    EXPECT_DOUBLE_EQ(p.y, 0);
    // The output is optional: null asks only whether the lines meet.
    EXPECT_TRUE(tgeom::IntersectLines2d({0, 0}, {1, 0}, {5, 1}, {5, 2}, nullptr));

    // Set once and checked after three rejections, so none of them may write to it.
    p = {9, 9};
    EXPECT_FALSE(tgeom::IntersectLines2d({0, 0}, {1, 1}, {0, 1}, {1, 2}, &p));
    EXPECT_FALSE(tgeom::IntersectLines2d({0, 0}, {0, 0}, {0, 1}, {1, 2}, &p));  // a point is no line
    // The cross product of the two directions is about 0.000001, which still counts as parallel.
    EXPECT_FALSE(tgeom::IntersectLines2d({0, 0}, {1, 0}, {0, 1}, {1, 1.000001}, &p));
    EXPECT_EQ(p, (V2<double>{9, 9}));
}

TEST(DistanceToSegment, FootInsideTheSegment)
{
    float distance = -1;
    float parameter = -1;
    ASSERT_TRUE(tgeom::DistanceToSegment({1, 1}, {0, 0}, {2, 0}, 2, distance, parameter));
    EXPECT_FLOAT_EQ(distance, 1);
    // The parameter is a fraction of the segment, not a length: the foot (1, 0) lies halfway to
    // (2, 0).
    EXPECT_FLOAT_EQ(parameter, 0.5f);
    ASSERT_TRUE(tgeom::DistanceToSegment({0, 0}, {0, 0}, {2, 0}, 2, distance, parameter));
    EXPECT_FLOAT_EQ(distance, 0);
    EXPECT_FLOAT_EQ(parameter, 0);
    // A zero-length segment still answers for the point on it, with parameter 0.
    parameter = -1;
    ASSERT_TRUE(tgeom::DistanceToSegment({3, 4}, {3, 4}, {3, 4}, 1, distance, parameter));
    EXPECT_EQ(parameter, 0);
}

TEST(DistanceToSegment, Rejections)
{
    struct Case {
        const char* what;
        V2<float> a, s, e;
        float limit;
        bool distanceWritten;
    };
    // A false answer may still have changed the distance: only the point behind the start is
    // turned away before it is written. The parameter is written on success alone. The zero-length
    // row is about 1.41 away and within its limit of 2, yet it fails because the point is not on
    // the segment.
    const Case cases[] = {
        {"foot beyond the end", {1, 1}, {0, 0}, {0.5f, 0}, 2, true},
        {"behind the start", {-1, 1}, {0, 0}, {2, 0}, 2, false},
        {"too far", {1, 3}, {0, 0}, {2, 0}, 2, true},
        {"zero-length segment", {1, 1}, {0, 0}, {0, 0}, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        float distance = -1;
        float parameter = -1;
        EXPECT_FALSE(tgeom::DistanceToSegment(c.a, c.s, c.e, c.limit, distance, parameter));
        EXPECT_EQ(distance != -1, c.distanceWritten);
        EXPECT_EQ(parameter, -1);
    }
}
