// Triangulation of whole meshes and of single polygons, and the reduction passes.
#include <gtest/gtest.h>

#include <cmath>

#include "t3d/MeshData.h"
#include "tests/t3d/MeshTestSupport.h"

namespace t3d {
namespace {

using testing::AddGrid;
using testing::AddVertices;
using testing::ExpectConsistent;

// Cuts polygons into triangles, for a whole mesh with Triangulate or as an index list with
// TriangulatePolygon, and thins meshes with Reduce. In a whole mesh the triangles are appended
// while the split polygons stay as deleted records until Compact removes them, so table sizes and
// live counts differ in between. The first argument of Triangulate chooses between splitting the
// box's flat quads too and splitting only by shape within a tolerance. Reduce takes a number of
// passes and a polygon count below which it does nothing.
TEST(MeshTriangulate, BoxGives12TrianglesAnd18EdgesKeepingGroups)
{
    MeshData m;
    m.AddBox({0, 0, 0}, {1, 1, 1}, 4);
    // The normals must exist before the split so that they can be carried over. The limit is below
    // the box's right angles, so each corner holds its face normal.
    m.RebuildNormals(1.0471975511965976);
    m.Triangulate(true, 0);
    EXPECT_EQ(m.polygonCount, 12u);
    // The 12 box edges plus one diagonal for each of the 6 quads.
    EXPECT_EQ(m.edgeCount, 18u);
    EXPECT_EQ(m.triangleCount, 12u);
    EXPECT_EQ(m.polygons.size(), 18u);  // the six quads stay as deleted records
    for (uint32_t p = 0; p < 6; ++p) {
        EXPECT_TRUE(m.polygons[p].IsDeleted());
        EXPECT_NE(m.polygons[p].flags & kTriangulateFlag, 0u);
    }
    for (uint32_t p = 6; p < 18; ++p) {
        EXPECT_EQ(m.polygons[p].count, 3u);
        EXPECT_EQ(m.polygons[p].group, 4);
    }
    ExpectConsistent(m);
    const auto before = m.normalMap->values;
    // Compaction drops the six dead records and their corners, leaving 12 triangles with 12 * 3 =
    // 36 corners. The consistency check confirms that the corner map shrank with them.
    m.Compact(false);
    EXPECT_EQ(m.polygons.size(), 12u);
    EXPECT_EQ(m.corners.size(), 36u);
    ExpectConsistent(m);
    // Every triangle corner carries the normal its quad corner had: face normals here.
    for (uint32_t p = 0; p < 12; ++p) {
        m.ComputePolygonNormal(m.polygons[p]);
        for (uint32_t i = 0; i < 3; ++i) {
            const tvect::V3<float> n = m.normalMap->values[m.polygons[p].first + i];
            // Two unit vectors have a dot product of 1 only when they point the same way.
            EXPECT_NEAR(n.Dot(m.polygons[p].normal), 1.0f, 1e-5);
        }
    }
}

TEST(MeshTriangulate, PlanarityModeSplitsOnlyBentOrReflexPolygons)
{
    MeshData box;
    box.AddBox({0, 0, 0}, {1, 1, 1}, 0);
    const std::vector<int32_t> corners = box.corners;
    box.Triangulate(false, 0.01);
    EXPECT_EQ(box.corners, corners);
    EXPECT_FALSE(box.needsCompaction);

    struct Case {
        const char* what;
        std::vector<tvect::V3<double>> points;
        uint32_t triangles;  // 0: left alone
    };
    // With a tolerance of 0.01, a lift of 0.005 passes and one of 0.1 does not. The hexagon is
    // flat but has an inward corner at (1, 1), while the straight corner at (1, 0) in the next
    // case does not count as one. A split gives n - 2 triangles, so 4 for the hexagon.
    const Case cases[] = {
        {"flat square", {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, 0},
        {"lifted by 0.005", {{0, 0, 0}, {1, 0, 0}, {1, 1, 0.005}, {0, 1, 0}}, 0},
        {"lifted by 0.1", {{0, 0, 0}, {1, 0, 0}, {1, 1, 0.1}, {0, 1, 0}}, 2},
        {"L-shaped hexagon", {{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {1, 1, 0}, {1, 2, 0}, {0, 2, 0}}, 4},
        {"straight run ignored", {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {2, 1, 0}, {0, 1, 0}}, 0},
        {"zero-length edge", {{0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {0, 1, 0}}, 2},
    };
    for (const Case& c : cases) {
        MeshData m;
        // The empty list only creates the position map; the points come from a vector, which
        // cannot be passed as an initializer list.
        AddVertices(m, {});
        for (const auto& p : c.points) m.AddVertex(p);
        std::vector<uint32_t> all(c.points.size());
        for (uint32_t i = 0; i < all.size(); ++i) all[i] = i;
        ASSERT_NE(m.AddPolygon(all), kInvalidIndex) << c.what;
        m.Triangulate(false, 0.01);
        if (c.triangles == 0) {
            // Not even a deleted record may appear, since a split would have appended triangles to
            // the table.
            EXPECT_EQ(m.polygons.size(), 1u) << c.what;
        } else {
            EXPECT_TRUE(m.polygons[0].IsDeleted()) << c.what;
            EXPECT_EQ(m.polygonCount, c.triangles) << c.what;
        }
    }
}

TEST(MeshTriangulate, SinglePolygonIndexLists)
{
    MeshData m;
    AddVertices(m, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
    const uint32_t quad[4] = {0, 1, 2, 3};
    const uint32_t tri[3] = {0, 1, 2};
    m.AddPolygon(quad);
    m.AddPolygon(tri);
    std::vector<uint32_t> indices;
    m.TriangulatePolygon(m.polygons[0], 1e-5, indices);
    EXPECT_EQ(indices.size(), 6u);
    for (uint32_t i : indices) EXPECT_LT(i, 4u);
    indices.clear();
    m.TriangulatePolygon(m.polygons[1], 1e-5, indices);
    // The triangle's corners sit at 4 to 6 in the corner table, so 0, 1, 2 shows that the indices
    // are not positions in that table.
    EXPECT_EQ(indices, (std::vector<uint32_t>{0, 1, 2}));
    indices.clear();
    MeshPolygon tooSmall;
    tooSmall.count = 2;
    m.TriangulatePolygon(tooSmall, 1e-5, indices);
    EXPECT_TRUE(indices.empty());
}

TEST(MeshTriangulate, PolygonFacingDownYIsProjectedWithItsAreaKept)
{
    MeshData m;
    AddVertices(m, {{0, 0, 0}, {2, 0, 0}, {2, 0, 1}, {0, 0, 1}});
    const uint32_t quad[4] = {0, 1, 2, 3};
    m.AddPolygon(quad);
    // The sides (2, 0, 0) and (0, 0, 1) have the cross product (0, -2, 0), hence the downward
    // normal.
    ASSERT_EQ(m.PolygonNormal(m.polygons[0]), (tvect::V3<float>{0, -1, 0}));
    const auto points = m.ProjectPolygon2D(m.polygons[0], 1e-5);
    ASSERT_EQ(points.size(), 4u);
    double area = 0;
    // Half the sum of the cross products of successive points is the signed area, here 2 * 1. The
    // sign depends on how the projection turns the polygon, so only the size is checked. Dropping
    // Y is what keeps it; dropping X or Z would flatten the quad to a line.
    for (size_t i = 0; i < 4; ++i) area += points[i].Cross(points[(i + 1) % 4]) / 2;
    EXPECT_NEAR(std::fabs(area), 2.0, 1e-9);
}

TEST(MeshReduce, NothingHappensWithoutPassesOrBelowTheMinimum)
{
    MeshData grid;
    AddGrid(grid, 4, 4);
    const std::vector<int32_t> corners = grid.corners;
    // The grid has 16 quads, above the minimum of 12, so only the zero passes keep it unchanged.
    // The box below has passes to spend, but just 6 polygons.
    grid.Reduce(0, 12);
    EXPECT_EQ(grid.corners, corners);

    MeshData box;
    box.AddBox({0, 0, 0}, {1, 1, 1}, 0);
    const std::vector<int32_t> boxCorners = box.corners;
    box.Reduce(5, 12);
    EXPECT_EQ(box.corners, boxCorners);
}

TEST(MeshReduce, EqualEdgesCollapseByTheAngleRuleToMidpoints)
{
    MeshData m;
    AddGrid(m, 6, 6);
    m.Reduce(1, 12);
    EXPECT_LT(m.polygonCount, 36u);
    EXPECT_FALSE(m.needsCompaction);
    // Moved vertices make stored normals stale, so none may be left after a reduction.
    for (const MeshPolygon& p : m.polygons) EXPECT_FALSE(p.HasNormal());
    ExpectConsistent(m);
    bool moved = false;
    for (const tvect::V3<double>& p : m.positionMap->values) {
        // One pass can halve a unit edge once, so every coordinate is a multiple of 0.5. Halves
        // are exact in binary, which allows comparison without a tolerance.
        EXPECT_EQ(std::fmod(p.x * 2, 1.0), 0.0);  // grid points or midpoints of unit edges
        EXPECT_EQ(std::fmod(p.y * 2, 1.0), 0.0);
        // A coordinate off the whole numbers proves that some edge collapsed to its midpoint and
        // not onto one of its ends.
        moved = moved || std::fmod(p.x, 1.0) != 0 || std::fmod(p.y, 1.0) != 0;
    }
    EXPECT_TRUE(moved);
}

TEST(MeshReduce, PassesStopOnceBelowTheLowPolyMinimum)
{
    MeshData m;
    AddGrid(m, 16, 16, true);
    m.RebuildNormals(1.0471975511965976);
    uint32_t previous = m.polygonCount;
    for (int pass = 0; pass < 50 && m.polygonCount >= 12; ++pass) {
        m.Reduce(1, 12);
        ExpectConsistent(m);
        // A pass that removes nothing would leave the next one the same work, so the loop gives up
        // here; the assertion after it then fails if the minimum was not passed.
        if (m.polygonCount == previous) break;
        previous = m.polygonCount;
    }
    const uint32_t reached = m.polygonCount;
    ASSERT_LT(reached, 12u);  // the last pass started at 12 or more and went below
    // An identical mesh is reduced in one call, to compare with the one reduced a pass at a time.
    MeshData all;
    AddGrid(all, 16, 16, true);
    all.RebuildNormals(1.0471975511965976);
    all.Reduce(50, 12);
    EXPECT_EQ(all.polygonCount, reached);  // the same as pass by pass, stopping at the minimum
    ExpectConsistent(all);
    const std::vector<int32_t> corners = all.corners;
    // The mesh is already below the minimum, so 50 more passes must not touch a single corner.
    all.Reduce(50, 12);
    EXPECT_EQ(all.corners, corners);
}

}  // namespace
}  // namespace t3d
