// Mesh data building: boxes, shared edges and their corner signs, refused polygons,
// edge-list capacities, bounds and the attribute map operations.
#include <gtest/gtest.h>

#include <limits>

#include "t3d/MeshData.h"
#include "tests/t3d/MeshTestSupport.h"

namespace t3d {
namespace {

using testing::AddVertices;
using testing::ExpectConsistent;

// A closed box has each edge between two quads, hence 6 * 4 / 2 = 12 edges and both sides set on
// each of them. A quad counts as 4 - 2 = 2 triangles, so six give 12. The vertices come in an
// order that puts the far corner at number 6.
TEST(MeshBuild, BoxHas8Vertices12Edges6Polygons24Corners12Triangles)
{
    MeshData m;
    m.AddBox({0, 0, 0}, {1, 2, 3}, 7);
    ASSERT_NE(m.positionMap, nullptr);
    EXPECT_EQ(m.vertexMaps.size(), 1u);
    EXPECT_EQ(m.vertexCount, 8u);
    EXPECT_EQ(m.edgeCount, 12u);
    EXPECT_EQ(m.polygonCount, 6u);
    EXPECT_EQ(m.cornerCount, 24u);
    EXPECT_EQ(m.triangleCount, 12u);
    EXPECT_EQ(m.edges.size(), 12u);
    for (const MeshEdge& e : m.edges) {
        EXPECT_NE(e.poly0, kInvalidIndex);
        EXPECT_NE(e.poly1, kInvalidIndex);
    }
    for (const MeshPolygon& p : m.polygons) EXPECT_EQ(p.group, 7);
    for (const VertexLinks& v : m.vertices) EXPECT_EQ(v.count, 3u);
    EXPECT_EQ(m.positionMap->values[6], (tvect::V3<double>{1, 2, 3}));
    ExpectConsistent(m);
}

// A corner stores its edge number plus one, so that edge 0 can carry a sign too. A negative value
// means the polygon runs the edge from its end to its start.
TEST(MeshBuild, CornersReferToEdgesPlusOneAlongAndMinusOneAgainst)
{
    MeshData m;
    m.AddBox({0, 0, 0}, {1, 1, 1}, 0);
    // Face 0 (1, 2, 3, 0) makes edges 0..3 along itself; face 1 (3, 7, 4, 0) makes 4..6
    // and runs 0 -> 3 against edge 2 (3 -> 0).
    EXPECT_EQ(std::vector<int32_t>(m.corners.begin(), m.corners.begin() + 8),
              (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, -3}));
    EXPECT_EQ(m.edges[2].from, 3u);
    EXPECT_EQ(m.edges[2].to, 0u);
    // The vertex of a corner is where the polygon enters the edge: for -3 that is the end of edge
    // 2 (vertex 0), for 3 its start (vertex 3).
    EXPECT_EQ(m.CornerVertex(-3), 0u);
    EXPECT_EQ(m.CornerVertex(3), 3u);
}

// The first triangle makes edges 0 to 2. The second finds 2 -> 0 with a free side and takes it, so
// it adds just 2 -> 3 and 3 -> 0, five in all.
TEST(MeshBuild, TwoTrianglesShareTheirDiagonal)
{
    MeshData m;
    AddVertices(m, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
    const uint32_t a[3] = {0, 1, 2};
    const uint32_t b[3] = {0, 2, 3};
    EXPECT_EQ(m.AddPolygon(a), 0u);
    EXPECT_EQ(m.AddPolygon(b), 1u);
    EXPECT_EQ(m.edgeCount, 5u);
    EXPECT_EQ(m.edges[2].from, 2u);  // made by the first triangle, 2 -> 0
    EXPECT_EQ(m.corners[3], -3);     // the second runs 0 -> 2, against it
    EXPECT_EQ(m.edges[2].poly0, 0u);
    EXPECT_EQ(m.edges[2].poly1, 1u);
    ExpectConsistent(m);
}

// An edge has two sides and takes a second polygon even in the same direction, so the repeated
// triangle gets positive corners on the old edges. The third finds both sides taken and makes
// edges 3 to 5.
TEST(MeshBuild, SameTriangleTwiceSharesEdgesAThirdMakesItsOwn)
{
    MeshData m;
    AddVertices(m, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    const uint32_t t[3] = {0, 1, 2};
    m.AddPolygon(t);
    m.AddPolygon(t);
    EXPECT_EQ(m.edgeCount, 3u);
    EXPECT_EQ(std::vector<int32_t>(m.corners.begin() + 3, m.corners.end()), (std::vector<int32_t>{1, 2, 3}));
    m.AddPolygon(t);
    EXPECT_EQ(m.edgeCount, 6u);
    EXPECT_EQ(std::vector<int32_t>(m.corners.begin() + 6, m.corners.end()), (std::vector<int32_t>{4, 5, 6}));
}

// The refused lists are too short, name a missing vertex, or have a vertex beside itself or one
// place away, counting around the end: {0, 1, 2, 0} closes on its own start.
TEST(MeshBuild, PolygonsRepeatingAVertexOrNamingAMissingOneAreRefused)
{
    const std::vector<std::vector<uint32_t>> refused = {
        {}, {0}, {0, 1}, {0, 1, 0, 2}, {0, 1, 2, 0}, {0, 1, 1, 2}, {0, 1, 2, 1}, {0, 0, 1}, {0, 1, 9}, {0, 1, 3}};
    for (const auto& list : refused) {
        MeshData m;
        AddVertices(m, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}});
        m.DeleteVertex(3, false, false);
        // Compaction takes the deleted vertex 3 out of the table, so {0, 1, 3} is out of range
        // here. The mesh after the loop stays uncompacted, where 3 is in range but marked deleted.
        m.Compact(false);
        EXPECT_EQ(m.AddPolygon(list), kInvalidIndex) << ::testing::PrintToString(list);
        EXPECT_TRUE(m.polygons.empty());
        EXPECT_TRUE(m.edges.empty());
        EXPECT_TRUE(m.corners.empty());
        // A refusal must leave nothing half built: in {0, 1, 9} the pair 0, 1 is good by itself,
        // yet no edge may be linked to vertex 0.
        EXPECT_EQ(m.vertices[0].count, 0u);
    }
    MeshData m;
    AddVertices(m, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}});
    m.DeleteVertex(3, false, false);
    const uint32_t usesDeleted[3] = {0, 1, 3};
    EXPECT_EQ(m.AddPolygon(usesDeleted), kInvalidIndex);
}

TEST(MeshBuild, EdgeListsGrowByTheSteppedCapacityRule)
{
    const uint32_t expected[] = {0, 2, 2, 4, 4, 6, 6, 9, 9, 9, 13, 13, 13, 13, 20, 20, 20, 20, 20, 20, 20, 30, 30};
    for (uint32_t n = 0; n < std::size(expected); ++n) EXPECT_EQ(VertexLinks::Capacity(n), expected[n]) << n;
    EXPECT_EQ(VertexLinks::Capacity(31), 40u);

    VertexLinks links;
    // Twenty-five entries need a capacity of 30, past the steps 2, 4, 6, 9, 13 and 20, and the
    // order of appending must hold through all the growth.
    for (uint32_t e = 0; e < 25; ++e) links.Append(e);
    ASSERT_EQ(links.count, 25u);
    for (uint32_t e = 0; e < 25; ++e) EXPECT_EQ(links.list[e], e);
    const VertexLinks copy = links;
    EXPECT_EQ(copy.count, 25u);
    // A copy needs a block of its own, or an edit of one list would show in the other.
    EXPECT_NE(copy.list, links.list);
    EXPECT_TRUE(links.Remove(24));
    EXPECT_FALSE(links.Remove(24));
    EXPECT_EQ(links.count, 24u);
}

TEST(MeshBuild, BoundsAreCachedUntilCleared)
{
    MeshData m;
    Box box;
    EXPECT_FALSE(m.GetBounds(box));
    m.AddBox({1, 2, 3}, {4, 5, 6}, 0);
    ASSERT_TRUE(m.GetBounds(box));
    EXPECT_EQ(box.min, (tvect::V3<double>{1, 2, 3}));
    EXPECT_EQ(box.max, (tvect::V3<double>{4, 5, 6}));
    // Writing straight into the map does not tell the mesh, so the next call still answers with
    // the box computed before. Clear drops that box along with the vertices.
    m.positionMap->values[0] = {-10, -10, -10};
    ASSERT_TRUE(m.GetBounds(box));
    EXPECT_EQ(box.min, (tvect::V3<double>{1, 2, 3}));
    m.Clear();
    EXPECT_FALSE(m.GetBounds(box));
}

TEST(MeshMaps, CreateByTagKnowsExactlyThreeTags)
{
    // The caller owns the map that CreateByTag returns, hence the unique_ptr; a tag it does not
    // know gives null.
    std::unique_ptr<Map> pos(Map::CreateByTag(0x706F7320));
    std::unique_ptr<Map> norm(Map::CreateByTag(0x6E6F726D));
    std::unique_ptr<Map> uv(Map::CreateByTag(0x55562020));
    ASSERT_NE(dynamic_cast<Map_Pos*>(pos.get()), nullptr);
    ASSERT_NE(dynamic_cast<Map_Normal*>(norm.get()), nullptr);
    ASSERT_NE(dynamic_cast<Map_UV_i*>(uv.get()), nullptr);
    EXPECT_EQ(uv->tag, kTagUV);
    EXPECT_TRUE(uv->IsIndexed());
    EXPECT_FALSE(pos->IsIndexed());
    EXPECT_NE(pos->guid, norm->guid);
    for (uint32_t tag : {0u, 0x20736F70u, 0x55560000u}) EXPECT_EQ(Map::CreateByTag(tag), nullptr);
}

TEST(MeshMaps, AverageValuesWritesTheMeanToEveryListedEntry)
{
    Map_Pos pos;
    pos.values = {{0, 0, 0}, {2, 4, 6}, {9, 9, 9}};
    pos.AverageValues({0, 1});
    EXPECT_EQ(pos.values[0], (tvect::V3<double>{1, 2, 3}));
    EXPECT_EQ(pos.values[1], (tvect::V3<double>{1, 2, 3}));
    EXPECT_EQ(pos.values[2], (tvect::V3<double>{9, 9, 9}));
    // Entry 0 already holds the mean from the first call, so x is (9 + 9 + 1) / 3 = 19 / 3 and z
    // is (9 + 9 + 3) / 3 = 7.
    pos.AverageValues({2, 2, 0});  // a twice-named entry counts twice
    EXPECT_EQ(pos.values[2], (tvect::V3<double>{19.0 / 3, 20.0 / 3, 7}));
}

TEST(MeshMaps, PurgeUnusedValuesKeepsUsedValuesAndRenumbersIndices)
{
    Map_UV_i uv;
    uv.values = {{1, 1}, {2, 2}, {3, 3}};
    // Only value 2 is in use, so it becomes value 0 and both indices follow it. The entry without
    // a value keeps kInvalidIndex and must not be taken for a reference.
    uv.indices = {2, kInvalidIndex, 2};
    uv.PurgeUnusedValues();
    EXPECT_EQ(uv.values, (std::vector<tvect::V2<float>>{{3, 3}}));
    EXPECT_EQ(uv.indices, (std::vector<uint32_t>{0, kInvalidIndex, 0}));
}

TEST(MeshMaps, EntryOperationsWorkOnIndicesOfIndexedMaps)
{
    Map_UV_i uv;
    uv.values = {{1, 1}};
    uv.AddItems(4);
    // Size counts the values, not the entries: four entries were added, each without a value, and
    // it stays 1.
    EXPECT_EQ(uv.Size(), 1u);
    EXPECT_EQ(uv.indices, (std::vector<uint32_t>(4, kInvalidIndex)));
    uv.indices = {0, 1, 2, 3};
    uv.ReverseRange(1, 3);
    EXPECT_EQ(uv.indices, (std::vector<uint32_t>{0, 3, 2, 1}));
    // Entries 2 and 3 move down by one place. Nothing is cut off, so the last slot keeps its old
    // content and 1 stands there twice.
    uv.MoveDown(1, 1, 2);
    EXPECT_EQ(uv.indices, (std::vector<uint32_t>{0, 2, 1, 1}));
    // The list gives each entry its new place, with kInvalidIndex for those to drop: entries 0 and
    // 2 stay, as 0 and 1.
    uv.KeepMapped({0, kInvalidIndex, 1, kInvalidIndex});
    EXPECT_EQ(uv.indices, (std::vector<uint32_t>{0, 1}));
    // The flag list may be shorter than the entries; entry 1 has no flag and is kept.
    uv.KeepUnflagged({true});
    EXPECT_EQ(uv.indices, (std::vector<uint32_t>{1}));
    uv.CopyValue(0, 5);  // beyond the entries: nothing
    EXPECT_EQ(uv.indices, (std::vector<uint32_t>{1}));
}

}  // namespace
}  // namespace t3d
