// Catmull-Clark subdivision through OpenSubdiv: refined counts, boundary rules and
// the refusals that leave the mesh unchanged.
#include <gtest/gtest.h>

#include <algorithm>

#include "t3d/MeshData.h"
#include "t3d/MeshSubdivide.h"
#include "tests/t3d/MeshTestSupport.h"

namespace t3d {
namespace {

using testing::AddVertices;
using testing::ExpectConsistent;

// Refines small meshes in place with SubdivideMesh and checks the counts, chosen positions and the
// maps that remain. Positions are looked up anywhere in the position map, so the tests do not
// depend on the order of refined vertices. A false return means refusal, and the table sizes are
// then checked to be as before.
bool HasPoint(const MeshData& m, const tvect::V3<double>& p)
{
    return std::any_of(m.positionMap->values.begin(), m.positionMap->values.end(),
                       [&](const tvect::V3<double>& q) { return (q - p).Length() < 1e-6; });
}

TEST(MeshSubdivide, BoxLevelsOneAndTwo)
{
    struct Case {
        int level;
        uint32_t vertices, edges, quads;
    };
    // A level adds a vertex per edge and per face, and splits each quad into four. From 8
    // vertices, 12 edges and 6 quads, level 1 gives 8 + 12 + 6 = 26 vertices and 2 * 12 + 4 * 6 =
    // 48 edges; level 2 gives 26 + 48 + 24 = 98 and 2 * 48 + 4 * 24 = 192.
    for (const Case c : {Case{1, 26, 48, 24}, Case{2, 98, 192, 96}}) {
        MeshData m;
        m.AddBox({0, 0, 0}, {1, 1, 1}, 3);
        m.RebuildNormals(1.0471975511965976);
        auto* uv = m.AddMap<Map_UV_i>(MapDomain::Corner);
        m.uvMap = uv;
        uv->AddItems(m.corners.size());
        ASSERT_TRUE(SubdivideMesh(m, c.level));
        EXPECT_EQ(m.vertexCount, c.vertices);
        EXPECT_EQ(m.edgeCount, c.edges);
        EXPECT_EQ(m.polygonCount, c.quads);
        for (const MeshPolygon& p : m.polygons) {
            EXPECT_EQ(p.count, 4u);
            // The box was made with group 3, so refined faces do not inherit the group of their
            // source.
            EXPECT_EQ(p.group, 0);
        }
        // Corner maps are dropped, and the current normal and UV pointers must be cleared with
        // them or they would dangle. Only the position map remains.
        EXPECT_EQ(m.normalMap, nullptr);
        EXPECT_EQ(m.uvMap, nullptr);
        EXPECT_TRUE(m.cornerMaps.empty());
        EXPECT_EQ(m.vertexMaps.size(), 1u);
        ExpectConsistent(m);
        EXPECT_EQ(m.UnifyOrientation(), 0u);  // refined faces keep one orientation
    }
}

TEST(MeshSubdivide, OpenQuadUsesSharpEdgesAndSmoothCorners)
{
    MeshData m;
    AddVertices(m, {{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}});
    const uint32_t q[4] = {0, 1, 2, 3};
    m.AddPolygon(q);
    ASSERT_TRUE(SubdivideMesh(m, 1));
    EXPECT_EQ(m.vertexCount, 9u);
    EXPECT_EQ(m.polygonCount, 4u);
    // The first four points are the middles of the boundary edges and the last is the face centre.
    for (const tvect::V3<double>& mid : {tvect::V3<double>{2, 0, 0}, {4, 2, 0}, {2, 4, 0}, {0, 2, 0}, {2, 2, 0}})
        EXPECT_TRUE(HasPoint(m, mid)) << mid.x << " " << mid.y;
    // 3/4 of a corner plus 1/8 of each neighbour: (0, 0) -> (0.5, 0.5).
    for (const tvect::V3<double>& corner :
         {tvect::V3<double>{0.5, 0.5, 0}, {3.5, 0.5, 0}, {3.5, 3.5, 0}, {0.5, 3.5, 0}})
        EXPECT_TRUE(HasPoint(m, corner)) << corner.x << " " << corner.y;
    ExpectConsistent(m);
}

TEST(MeshSubdivide, DeletedPolygonsAreNotFaces)
{
    MeshData m;
    m.AddBox({0, 0, 0}, {1, 1, 1}, 0);
    m.Triangulate(true, 0);  // six deleted quads stay in the table
    // Counting the six deleted quads as well would give 36 + 24 = 60 faces.
    ASSERT_TRUE(SubdivideMesh(m, 1));
    EXPECT_EQ(m.polygonCount, 36u);  // 12 triangles of 3 quads each
    ExpectConsistent(m);
}

TEST(MeshSubdivide, RefusalsLeaveTheMeshUnchanged)
{
    MeshData m;
    m.AddBox({0, 0, 0}, {1, 1, 1}, 0);
    EXPECT_FALSE(SubdivideMesh(m, -1));
    EXPECT_FALSE(SubdivideMesh(m, 16));
    m.DeleteVertex(0, false, false);
    // Level 1 works on an undamaged box, so the refusal comes from the deletion. The sizes below
    // include deleted records.
    EXPECT_FALSE(SubdivideMesh(m, 1));
    EXPECT_EQ(m.vertices.size(), 8u);
    EXPECT_EQ(m.polygons.size(), 6u);
    MeshData empty;
    EXPECT_FALSE(SubdivideMesh(empty, 1));
}

}  // namespace
}  // namespace t3d
