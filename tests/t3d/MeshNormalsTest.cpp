// Polygon normals, smooth corner normals bounded by the smoothing angle, flipping and
// unified orientation.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "t3d/MeshData.h"
#include "tests/t3d/MeshTestSupport.h"

namespace t3d {
namespace {

using testing::AddVertices;
using testing::ExpectConsistent;

// Builds small meshes by hand or with AddBox, asks MeshData for normals or orientation, and
// compares the answers with vectors worked out in the test. Polygon normals come from
// PolygonNormal, corner normals from normalMap once RebuildNormals has run, or for one corner from
// SmoothCornerNormal. The smoothing angle is in radians, and the tests choose it below or above
// the angle between neighbouring faces. The orientation tests turn faces with FlipPolygon, then
// count how many UnifyOrientation turns in its turn.
constexpr double kDefaultSmoothing = 1.0471975511965976;  // pi / 3

// The tolerance is absolute, which suits unit vectors in single precision. The checks do not stop
// the test, so one failure reports each component that is off.
void ExpectNear(const tvect::V3<float>& a, const tvect::V3<float>& b, const char* what = "")
{
    EXPECT_NEAR(a.x, b.x, 1e-5) << what;
    EXPECT_NEAR(a.y, b.y, 1e-5) << what;
    EXPECT_NEAR(a.z, b.z, 1e-5) << what;
}

TEST(MeshNormals, UnitSquareFacesUpAndReversedDown)
{
    MeshData m;
    AddVertices(m, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
    const uint32_t up[4] = {0, 1, 2, 3};
    const uint32_t down[4] = {3, 2, 1, 0};
    m.AddPolygon(up);
    m.AddPolygon(down);
    // AddPolygon leaves the normal uncomputed. The first PolygonNormal call works it out and
    // stores it in the polygon, which is why the same query is true at the end.
    EXPECT_FALSE(m.polygons[0].HasNormal());
    EXPECT_EQ(m.PolygonNormal(m.polygons[0]), (tvect::V3<float>{0, 0, 1}));
    EXPECT_EQ(m.PolygonNormal(m.polygons[1]), (tvect::V3<float>{0, 0, -1}));
    EXPECT_TRUE(m.polygons[0].HasNormal());
}

TEST(MeshNormals, DegeneratePolygonsHaveZeroNormals)
{
    MeshData m;
    AddVertices(m, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
    const uint32_t line[3] = {0, 1, 2};
    m.AddPolygon(line);
    // Points on one line span no area, so there is no direction to normalize. The result must be
    // exactly zero; a division by the zero length would give NaN, which compares unequal.
    EXPECT_EQ(m.PolygonNormal(m.polygons[0]), (tvect::V3<float>{0, 0, 0}));
}

TEST(MeshNormals, CoplanarTrianglesShareSmoothNormalsForAnyLimit)
{
    // Both triangles have the normal (0, 0, 1), so blending them or keeping them apart gives the
    // same vector, even with a limit of 0.
    for (double limit : {0.0, kDefaultSmoothing, std::numbers::pi}) {
        MeshData m;
        AddVertices(m, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
        const uint32_t a[3] = {0, 1, 2};
        const uint32_t b[3] = {0, 2, 3};
        m.AddPolygon(a);
        m.AddPolygon(b);
        m.RebuildNormals(limit);
        for (const tvect::V3<float>& n : m.normalMap->values) ExpectNear(n, {0, 0, 1});
    }
}

TEST(MeshNormals, BoxCornersAreFaceNormalsBelowRightAnglesAndVertexNormalsAbove)
{
    // Box faces meet at pi / 2. Two limits lie clearly below it and one above, so rounding at the
    // right angle itself never decides the outcome.
    for (double limit : {std::numbers::pi / 4, kDefaultSmoothing, std::numbers::pi}) {
        MeshData m;
        m.AddBox({0, 0, 0}, {1, 1, 1}, 0);
        m.RebuildNormals(limit);
        ASSERT_NE(m.normalMap, nullptr);
        ASSERT_EQ(m.cornerMaps.size(), 1u);
        for (uint32_t p = 0; p < 6; ++p) {
            for (uint32_t i = 0; i < 4; ++i) {
                // Normals are stored per corner, so the index is the position in the corner table
                // and not a vertex number.
                const uint32_t c = m.polygons[p].first + i;
                const tvect::V3<float> n = m.normalMap->values[c];
                if (limit < std::numbers::pi / 2) {
                    ExpectNear(n, m.polygons[p].normal, "face");
                } else {
                    // The box spans 0..1, so the vertex normal points away from its centre.
                    const tvect::V3<double> v = m.positionMap->values[m.CornerVertex(m.corners[c])];
                    // The three face normals at a box vertex sum to (±1, ±1, ±1), of length
                    // sqrt(3). Vertex (1, 0, 1) therefore gets (s, -s, s) with s about 0.577.
                    const float s = 1 / std::sqrt(3.0f);
                    ExpectNear(n, {v.x > 0.5 ? s : -s, v.y > 0.5 ? s : -s, v.z > 0.5 ? s : -s}, "vertex");
                }
            }
        }
    }
}

TEST(MeshNormals, DefaultSmoothingAngleBlendsGentleFoldsAndKeepsSharpOnes)
{
    // Three quads in a strip: A flat, B folded up by 30 degrees, C by a further 90.
    const double c30 = std::cos(std::numbers::pi / 6), s30 = std::sin(std::numbers::pi / 6);
    // B runs one unit from x = 1 at 30 degrees and ends at (1.866, 0, 0.5). C runs one unit at 120
    // degrees and ends at (1.366, 0, 1.366).
    const tvect::V3<double> bEnd{1 + c30, 0, s30};
    const tvect::V3<double> cEnd{bEnd.x - 0.5, 0, bEnd.z + std::sqrt(3.0) / 2};
    MeshData m;
    AddVertices(m, {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {1, 1, 0}, bEnd, {bEnd.x, 1, bEnd.z}, cEnd, {cEnd.x, 1, cEnd.z}});
    // Each quad goes along a shared fold in the opposite direction to its neighbour: A takes 2 to
    // 3 and B takes 3 to 2. That keeps the three normals on the same side of the strip.
    const uint32_t a[4] = {0, 2, 3, 1};
    const uint32_t b[4] = {2, 4, 5, 3};
    const uint32_t c[4] = {4, 6, 7, 5};
    m.AddPolygon(a);
    m.AddPolygon(b);
    m.AddPolygon(c);
    m.RebuildNormals(kDefaultSmoothing);
    const tvect::V3<float> na = m.polygons[0].normal, nb = m.polygons[1].normal, nc = m.polygons[2].normal;
    // The expected blends hold only if the folds have these angles, one below the limit and one
    // above, so a wrong construction ends the test here.
    ASSERT_NEAR(na.AngleTo(nb), std::numbers::pi / 6, 1e-5);
    ASSERT_NEAR(nb.AngleTo(nc), std::numbers::pi / 2, 1e-5);
    const auto& n = m.normalMap->values;
    ExpectNear(n[0], na, "A away from the fold");
    // Corners 0 to 3 belong to A, 4 to 7 to B and 8 to 11 to C. Corners 1 and 4 both sit at vertex
    // 2, on the gentle fold; 5 and 8 both sit at vertex 4, on the sharp one.
    ExpectNear(n[1], (na + nb).Normalized(), "A at the gentle fold");
    ExpectNear(n[4], (na + nb).Normalized(), "B at the gentle fold");
    ExpectNear(n[5], nb, "B at the sharp fold");
    ExpectNear(n[8], nc, "C at the sharp fold");
}

TEST(MeshNormals, SmoothingWalkEndsOnSidesThatCycleWithoutTheStartPolygon)
{
    // Around vertex 0, polygon 0 meets 1 across edge 0, and 1 and 2 lie on both sides of
    // edges 1 and 2, listed first: the fan walk from 0 would go 1, 2, 1, 2, ... for ever.
    MeshData m;
    AddVertices(m, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    m.edges = {{0, 1, 0, 1}, {0, 2, 1, 2}, {0, 2, 2, 1}, {1, 2, kInvalidIndex, kInvalidIndex}};
    // A corner holds an edge number plus one, negative when the edge is walked backwards: 1 is
    // edge 0 from 0 to 1, 4 is edge 3 from 1 to 2, and -2 is edge 1 from 2 to 0. All three
    // polygons share this outline, so any blend of their normals is (0, 0, 1).
    m.corners = {1, 4, -2, 1, 4, -2, 1, 4, -2};
    m.polygons.resize(3);
    for (uint32_t p = 0; p < 3; ++p) {
        m.polygons[p].first = 3 * p;
        m.polygons[p].count = 3;
    }
    // Writing to the edge table does not enter the edges at their vertices, so vertex 0 gets its
    // list here.
    for (uint32_t e : {1u, 2u, 0u}) m.vertices[0].Append(e);
    ExpectNear(m.SmoothCornerNormal(0, 0, std::numbers::pi), {0, 0, 1});
}

TEST(MeshNormals, RebuildReplacesTheNormalMap)
{
    MeshData m;
    m.AddBox({0, 0, 0}, {1, 1, 1}, 0);
    EXPECT_EQ(m.normalMap, nullptr);
    m.RebuildNormals(kDefaultSmoothing);
    ASSERT_NE(m.normalMap, nullptr);
    EXPECT_EQ(m.cornerMaps.back().get(), m.normalMap);
    EXPECT_EQ(m.normalMap->Size(), 24u);
    // The identifier is copied before the second rebuild, because the map it belongs to is
    // replaced.
    const tutil::Guid first = m.normalMap->guid;
    m.RebuildNormals(kDefaultSmoothing);
    // Still one map: the second rebuild puts its map in the place of the first instead of adding
    // another.
    EXPECT_EQ(m.cornerMaps.size(), 1u);
    EXPECT_NE(m.normalMap->guid, first);
}

TEST(MeshOrientation, FlippingTwiceRestoresCornersValuesAndNormal)
{
    MeshData m;
    m.AddBox({0, 0, 0}, {1, 2, 3}, 0);
    m.RebuildNormals(kDefaultSmoothing);
    auto* uv = m.AddMap<Map_UV_i>(MapDomain::Corner);
    uv->AddItems(m.corners.size());
    // Each index is its own corner number, so after a flip the indices show where every corner's
    // data went.
    for (uint32_t c = 0; c < m.corners.size(); ++c) uv->indices[c] = c;
    const std::vector<int32_t> corners = m.corners;
    const auto normals = m.normalMap->values;
    const auto indices = uv->indices;
    const tvect::V3<float> normal = m.polygons[3].normal;

    ASSERT_TRUE(m.FlipPolygon(3));
    EXPECT_NE(m.corners, corners);
    ExpectNear(m.polygons[3].normal, -normal);
    const uint32_t f = m.polygons[3].first;
    EXPECT_EQ(m.CornerVertex(m.corners[f]), m.CornerVertex(corners[f]));  // the first corner keeps its vertex
    // The first corner stays put and the others reverse, so the order 0, 1, 2, 3 becomes 0, 3, 2,
    // 1 and slot 1 now holds what was in slot 3.
    EXPECT_EQ(uv->indices[f + 1], f + 3);
    ExpectNear(m.normalMap->values[f], -normals[f]);
    ExpectNear(m.PolygonNormal(m.polygons[3]), -normal);
    // The calls above can read a stored normal. Computing it afresh from the positions shows that
    // the reversed corners really give the negated direction.
    m.ComputePolygonNormal(m.polygons[3]);
    ExpectNear(m.polygons[3].normal, -normal);

    ASSERT_TRUE(m.FlipPolygon(3));
    EXPECT_EQ(m.corners, corners);
    EXPECT_EQ(m.normalMap->values, normals);
    EXPECT_EQ(uv->indices, indices);
    EXPECT_EQ(m.polygons[3].normal, normal);
    ExpectConsistent(m);
}

TEST(MeshOrientation, UnifyFlipsTheOddFaceOrFollowsPolygonZero)
{
    for (uint32_t reversed = 0; reversed < 6; ++reversed) {
        MeshData m;
        m.AddBox({0, 0, 0}, {1, 1, 1}, 0);
        const std::vector<int32_t> original = m.corners;
        m.FlipPolygon(reversed);
        const uint32_t flipped = m.UnifyOrientation();
        // Polygon 0 sets the orientation for its part. If it is the reversed one, the other five
        // follow it and the whole box ends inside out.
        if (reversed == 0) {
            EXPECT_EQ(flipped, 5u);
            MeshData all;
            all.AddBox({0, 0, 0}, {1, 1, 1}, 0);
            for (uint32_t p = 0; p < 6; ++p) all.FlipPolygon(p);
            EXPECT_EQ(m.corners, all.corners);
        } else {
            EXPECT_EQ(flipped, 1u) << reversed;
            EXPECT_EQ(m.corners, original) << reversed;
        }
        EXPECT_EQ(m.UnifyOrientation(), 0u);
    }
}

TEST(MeshOrientation, SeparatePartsKeepTheirOwnOrientation)
{
    MeshData m;
    m.AddBox({0, 0, 0}, {1, 1, 1}, 0);
    m.AddBox({5, 5, 5}, {6, 6, 6}, 0);
    for (uint32_t p = 6; p < 12; ++p) m.FlipPolygon(p);  // the second box turned inside out, consistently
    // This turns polygon 8 back outwards, making it the odd one of the second box.
    m.FlipPolygon(8);
    // The boxes share no edge, so only polygon 8 is turned. Making the second box face outwards
    // like the first would have taken five flips.
    EXPECT_EQ(m.UnifyOrientation(), 1u);
    EXPECT_EQ(m.UnifyOrientation(), 0u);
}

}  // namespace
}  // namespace t3d
