// Ear-clipping triangulation, including degenerate and self-intersecting input.
#include <cmath>
#include <limits>
#include <numbers>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/Triangulate.h"

using tvect::V2;
using tvect::V3;

namespace {

using Indices = std::vector<std::uint32_t>;

// Copies the points back to front, which turns a counter-clockwise outline into a clockwise one
// and negates its SignedArea.
std::vector<V2<double>> Reversed(std::vector<V2<double>> p) { return {p.rbegin(), p.rend()}; }

// Sums the cross products of neighbouring points, with the modulo closing the outline from the
// last point to the first. Counter-clockwise outlines come out positive: kSquare gives (0 + 1 + 1
// + 0) / 2 = 1.
double SignedArea(const std::vector<V2<double>>& p)
{
    double a = 0;
    for (std::size_t i = 0; i < p.size(); ++i) a += p[i].Cross(p[(i + 1) % p.size()]);
    return a / 2;
}

double TriangleArea(const std::vector<V2<double>>& p, std::uint32_t a, std::uint32_t b, std::uint32_t c)
{
    return (p[b] - p[a]).Cross(p[c] - p[a]) / 2;
}

// What holds for any input: n - 2 triangles of three distinct in-range indices, each ear
// (the middle index) clipped once.
::testing::AssertionResult WellFormed(const Indices& idx, std::size_t n)
{
    // Needs n of at least 2, because the unsigned n - 2 would wrap below that. Five points must
    // give 9 indices.
    if (idx.size() != 3 * (n - 2))
        return ::testing::AssertionFailure() << idx.size() << " indices for " << n << " points";
    std::set<std::uint32_t> ears;
    for (std::size_t t = 0; t < idx.size(); t += 3) {
        const std::uint32_t a = idx[t], b = idx[t + 1], c = idx[t + 2];
        if (a >= n || b >= n || c >= n || a == b || b == c || a == c)
            return ::testing::AssertionFailure() << "bad triangle " << a << " " << b << " " << c;
        // insert reports false in second when the index is already in the set, which means that
        // this vertex was cut off before.
        if (!ears.insert(b).second) return ::testing::AssertionFailure() << "vertex " << b << " clipped twice";
    }
    return ::testing::AssertionSuccess();
}

// A simple polygon's triangles all turn its way and cover exactly its area.
void ExpectTiles(const std::vector<V2<double>>& p)
{
    Indices idx;
    // A failed ASSERT leaves only this helper, not the test that called it, so the caller's
    // remaining shapes are still checked.
    ASSERT_TRUE(tgeom::TriangulatePolygon2d(p, idx));
    ASSERT_TRUE(WellFormed(idx, p.size()));
    const double area = SignedArea(p);
    double sum = 0;
    for (std::size_t t = 0; t < idx.size(); t += 3) {
        const double a = TriangleArea(p, idx[t], idx[t + 1], idx[t + 2]);
        // The product compares signs, so one check serves both windings. Triangles of zero area,
        // which collinear points can give, pass as well, and the small allowance covers rounding.
        EXPECT_GE(a * area, -1e-12) << "triangle " << t / 3 << " turns the wrong way";
        sum += a;
    }
    // The areas are signed, so a clockwise outline must add up to its negative area.
    EXPECT_NEAR(sum, area, 1e-9);
}

const std::vector<V2<double>> kSquare{{0, 0}, {1, 0}, {1, 1}, {0, 1}};

}  // namespace

TEST(Triangulate, SquareGivesTwoTrianglesFromTheLastVertex)
{
    Indices idx;
    ASSERT_TRUE(tgeom::TriangulatePolygon2d(kSquare, idx));
    // The first triangle joins the last vertex 3 with 0 and 1 and cuts off the middle one, 0. What
    // remains is 3, 1, 2. Exact indices pin the order of clipping as well as the shape.
    EXPECT_EQ(idx, (Indices{3, 0, 1, 3, 1, 2}));

    const std::vector<V2<float>> squareF{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // The expected indices are the same for each variant, so a result left over from the call
    // before could pass for a new one.
    idx.clear();
    ASSERT_TRUE(tgeom::TriangulatePolygon2f(squareF, idx));
    EXPECT_EQ(idx, (Indices{3, 0, 1, 3, 1, 2}));

    // The 3D variant ignores z.
    const std::vector<V3<float>> square3{{0, 0, 5}, {1, 0, -2}, {1, 1, 9}, {0, 1, 0}};
    idx.clear();
    ASSERT_TRUE(tgeom::TriangulatePolygon3f(square3, idx));
    EXPECT_EQ(idx, (Indices{3, 0, 1, 3, 1, 2}));
}

TEST(Triangulate, TriangleIsItself)
{
    Indices idx;
    ASSERT_TRUE(tgeom::TriangulatePolygon2d(std::vector<V2<double>>{{0, 0}, {1, 0}, {0, 1}}, idx));
    // With three points the answer starts at vertex 0, not at the last vertex as it does for the
    // square.
    EXPECT_EQ(idx, (Indices{0, 1, 2}));
}

TEST(Triangulate, FewerThanThreePointsFail)
{
    for (std::size_t n : {0u, 1u, 2u}) {
        SCOPED_TRACE(n);
        // The round brackets matter: they make n copies of one point, so n = 0 gives an empty
        // polygon.
        const std::vector<V2<double>> points(n, V2<double>{1, 2});
        Indices idx;
        EXPECT_FALSE(tgeom::TriangulatePolygon2d(points, idx));
        EXPECT_TRUE(idx.empty());
    }
}

TEST(Triangulate, SimplePolygonsAreTiledInBothWindings)
{
    std::vector<V2<double>> pentagon;
    for (int i = 0; i < 5; ++i)
        pentagon.push_back({std::cos(2 * std::numbers::pi * i / 5), std::sin(2 * std::numbers::pi * i / 5)});
    // The only reflex corner is (1, 1). The area is 3 + 2 = 5.
    const std::vector<V2<double>> lShape{{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}};
    // Three teeth with two notches between them, giving four reflex corners at height 1. The area
    // is 15 - 2 - 2 = 11.
    const std::vector<V2<double>> comb{{0, 0}, {5, 0}, {5, 3}, {4, 3}, {4, 1}, {3, 1},
                                       {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}};
    // A reflex vertex right behind the first ear's diagonal.
    const std::vector<V2<double>> arrow{{0, 0}, {4, 2}, {0, 4}, {1, 2}};
    // Collinear points along the sides.
    const std::vector<V2<double>> dottedSquare{{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}, {1, 2}, {0, 2}, {0, 1}};
    // The entries only refer to the point lists, so the lists must stay alive until the loop is
    // done.
    const struct {
        const char* name;
        const std::vector<V2<double>>& points;
    } shapes[] = {{"square", kSquare}, {"pentagon", pentagon}, {"L", lShape},
                  {"comb", comb},      {"arrow", arrow},       {"dotted square", dottedSquare}};
    for (const auto& shape : shapes) {
        SCOPED_TRACE(shape.name);
        ExpectTiles(shape.points);
        // This trace adds to the one with the shape's name, so a failure in the second run shows
        // both.
        SCOPED_TRACE("reversed");
        ExpectTiles(Reversed(shape.points));
    }
}

TEST(Triangulate, DegenerateInputStillGivesNMinusTwoTriangles)
{
    // Comparisons with NaN are false, so no ear test can be relied on to accept a vertex. The call
    // still has to end and clip n - 2 of them. Areas mean little for such input, so only
    // WellFormed is checked.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        const char* name;
        std::vector<V2<double>> points;
    } cases[] = {
        {"all on one line", {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}},
        {"line there and back", {{0, 0}, {1, 0}, {2, 0}, {1, 0}}},
        {"one point repeated", {{1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}}},
        {"repeated corners", {{0, 0}, {0, 0}, {1, 0}, {1, 0}, {1, 1}, {1, 1}, {0, 1}}},
        {"zero-area spike", {{0, 0}, {2, 0}, {2, 2}, {1, 2}, {1, 5}, {1, 2}, {0, 2}}},
        {"bow tie", {{0, 0}, {2, 2}, {2, 0}, {0, 2}}},
        {"star drawn in one stroke", {{0, 3}, {2, -3}, {-3, 1}, {3, 1}, {-2, -3}}},
        {"NaN coordinate", {{0, 0}, {1, 0}, {nan, 1}, {0, 1}, {0.5, 2}}},
        {"infinite coordinate", {{0, 0}, {inf, 0}, {1, 1}, {0, 1}}},
        {"all NaN", {{nan, nan}, {nan, nan}, {nan, nan}, {nan, nan}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Indices idx;
        ASSERT_TRUE(tgeom::TriangulatePolygon2d(c.points, idx));
        EXPECT_TRUE(WellFormed(idx, c.points.size()));

        std::vector<V2<float>> f;
        // The narrowing keeps NaN and infinity, so the float version meets the same special
        // values.
        for (const auto& p : c.points) f.push_back({float(p.x), float(p.y)});
        idx.clear();
        ASSERT_TRUE(tgeom::TriangulatePolygon2f(f, idx));
        EXPECT_TRUE(WellFormed(idx, f.size()));
    }
}

TEST(Triangulate, SplitSquareWithRepeatedPointsIsTiled)
{
    // A square with a slit: the two points on the slit coincide, so they must not block
    // each other's ears.
    ExpectTiles({{0, 0}, {2, 0}, {2, 2}, {1, 2}, {1, 1}, {1, 2}, {0, 2}});
}

TEST(Triangulate, LargeStarShapedPolygonIsTiled)
{
    std::vector<V2<double>> points;
    for (int i = 0; i < 500; ++i) {
        const double a = 2 * std::numbers::pi * i / 500;
        // The radius stays between 0.7 and 1.3 while the angle only grows, so the outline is
        // jagged but never crosses itself, as ExpectTiles requires.
        const double r = 1 + 0.3 * std::sin(17.0 * i) * std::sin(5.0 * i);
        points.push_back({r * std::cos(a), r * std::sin(a)});
    }
    ExpectTiles(points);
}
