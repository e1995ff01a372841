// Mesh editing: deletion cascades, compaction, merging, copying, adjacency rebuilding,
// reduction of a stored mesh of unsound topology, and the refusal of indices that are out of range or already deleted.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "t3d/MeshBlock.h"
#include "t3d/MeshData.h"
#include "tests/t3d/MeshTestSupport.h"

namespace t3d {
namespace {

using testing::AddVertices;
using testing::ExpectConsistent;
using testing::PolygonVertices;

// Polygon vertex sequences of the live polygons, in table order.
std::vector<std::vector<uint32_t>> LiveFaces(const MeshData& m)
{
    std::vector<std::vector<uint32_t>> faces;
    for (uint32_t p = 0; p < m.polygons.size(); ++p) {
        // Deleted polygons stay in the table until compaction, so they are skipped. The lists
        // before and after Compact can then be compared directly, provided no vertex was
        // renumbered.
        if (!m.polygons[p].IsDeleted()) faces.push_back(PolygonVertices(m, p));
    }
    return faces;
}

// The two quads on the edge go with it: 24 - 8 = 16 corners and 12 - 4 = 8 triangles. Their other
// edges stay, each with one polygon left.
TEST(MeshEdit, DeletingABoxEdgeTakesItsTwoQuadsAndCompactKeepsCornerSigns)
{
    MeshData m;
    m.AddBox({0, 0, 0}, {1, 1, 1}, 0);
    // The ends are read first, since after compaction number 0 belongs to another edge.
    const uint32_t a = m.edges[0].from;
    const uint32_t b = m.edges[0].to;
    EXPECT_TRUE(m.DeleteEdge(0, false, false));
    EXPECT_EQ(m.vertexCount, 8u);
    EXPECT_EQ(m.edgeCount, 11u);
    EXPECT_EQ(m.polygonCount, 4u);
    EXPECT_EQ(m.cornerCount, 16u);
    EXPECT_EQ(m.triangleCount, 8u);
    EXPECT_TRUE(m.needsCompaction);
    ExpectConsistent(m);

    const auto before = LiveFaces(m);
    m.Compact(false);
    EXPECT_FALSE(m.needsCompaction);
    EXPECT_EQ(m.vertices.size(), 8u);
    EXPECT_EQ(m.edges.size(), 11u);
    EXPECT_EQ(m.polygons.size(), 4u);
    EXPECT_EQ(m.corners.size(), 16u);
    EXPECT_EQ(m.positionMap->Size(), 8u);
    // Dropping edge 0 shifts the number of each later edge by one, so Compact has to rewrite the
    // corners and keep their signs. A lost sign would make a corner start at the wrong end of its
    // edge and change these lists.
    EXPECT_EQ(LiveFaces(m), before);  // every corner still starts at its own vertex
    EXPECT_EQ(m.vertices[a].count, 2u);
    EXPECT_EQ(m.vertices[b].count, 2u);
    ExpectConsistent(m);
}

// The two deleted quads share only edge 0. Each of their other edges still borders a live quad,
// and both ends of edge 0 keep two edges, so the cleanup finds nothing bare.
TEST(MeshEdit, DeletingABoxEdgeWithBareCleanupDeletesNothingMore)
{
    MeshData m;
    m.AddBox({0, 0, 0}, {1, 1, 1}, 0);
    m.DeleteEdge(0, true, true);
    EXPECT_EQ(m.edgeCount, 11u);
    EXPECT_EQ(m.vertexCount, 8u);
    EXPECT_EQ(m.polygonCount, 4u);
    ExpectConsistent(m);
}

// Three edges and three quads meet at the vertex. The three quads left have 3 * 4 sides, three of
// them shared, which makes the 9 edges, and they still use the other seven vertices.
TEST(MeshEdit, DeletingABoxVertexLeavesTheThreeFarQuads)
{
    MeshData m;
    m.AddBox({0, 0, 0}, {1, 1, 1}, 0);
    EXPECT_TRUE(m.DeleteVertex(0, true, true));
    ExpectConsistent(m);
    EXPECT_EQ(m.vertexCount, 7u);
    EXPECT_EQ(m.edgeCount, 9u);
    EXPECT_EQ(m.polygonCount, 3u);
    // This has to run before Compact, while number 0 still means the deleted vertex.
    for (const auto& face : LiveFaces(m)) EXPECT_EQ(std::count(face.begin(), face.end(), 0u), 0);
    m.Compact(true);
    EXPECT_EQ(m.vertices.size(), 7u);
    EXPECT_EQ(m.positionMap->Size(), 7u);
    ExpectConsistent(m);
}

// Marking lowers vertexCount at once, but the records and their positions leave the tables only in
// Compact. The second call returns 0 because vertices already marked are not counted again.
TEST(MeshEdit, MarkIsolatedVerticesCountsOnlyNewOnes)
{
    MeshData m;
    m.AddBox({0, 0, 0}, {1, 1, 1}, 0);
    AddVertices(m, {{5, 5, 5}, {6, 6, 6}});
    EXPECT_EQ(m.MarkIsolatedVertices(), 2u);
    EXPECT_EQ(m.vertexCount, 8u);
    EXPECT_EQ(m.MarkIsolatedVertices(), 0u);
    m.Compact(false);
    EXPECT_EQ(m.vertices.size(), 8u);
    EXPECT_EQ(m.positionMap->Size(), 8u);
}

// Corner map whose value at every corner is its vertex number.
Map_Normal* AddVertexNumberCornerMap(MeshData& m)
{
    auto* map = m.AddMap<Map_Normal>(MapDomain::Corner);
    // The polygons are already in the mesh, so the entries are added here, one for each corner,
    // before they are written by index.
    map->AddItems(m.corners.size());
    for (uint32_t c = 0; c < m.corners.size(); ++c)
        map->values[c] = {static_cast<float>(m.CornerVertex(m.corners[c])), 0, 0};
    return map;
}

// Vertex 1 is kept and 0 goes. Triangles (0, 1, 2) and (0, 6, 1) collapse with edge 0-1, then 0-2
// fuses with 1-2 and 0-6 with 6-1. That leaves a fan of four triangles around vertex 1, with 5
// spokes and 4 rim edges.
TEST(MeshEdit, MergingTheEndsOfAFanEdgeDropsItsTwoTrianglesAndFusesTheirEdges)
{
    MeshData m;
    AddVertices(m, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {-1, 1, 0}, {-1, 0, 0}, {0, -1, 0}});
    for (uint32_t i = 1; i <= 6; ++i) {
        const uint32_t t[3] = {0, i, i % 6 + 1};
        m.AddPolygon(t);
    }
    const Map_Normal* values = AddVertexNumberCornerMap(m);
    ASSERT_EQ(m.edgeCount, 12u);
    EXPECT_TRUE(m.MergeVertex(1, 0, false));
    ExpectConsistent(m);
    EXPECT_EQ(m.vertexCount, 6u);
    EXPECT_EQ(m.polygonCount, 4u);
    EXPECT_EQ(m.edgeCount, 12u - 3u);  // the collapsed edge, and one of each fused pair
    for (uint32_t p = 0; p < m.polygons.size(); ++p) {
        if (m.polygons[p].IsDeleted()) continue;
        for (uint32_t i = 0; i < 3; ++i) {
            const uint32_t c = m.polygons[p].first + i;
            const uint32_t v = m.CornerVertex(m.corners[c]);
            const auto stored = static_cast<uint32_t>(values->values[c].x);
            // The merge changes the vertex a corner starts at but not the value stored for it, so
            // corners moved from 0 to 1 still hold 0. Any other difference would mean that values
            // had slipped to a neighbouring corner.
            EXPECT_TRUE(stored == v || (v == 1 && stored == 0)) << "polygon " << p << " corner " << i;
        }
    }
    m.Compact(false);
    ExpectConsistent(m);
}

// The collapsed edge 3 -> 0 closes the quad, so its two corners are the last and the first of the
// polygon's range. The first corner remains and now starts at vertex 3, so it must take over the
// value 3 from the dropped last corner. The others keep their places.
TEST(MeshEdit, CollapsingTheLastEdgeOfAQuadKeepsTheKeptVertexValueFirst)
{
    MeshData m;
    AddVertices(m, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
    const uint32_t q[4] = {0, 1, 2, 3};
    m.AddPolygon(q);
    const Map_Normal* values = AddVertexNumberCornerMap(m);
    EXPECT_TRUE(m.MergeVertex(3, 0, false));
    ExpectConsistent(m);
    ASSERT_EQ(m.polygons[0].count, 3u);
    EXPECT_EQ(PolygonVertices(m, 0), (std::vector<uint32_t>{3, 1, 2}));
    EXPECT_EQ(values->values[0].x, 3.0f);
    EXPECT_EQ(values->values[1].x, 1.0f);
    EXPECT_EQ(values->values[2].x, 2.0f);
    m.Compact(false);
    EXPECT_EQ(m.corners.size(), 3u);
    // The corner map has to shrink together with the corner table, or its values would no longer
    // line up with the corners.
    EXPECT_EQ(values->Size(), 3u);
    ExpectConsistent(m);
}

// The first vertex in the list survives and gets the mean of all listed positions: (0, 0, 0) and
// (2, 0, 0) give (1, 0, 0).
TEST(MeshEdit, MergeVertexListAveragesPositions)
{
    MeshData m;
    m.AddBox({0, 0, 0}, {2, 2, 2}, 0);
    m.MergeVertexList({0, 1});
    EXPECT_EQ(m.positionMap->values[0], (tvect::V3<double>{1, 0, 0}));
    EXPECT_TRUE(m.vertices[1].IsDeleted());
    ExpectConsistent(m);
    m.Compact(true);
    ExpectConsistent(m);
}

TEST(MeshEdit, AssignMakesAnIndependentCopyWithTheSameMapIdentities)
{
    MeshData m;
    m.AddBox({0, 0, 0}, {1, 1, 1}, 3);
    auto* uv = m.AddMap<Map_UV_i>(MapDomain::Corner);
    uv->AddItems(m.corners.size());
    uv->values = {{0.5f, 0.25f}};
    uv->indices[5] = 0;
    m.uvMap = uv;
    // The deletion is left uncompacted so that the copy has to carry over a deleted record as
    // well.
    m.DeletePolygon(2, false, false);

    MeshData copy;
    copy.Assign(m);
    // Assigning a mesh to itself must leave it as it is; clearing the target first would lose the
    // content.
    copy.Assign(copy);
    ASSERT_NE(copy.positionMap, nullptr);
    ASSERT_NE(copy.uvMap, nullptr);
    EXPECT_EQ(copy.normalMap, nullptr);
    // The shortcut pointers must lead to the copy's own maps, while the guid stays that of the
    // source.
    EXPECT_NE(copy.uvMap, m.uvMap);
    EXPECT_EQ(copy.uvMap->guid, uv->guid);
    EXPECT_EQ(copy.positionMap->guid, m.positionMap->guid);
    EXPECT_EQ(copy.cornerMaps.size(), 1u);
    EXPECT_EQ(copy.uvMap->indices, uv->indices);
    EXPECT_EQ(copy.uvMap->values, uv->values);
    EXPECT_EQ(copy.polygonCount, 5u);
    EXPECT_TRUE(copy.polygons[2].IsDeleted());
    EXPECT_NE(copy.vertices[0].list, m.vertices[0].list);
    // Clearing the source shows that the copy does not lean on its lists or maps.
    m.Clear();
    ExpectConsistent(copy);
}

// All three triangles use edge 0, the second one against it. Polygon 0 takes the first side,
// polygon 1 the second, and polygon 2 then replaces polygon 1, which still has its corner on the
// edge. AddPolygon would have given the third an edge of its own, so the tables are filled by hand
// here.
TEST(MeshEdit, RebuildAdjacencyLetsAThirdPolygonOverwriteTheSecondSide)
{
    MeshData m;
    AddVertices(m, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}});
    m.edges = {{0, 1}, {1, 2}, {2, 0}, {0, 3}, {3, 1}, {1, 4}, {4, 0}};
    m.corners = {1, 2, 3, -1, 4, 5, 1, 6, 7};
    m.polygons.resize(3);
    for (uint32_t p = 0; p < 3; ++p) {
        m.polygons[p].first = 3 * p;
        m.polygons[p].count = 3;
    }
    m.RebuildAdjacency();
    EXPECT_EQ(m.edges[0].poly0, 0u);
    EXPECT_EQ(m.edges[0].poly1, 2u);
    EXPECT_EQ(m.vertices[0].count, 4u);
    EXPECT_EQ(m.vertices[1].count, 4u);
    // The edges at a vertex are listed in the order of the edge table.
    EXPECT_EQ(std::vector<uint32_t>(m.vertices[1].list, m.vertices[1].list + 4), (std::vector<uint32_t>{0, 1, 4, 5}));
}

TEST(MeshEdit, IndicesOutOfRangeOrDeletedAreRefused)
{
    MeshData m;
    m.AddBox({0, 0, 0}, {1, 1, 1}, 0);
    // Without a Compact the deleted records stay in the tables, so polygon 0 and vertex 7 are
    // still in range, and 12, 6 and 8 are the first numbers past the edges, polygons and vertices.
    m.DeletePolygon(0, false, false);
    m.DeleteVertex(7, false, false);
    MeshData before;
    before.Assign(m);

    struct Case {
        const char* what;
        bool (*run)(MeshData&);
    };
    const Case cases[] = {
        {"edge beyond", [](MeshData& x) { return x.DeleteEdge(12, true, true); }},
        {"polygon beyond", [](MeshData& x) { return x.DeletePolygon(6, true, true); }},
        {"polygon deleted", [](MeshData& x) { return x.DeletePolygon(0, true, true); }},
        {"vertex beyond", [](MeshData& x) { return x.DeleteVertex(8, true, true); }},
        {"vertex deleted", [](MeshData& x) { return x.DeleteVertex(7, true, true); }},
        {"merge beyond", [](MeshData& x) { return x.MergeVertex(0, 8, true); }},
        {"merge into beyond", [](MeshData& x) { return x.MergeVertex(0xFFFFFFFFu, 0, true); }},
        {"merge deleted", [](MeshData& x) { return x.MergeVertex(0, 7, true); }},
        {"merge itself", [](MeshData& x) { return x.MergeVertex(2, 2, true); }},
        {"collapse polygon beyond", [](MeshData& x) { return x.RemoveCollapsedEdge(6, 0, 0, true, true, true); }},
        {"collapse edge beyond", [](MeshData& x) { return x.RemoveCollapsedEdge(1, 12, 0, true, true, true); }},
        {"collapse deleted polygon", [](MeshData& x) { return x.RemoveCollapsedEdge(0, 0, 0, true, true, true); }},
        {"flip beyond", [](MeshData& x) { return x.FlipPolygon(6); }},
        {"flip deleted", [](MeshData& x) { return x.FlipPolygon(0); }},
    };
    // The cases run one after another on the same mesh, so each must leave it untouched for the
    // next. The counters are compared too, because a deletion could be marked without a change to
    // the corners.
    for (const Case& c : cases) {
        EXPECT_FALSE(c.run(m)) << c.what;
        EXPECT_EQ(m.corners, before.corners) << c.what;
        EXPECT_EQ(m.vertexCount, before.vertexCount) << c.what;
        EXPECT_EQ(m.edgeCount, before.edgeCount) << c.what;
        EXPECT_EQ(m.polygonCount, before.polygonCount) << c.what;
    }
}

}  // namespace
}  // namespace t3d

namespace t3d {
namespace {

// The mesh-block fuzz target's stored mesh whose reduction merged vertices so that live
// polygons kept corners on deleted edges; compaction then turned those corners into no
// edge at all and the next pass read far outside the edge table.
TEST(MeshEdit, ReductionOfAStoredMeshWithUnsoundTopologyLeavesNoPolygonOnAMissingEdge)
{
    std::ifstream in(std::string(TSL_TEST_DATA) + "/models/fuzz-reduce-dead-edge.block", std::ios::binary);
    // The extra parentheses keep this from being read as the declaration of a function.
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The first byte is skipped below, so at least one more is needed. A file that cannot be
    // opened gives no bytes and also stops here, before subspan would start past the end.
    ASSERT_GT(bytes.size(), 1u);
    MeshData m;
    ASSERT_EQ(ReadPlainMeshBlock(m, std::span<const uint8_t>(bytes).subspan(1)), MeshBlockResult::Ok);
    // As the display rebuild treats a stored mesh.
    m.UnifyOrientation();
    m.RebuildNormals(1.0471975511965976);
    m.Triangulate(false, 0.01);
    m.Compact(true);
    m.Reduce(2, 12);
    for (uint32_t p = 0; p < m.polygons.size(); ++p) {
        // No compaction follows the reduction, so deleted polygons are still in the table and
        // their corners do not count.
        if (m.polygons[p].IsDeleted()) continue;
        for (uint32_t i = 0; i < m.polygons[p].count; ++i) {
            const uint32_t e = CornerEdge(m.corners[m.polygons[p].first + i]);
            // This has to stop the test, since the next line reads the edge record by this number.
            ASSERT_LT(e, m.edges.size()) << "polygon " << p << " corner " << i;
            EXPECT_FALSE(m.edges[e].IsDeleted()) << "polygon " << p << " corner " << i;
        }
    }
}

}  // namespace
}  // namespace t3d
