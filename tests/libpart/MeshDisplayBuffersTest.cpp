// Display copies of an export mesh: the set chosen per editor part, the host copy per
// detail part (its reduction's normals at pi/3), the bounding box and the edge statuses.
#include <gtest/gtest.h>

#include <vector>

#include "libpart/te3d/Mesh.h"
#include "t3d/MeshSubdivide.h"
#include "tests/common/SceneClassRegistration.h"

namespace {

class MeshDisplayBuffers : public ::testing::Test {
protected:
    static void SetUpTestSuite() { tsltest::RegisterSceneClasses(); }
    // A box refined into 96 quadrilaterals: enough for the reduction to work on.
    static void RoundedBox(t3d::MeshData& data)
    {
        data.AddBox({0, 0, 0}, {2, 1, 1}, 0);
        ASSERT_TRUE(t3d::SubdivideMesh(data, 2));
    }
    static std::vector<tvect::V3<float>> Normals(const t3d::MeshData& data)
    {
        return data.normalMap != nullptr ? data.normalMap->values : std::vector<tvect::V3<float>>{};
    }
};

TEST_F(MeshDisplayBuffers, EditorPartChoosesTheSetOrNone)
{
    te3d::Mesh mesh;
    EXPECT_EQ(mesh.GetDisplayBufferSet(0), &mesh.displaySets[0]);
    te3d::DisplayBufferSet* set = mesh.GetDisplayBufferSet(2);
    ASSERT_EQ(set, &mesh.displaySets[1]);
    EXPECT_EQ(set->partMode, te3d::partBoundingBox);
    EXPECT_EQ(mesh.GetDisplayBufferSet(0), &mesh.displaySets[0]);
    mesh.displayMode[2] = te3d::partHidden;
    EXPECT_EQ(mesh.GetDisplayBufferSet(2), nullptr);
    mesh.displayMode = {te3d::partNormal};  // a damaged list: the missing parts take their defaults
    EXPECT_EQ(mesh.GetDisplayBufferSet(2)->partMode, te3d::partBoundingBox);
    EXPECT_EQ(mesh.displaySets[0].edgeQuadVertexBlock.elementSize, 24u);
    EXPECT_EQ(mesh.displaySets[1].vertexBlock.elementSize, 20u);
}

TEST_F(MeshDisplayBuffers, HostCopyFollowsEachDetailPart)
{
    te3d::Mesh mesh;
    RoundedBox(mesh.data);
    mesh.smoothAngle = 0.1f;  // not used by the reduced part without recalcNormals
    const uint32_t sourcePolygons = mesh.data.polygonCount;

    mesh.RebuildForHostDetailLevel(te3d::detailFull);
    t3d::MeshData full;
    full.Assign(mesh.data);
    full.Triangulate(false, 0.0785 / 100);
    full.Compact(false);
    EXPECT_GT(full.polygonCount, sourcePolygons);  // the refined quadrilaterals are not planar
    EXPECT_EQ(mesh.hostDisplayCopy.polygonCount, full.polygonCount);
    EXPECT_EQ(mesh.hostDisplayCopy.normalMap, nullptr);  // the source's normals, none

    mesh.RebuildForHostDetailLevel(te3d::detailSimplified);
    t3d::MeshData expected;
    expected.Assign(mesh.data);
    expected.Reduce(2, 12);
    expected.RebuildNormals(1.0471975511965976);
    expected.Triangulate(false, 0.0785 / 100);
    expected.Compact(false);
    EXPECT_LT(mesh.hostDisplayCopy.polygonCount, sourcePolygons);
    EXPECT_EQ(mesh.hostDisplayCopy.polygonCount, expected.polygonCount);
    EXPECT_EQ(Normals(mesh.hostDisplayCopy), Normals(expected));
    EXPECT_EQ(mesh.edgeStatus.size(), mesh.hostDisplayCopy.edges.size());
    EXPECT_EQ(mesh.data.polygonCount, sourcePolygons);  // the source is untouched

    mesh.RebuildForHostDetailLevel(te3d::detailSchematic);
    EXPECT_EQ(mesh.hostDisplayCopy.polygonCount, 6u);
    t3d::Box copy, source;
    mesh.hostDisplayCopy.GetBounds(copy);
    mesh.data.GetBounds(source);
    EXPECT_EQ(copy.min, source.min);
    EXPECT_EQ(copy.max, source.max);

    mesh.displayMode[2] = te3d::partHidden;
    mesh.RebuildForHostDetailLevel(te3d::detailSchematic);
    EXPECT_EQ(mesh.hostDisplayCopy.polygonCount, 6u);  // left as it was
}

TEST_F(MeshDisplayBuffers, BoundingBoxOfAnEmptySourceLeavesTheTarget)
{
    te3d::Mesh mesh;
    t3d::MeshData target;
    target.AddBox({0, 0, 0}, {1, 1, 1}, 0);
    mesh.RebuildDisplayBuffers(target, te3d::partBoundingBox, 0);
    EXPECT_EQ(target.polygonCount, 6u);
}

TEST_F(MeshDisplayBuffers, OwnSourceAsTargetChangesInPlace)
{
    te3d::Mesh mesh;
    mesh.data.AddBox({0, 0, 0}, {1, 1, 1}, 0);
    const int32_t firstCorner = mesh.data.corners[0];
    mesh.flipPolys = true;
    mesh.triangulation = 2;
    mesh.RebuildDisplayBuffers(mesh.data, te3d::partNormal, 0);
    EXPECT_NE(mesh.data.corners[0], firstCorner);
    EXPECT_EQ(mesh.data.polygonCount, 6u);
}

TEST_F(MeshDisplayBuffers, EdgeStatusTellsSmoothFromSharp)
{
    // Two coplanar quadrilaterals sharing the edge 1-4.
    t3d::MeshData data;
    data.positionMap = data.AddMap<t3d::Map_Pos>(t3d::MapDomain::Vertex);
    for (const tvect::V3<double>& p :
         std::vector<tvect::V3<double>>{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {0, 1, 0}, {1, 1, 0}, {2, 1, 0}})
        data.AddVertex(p);
    const uint32_t left[] = {0, 1, 4, 3};
    const uint32_t right[] = {1, 2, 5, 4};
    data.AddPolygon(left);
    data.AddPolygon(right);
    data.RebuildNormals(1.0);
    te3d::Mesh mesh;
    std::vector<int32_t> status;
    mesh.BuildEdgeStatusList(status, data);
    ASSERT_EQ(status.size(), 7u);
    for (uint32_t e = 0; e < data.edges.size(); ++e) {
        const bool shared = data.edges[e].poly1 != t3d::kInvalidIndex;
        EXPECT_EQ(status[e], shared ? te3d::kEdgeSmooth : te3d::kEdgeSharp) << e;
    }
    // Corner normals that differ by 0.0002 in one component make the shared edge sharp.
    for (uint32_t c = 4; c < 8; ++c) data.normalMap->values[c].x += 0.0002f;
    mesh.BuildEdgeStatusList(status, data);
    for (uint32_t e = 0; e < data.edges.size(); ++e) EXPECT_EQ(status[e], te3d::kEdgeSharp) << e;
    EXPECT_EQ(te3d::Mesh::PolygonCenter(data, 1), (tvect::V3<double>{1.5, 0.5, 0}));
}

}  // namespace
