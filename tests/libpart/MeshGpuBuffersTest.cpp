// The GPU blocks of a mesh's display-buffer set, read back from buffers kept in host
// memory: record sizes and usages, shared shaded vertices, edge classes and groups, the
// edge quad strip, edge lines and instances, point order, reuse and release.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <set>
#include <vector>

#include "libpart/te3d/Mesh.h"
#include "tests/common/SceneClassRegistration.h"
#include "tests/libpart/FakeGpu.h"
#include "vulkan/scene/GpuVertices.h"
#include "vulkan/scene/VertexPacking.h"

namespace {

using te3d::DisplayBufferSet;
using te3d::Mesh;

// Two coplanar quads side by side in z = 0, sharing edge 1-4:
//   3 - 4 - 5
//   | 0 | 1 |
//   0 - 1 - 2
void Hinge(t3d::MeshData& data)
{
    data.positionMap = data.AddMap<t3d::Map_Pos>(t3d::MapDomain::Vertex);
    // The vertices are numbered row by row, index = x + 3 * y, so vertex 4 is at (1, 1).
    for (const tvect::V3<double>& p :
         {tvect::V3<double>{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {0, 1, 0}, {1, 1, 0}, {2, 1, 0}})
        data.AddVertex(p);
    // Both quads run counter-clockwise seen from +z, so both normals are (0, 0, 1). The left one
    // passes the shared edge from 1 to 4 and the right one from 4 to 1.
    const uint32_t left[4] = {0, 1, 4, 3};
    const uint32_t right[4] = {1, 2, 5, 4};
    // A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_NE(data.AddPolygon(left), t3d::kInvalidIndex);
    ASSERT_NE(data.AddPolygon(right), t3d::kInvalidIndex);
}

// Finds an edge whichever way round it is stored. Callers use the result directly as an index, so
// they must name two vertices that an edge really joins.
uint32_t EdgeBetween(const t3d::MeshData& data, uint32_t a, uint32_t b)
{
    for (uint32_t e = 0; e < data.edges.size(); ++e)
        if ((data.edges[e].from == a && data.edges[e].to == b) || (data.edges[e].from == b && data.edges[e].to == a))
            return e;
    return t3d::kInvalidIndex;
}

class MeshGpuBuffers : public tsltest::FakeGpu {
protected:
    static void SetUpTestSuite() { tsltest::RegisterSceneClasses(); }
    void SetUp() override
    {
        FakeGpu::SetUp();
        // As registering the four vertex layouts with a pipeline does.
        for (int32_t* kind : Kinds()) saved.push_back(std::exchange(*kind, tgl::kBlockKindVertexBuffer));
    }
    void TearDown() override
    {
        // The kinds are shared by the whole program, so they are put back for other tests. Entries
        // of saved match Kinds() by position, which works because that list has a fixed order.
        for (size_t i = 0; i < Kinds().size(); ++i) *Kinds()[i] = saved[i];
        FakeGpu::TearDown();
    }
    static std::vector<int32_t*> Kinds()
    {
        return {&tgl::BlockKindOf<te3d::StandardVertex>(), &tgl::BlockKindOf<te3d::EdgeQuadVertex>(),
                &tgl::BlockKindOf<te3d::EdgeLineVertex>(), &tgl::BlockKindOf<te3d::EdgeInstance>()};
    }
    // The corner of the polygon at the vertex.
    static uint32_t CornerAt(const t3d::MeshData& data, uint32_t polygon, uint32_t vertex)
    {
        // A polygon owns the run of corners from first up to, but not including, first + count, so
        // a vertex used by two polygons has a separate corner in each. This is what lets a test
        // change the normal on one side of an edge only.
        const t3d::MeshPolygon& p = data.polygons[polygon];
        for (uint32_t c = p.first; c < p.first + p.count; ++c)
            if (data.CornerVertex(data.corners[c]) == vertex) return c;
        return t3d::kInvalidIndex;
    }
    std::vector<int32_t> saved;
};

TEST_F(MeshGpuBuffers, BlockKindsChooseTheBufferUsage)
{
    // Each pair is a block kind and the Vulkan usage expected for it: 0x10 is a uniform buffer,
    // 0x20 storage, 0x40 index and 0x80 vertex. Kinds with usage 0 cannot make a buffer.
    const std::pair<int32_t, VkBufferUsageFlags> cases[] = {{0, 0},    {1, 0x80}, {2, 0x40}, {3, 0},
                                                            {4, 0x10}, {5, 0x10}, {6, 0x20}, {7, 0}};
    for (const auto& [kind, usage] : cases) {
        EXPECT_EQ(te3d::BufferUsageOfKind(kind), usage) << kind;
        te3d::GpuBlock block;
        block.elementSize = 16;
        // Two records of 16 bytes give 32 bytes. A refused kind has to leave the block without a
        // buffer and with a size of 0, and Release below is called on it all the same.
        EXPECT_EQ(block.Create(*context.gpuDevice, kind, 2), usage != 0) << kind;
        EXPECT_EQ(block.buffer != nullptr, usage != 0) << kind;
        EXPECT_EQ(block.byteSize, usage != 0 ? 32u : 0u) << kind;
        if (usage != 0) {
            EXPECT_EQ(Buffer(block).usage, usage);
            EXPECT_EQ(Buffer(block).memoryUsage, tgl::MEMORY_USAGE_CPU_TO_GPU);
        }
        block.Release(*context.gpuDevice);
    }
    // Zero records count as success although no buffer is made, so a true result alone does not
    // mean that there is a buffer to bind.
    te3d::GpuBlock empty;
    empty.elementSize = 16;
    EXPECT_TRUE(empty.Create(*context.gpuDevice, tgl::kBlockKindStorageBuffer, 0));
    EXPECT_EQ(empty.buffer, nullptr);
    EXPECT_EQ(LiveBuffers(), 0u);
}

TEST_F(MeshGpuBuffers, CreatingAgainGivesTheHeldBufferBack)
{
    te3d::GpuBlock block;
    block.elementSize = 112;
    ASSERT_TRUE(block.Create(*context.gpuDevice, tgl::kBlockKindStorageBuffer, 13));
    // The second call asks for more than the first, 20 * 112 = 2240 bytes against 13 * 112 = 1456.
    // One live buffer afterwards shows that the earlier one was returned and not leaked.
    ASSERT_TRUE(block.Create(*context.gpuDevice, tgl::kBlockKindStorageBuffer, 20));
    EXPECT_EQ(LiveBuffers(), 1u);
    EXPECT_EQ(block.byteSize, 20u * 112);
    block.Release(*context.gpuDevice);
    EXPECT_EQ(LiveBuffers(), 0u);
    EXPECT_EQ(block.usedCount, 0u);
}

TEST_F(MeshGpuBuffers, ReleasingAMappedBlockTakesItOffTheMappedList)
{
    te3d::GpuBlock block;
    block.context = &context;
    block.elementSize = 112;
    ASSERT_TRUE(block.Create(*context.gpuDevice, tgl::kBlockKindStorageBuffer, 2));
    // The block has room for two entries, so a request for three is refused: the change flag is
    // raised, but the block is neither mapped nor listed. The request for two then fits and does
    // both.
    EXPECT_FALSE(block.ReserveMaterialEntries(3));
    EXPECT_EQ(context.changeFlags, te3d::kChangeEntryWritten);
    EXPECT_TRUE(context.mappedBlocks.empty());
    ASSERT_TRUE(block.ReserveMaterialEntries(2));
    ASSERT_EQ(context.mappedBlocks, std::vector<te3d::GpuBlock*>{&block});
    block.Release();
    EXPECT_TRUE(context.mappedBlocks.empty()) << "the view would unmap a freed allocation";
    EXPECT_EQ(block.mapped, nullptr);
}

TEST_F(MeshGpuBuffers, CubeWithSplitNormalsHas24ShadedVerticesAndASmoothOneHas8)
{
    // Neighbouring faces of a box meet at pi/2, about 1.57. The limit of 0.1 is below that and
    // splits every corner, 6 faces * 4 = 24 vertices; 3.2 is above it and leaves the 8 mesh
    // vertices.
    for (const double angle : {0.1, 3.2}) {
        Mesh mesh;
        mesh.data.AddBox({0, 0, 0}, {1, 2, 3}, 0);
        mesh.data.RebuildNormals(angle);
        DisplayBufferSet& set = *mesh.GetDisplayBufferSet(0);
        mesh.BuildDisplayBuffers(context, set);
        const uint32_t expected = angle < 1 ? 24 : 8;
        EXPECT_EQ(set.vertexBlock.usedCount, expected) << angle;
        EXPECT_EQ(set.vertexBlock.byteSize, expected * 20) << angle;
        EXPECT_EQ(Bytes(set.vertexBlock).size(), expected * 20);
        EXPECT_EQ(Buffer(set.vertexBlock).usage, 0x80u);
        // The mesh's own 8 vertices come first and the extra ones follow, so entry k of the map
        // belongs to vertex 8 + k and names the mesh vertex it was copied from. Split normals give
        // 24 - 8 = 16 entries, smooth ones none.
        ASSERT_EQ(set.duplicateMap.size(), expected - 8) << angle;
        const std::vector<te3d::StandardVertex> vertices = Records<te3d::StandardVertex>(set.vertexBlock);
        for (size_t k = 0; k < set.duplicateMap.size(); ++k) {
            // A duplicate sits where its mesh vertex sits.
            ASSERT_LT(set.duplicateMap[k], 8u);
            EXPECT_EQ(std::memcmp(vertices[8 + k].position, vertices[set.duplicateMap[k]].position, 12), 0);
        }
        ASSERT_EQ(set.parts.size(), 1u);
        const te3d::GpuBlock& triangles = set.parts[0].triangleIndices;
        // Six quads of two triangles each, 6 * 2 * 3 = 36 indices, whichever way the normals are
        // split.
        EXPECT_EQ(triangles.usedCount, 36u);
        EXPECT_EQ(Buffer(triangles).usage, 0x40u);
        std::set<uint32_t> used;
        for (const uint32_t index : Records<uint32_t>(triangles)) used.insert(index);
        EXPECT_EQ(used.size(), expected) << "every vertex is drawn, none twice over";
        // The buffers are released in each pass, so the count after the loop covers both angles.
        Mesh::ReleaseDisplayBuffers(set);
    }
    EXPECT_EQ(LiveBuffers(), 0u);
}

TEST_F(MeshGpuBuffers, StandardVertexHoldsPositionPackedNormalAndHalfUv)
{
    Mesh mesh;
    Hinge(mesh.data);
    auto* normals = mesh.data.AddMap<t3d::Map_Normal>(t3d::MapDomain::Corner);
    // With the same normal everywhere, the corners meeting at a vertex have nothing to tell them
    // apart, and the 8 corners come down to 6 vertices.
    normals->values.assign(mesh.data.corners.size(), {0, 0, 1});
    mesh.data.normalMap = normals;
    auto* uvs = mesh.data.AddMap<t3d::Map_UV_i>(t3d::MapDomain::Corner);
    uvs->values = {{0.5f, 0.25f}};
    uvs->indices.assign(mesh.data.corners.size(), t3d::kInvalidIndex);
    // Vertex 3 belongs to the left quad alone. At vertex 1 or 4 the other quad's corner would keep
    // no uv, the two would differ, and the vertex count checked below would no longer be certain.
    uvs->indices[CornerAt(mesh.data, 0, 3)] = 0;
    mesh.data.uvMap = uvs;
    DisplayBufferSet& set = *mesh.GetDisplayBufferSet(0);
    mesh.BuildDisplayBuffers(context, set);
    const std::vector<te3d::StandardVertex> vertices = Records<te3d::StandardVertex>(set.vertexBlock);
    ASSERT_EQ(vertices.size(), 6u) << "equal corners share their vertex";
    EXPECT_EQ(vertices[4].position[0], 1.0f);
    EXPECT_EQ(vertices[4].position[1], 1.0f);
    EXPECT_EQ(vertices[4].normal, tgl::PackSnorm10x3_2(0, 0, 1, 1));
    EXPECT_EQ(vertices[3].uv, tgl::PackHalf2(0.5f, 0.25f));
    EXPECT_EQ(vertices[0].uv, 0u) << "a corner without uv entry takes (0, 0)";
    Mesh::ReleaseDisplayBuffers(set);
}

TEST_F(MeshGpuBuffers, PolygonsGoToTheIndexListOfTheirPart)
{
    Mesh mesh;
    Hinge(mesh.data);
    // Group 2 leaves the middle part without polygons. It still takes its place in the list, so
    // that a group number stays usable as an index, but it has no buffer.
    mesh.data.polygons[1].group = 2;
    mesh.parts.assign(3, nullptr);  // three geometry parts; the builder only counts them
    DisplayBufferSet& set = *mesh.GetDisplayBufferSet(0);
    mesh.BuildDisplayBuffers(context, set);
    ASSERT_EQ(set.parts.size(), 3u);
    EXPECT_EQ(set.parts[0].triangleIndices.usedCount, 6u);
    EXPECT_EQ(set.parts[1].triangleIndices.buffer, nullptr);
    EXPECT_EQ(set.parts[2].triangleIndices.usedCount, 6u);
    mesh.parts.clear();
    Mesh::ReleaseDisplayBuffers(set);
}

TEST_F(MeshGpuBuffers, EdgesAreClassedHardOrSmoothWithinTheTolerance)
{
    DisplayBufferSet set;
    Hinge(set.data);
    const uint32_t shared = EdgeBetween(set.data, 1, 4);
    const uint32_t border = EdgeBetween(set.data, 2, 5);
    set.data.edges[border].flags |= t3d::kSelectedFlag;
    Mesh::BuildEdgeIndexBuffer(context, set);
    // The build writes its verdict back into the mesh: bit 0x10 of an edge's flags is set for a
    // hard edge and cleared for a smooth one.
    EXPECT_EQ(set.data.edges[shared].flags & 0x10u, 0u) << "coplanar polygons meet smoothly";
    EXPECT_EQ(set.data.edges[border].flags & 0x10u, 0x10u) << "a border edge is hard";
    // Of the seven edges one is smooth and five are hard and unselected; the selected border edge
    // makes up the rest. Two vertex indices for each give the 14 below.
    EXPECT_EQ(set.edgeGroupCounts[0], 1u);
    EXPECT_EQ(set.edgeGroupCounts[1], 0u);
    EXPECT_EQ(set.edgeGroupCounts[2], 5u);
    const std::vector<uint32_t> indices = Records<uint32_t>(set.edgeIndexBlock);
    ASSERT_EQ(indices.size(), 14u);
    EXPECT_EQ(std::set<uint32_t>(indices.begin(), indices.begin() + 2), (std::set<uint32_t>{1, 4}));
    EXPECT_EQ(std::set<uint32_t>(indices.end() - 2, indices.end()), (std::set<uint32_t>{2, 5}))
        << "a selected hard edge is in the last group";

    // The first build had no normal map to go by. From here on the corner normals exist and decide
    // whether the quads meet smoothly.
    auto* normals = set.data.AddMap<t3d::Map_Normal>(t3d::MapDomain::Corner);
    normals->values.assign(set.data.corners.size(), {0, 0, 1});
    set.data.normalMap = normals;
    // The two offsets lie on either side of the tolerance. Only the right quad's corner at vertex
    // 4 moves, so the normals there differ by just the offset in x.
    const std::pair<float, bool> cases[] = {{5e-5f, false}, {2e-4f, true}};
    for (const auto& [offset, hard] : cases) {
        normals->values[CornerAt(set.data, 1, 4)] = {offset, 0, 1};
        // Taken before every rebuild: the edge moves between groups but the number of indices
        // stays the same, so there is no reason for a new allocation.
        const void* before = set.edgeIndexBlock.allocation;
        Mesh::BuildEdgeIndexBuffer(context, set);
        EXPECT_EQ((set.data.edges[shared].flags & 0x10u) != 0, hard) << offset;
        EXPECT_EQ(set.edgeIndexBlock.allocation, before) << "a list of the same size is written in place";
    }
    const std::vector<uint32_t> rewritten = Records<uint32_t>(set.edgeIndexBlock);
    bool inHardGroup = false;
    // After the second case no smooth edge is left, so the hard unselected group starts at index 0
    // and covers 2 * 6 = 12 indices. Pairs are compared as sets because either end may come first.
    for (size_t i = 0; i < 2 * size_t{set.edgeGroupCounts[2]}; i += 2)
        inHardGroup |= std::set<uint32_t>(rewritten.begin() + i, rewritten.begin() + i + 2) == std::set<uint32_t>{1, 4};
    EXPECT_TRUE(inHardGroup) << "the shared edge moved to the hard unselected group";
    EXPECT_EQ(set.edgeGroupCounts[0], 0u);
    EXPECT_EQ(set.edgeGroupCounts[2], 6u);
    EXPECT_TRUE(context.mappedBlocks.empty());
    Mesh::ReleaseEdgeBuffers(set);
    EXPECT_EQ(LiveBuffers(), 0u);
}

TEST_F(MeshGpuBuffers, EdgeQuadsFormOneStripWithoutStrayTriangles)
{
    DisplayBufferSet set;
    Hinge(set.data);
    set.data.DeleteEdge(EdgeBetween(set.data, 2, 5), false, false);  // deleted edges give no quad
    std::vector<uint32_t> live;
    // A deleted edge keeps its place in the array, so quad numbers and edge numbers part ways
    // after it; live translates from one to the other.
    for (uint32_t e = 0; e < set.data.edges.size(); ++e)
        if (!set.data.edges[e].IsDeleted()) live.push_back(e);
    // The fourth live edge is examined below, as live[3].
    ASSERT_GE(live.size(), 4u);
    const uint32_t n = static_cast<uint32_t>(live.size());
    Mesh::BuildEdgeQuadBuffer(context, set);

    EXPECT_EQ(set.edgeQuadVertexBlock.usedCount, 4 * n);
    EXPECT_EQ(set.edgeQuadVertexBlock.byteSize, 4 * n * 24);
    const std::vector<te3d::EdgeQuadVertex> vertices = Records<te3d::EdgeQuadVertex>(set.edgeQuadVertexBlock);
    // Each edge has four vertices in a row, so the fourth quad starts at 3 * 4 = 12. Vertex 12 is
    // at the edge's from end and 14 at its to end, while 12 and 13 carry opposite directions.
    const t3d::MeshEdge& fourth = set.data.edges[live[3]];
    const tvect::V3<double> a = set.data.positionMap->values[fourth.from];
    const tvect::V3<double> b = set.data.positionMap->values[fourth.to];
    tvect::V3<double> d = b - a;
    d = d * (1.0 / d.Length());
    EXPECT_EQ(vertices[12].position[0], static_cast<float>(a.x));
    EXPECT_EQ(vertices[14].position[1], static_cast<float>(b.y));
    EXPECT_EQ(vertices[12].direction, tgl::PackSnorm8x4(float(d.x), float(d.y), float(d.z), 1));
    EXPECT_EQ(vertices[13].direction, tgl::PackSnorm8x4(float(-d.x), float(-d.y), float(-d.z), 1));
    EXPECT_EQ(vertices[15].normal0, tgl::PackSnorm10x3_2(0, 0, 1, 1));

    const std::vector<uint32_t> strip = Records<uint32_t>(set.edgeQuadIndexBlock);
    // The total is 4 * n + 2 * (n - 1) = 6 * n - 2; six edges, for example, would need 34 indices.
    ASSERT_EQ(strip.size(), 6 * n - 2) << "four indices a quad and two joining each pair";
    EXPECT_EQ(set.edgeQuadIndexBlock.usedCount, strip.size());
    uint32_t drawn = 0;
    for (size_t i = 0; i + 2 < strip.size(); ++i) {
        const uint32_t t[3] = {strip[i], strip[i + 1], strip[i + 2]};
        // Every three neighbouring indices of a strip make a triangle, and one that repeats an
        // index has no area and draws nothing. A join such as 2 3 3 4 4 5 gives only triangles of
        // that kind.
        if (t[0] == t[1] || t[1] == t[2] || t[0] == t[2]) continue;
        ++drawn;
        // Dividing a vertex index by 4 gives its quad, so equal results mean that the triangle
        // stays within one edge.
        EXPECT_EQ(t[0] / 4, t[1] / 4) << "triangle at " << i << " joins two quads";
        EXPECT_EQ(t[0] / 4, t[2] / 4) << "triangle at " << i << " joins two quads";
    }
    // Also guards against the opposite mistake, a strip with so many repeats that parts of a quad
    // are lost.
    EXPECT_EQ(drawn, 2 * n);
    Mesh::ReleaseEdgeBuffers(set);
}

TEST_F(MeshGpuBuffers, EdgeLinesAndInstancesCarryBothPolygons)
{
    DisplayBufferSet set;
    Hinge(set.data);
    // The line buffer is one list for the whole mesh; the group only matters for the instances
    // further down, which are sorted by part.
    set.data.polygons[1].group = 1;
    const uint32_t shared = EdgeBetween(set.data, 1, 4);
    Mesh::BuildEdgeLineBuffer(context, set);
    EXPECT_EQ(set.edgeLineVertexBlock.usedCount, 14u);
    EXPECT_EQ(set.edgeLineVertexBlock.byteSize, 14u * 20);
    const std::vector<te3d::EdgeLineVertex> lines = Records<te3d::EdgeLineVertex>(set.edgeLineVertexBlock);
    const uint32_t up = tgl::PackSnorm10x3_2(0, 0, 1, 1);
    // No edge is deleted here, so edge e has its two line vertices at 2 * e and 2 * e + 1.
    EXPECT_EQ(lines[2 * shared].normal0, up);
    EXPECT_EQ(lines[2 * shared + 1].normal1, up);
    const uint32_t border = EdgeBetween(set.data, 0, 1);
    EXPECT_EQ(lines[2 * border].normal1, 0u) << "no second polygon";

    Mesh mesh;
    mesh.parts.assign(2, nullptr);  // two geometry parts; the builder only counts them
    mesh.BuildEdgeInstanceBuffer(context, set);
    ASSERT_EQ(set.parts.size(), 2u);
    for (const te3d::PartBuffers& part : set.parts) {
        // The shared edge is listed in both parts, so seven edges give eight instances, four in
        // each part.
        EXPECT_EQ(part.edgeInstances.usedCount, 4u) << "three own edges and the shared one";
        EXPECT_EQ(part.edgeInstances.byteSize, 4u * 48);
    }
    const std::vector<te3d::EdgeInstance> instances = Records<te3d::EdgeInstance>(set.parts[1].edgeInstances);
    bool found = false;
    for (const te3d::EdgeInstance& instance : instances) {
        // The shared edge is the only one with both ends at x = 1, so it can be found without
        // relying on the order of the instances.
        if (!(instance.from[0] == 1 && instance.to[0] == 1)) continue;
        found = true;
        EXPECT_FLOAT_EQ(instance.center0[0], 0.5f) << "the centre of the edge's first polygon";
        // The right quad's centre is at x = 1.5, so 0.5 shows that center1 repeats the left quad's
        // centre here.
        EXPECT_FLOAT_EQ(instance.center1[0], 0.5f) << "the second polygon is in another part";
        EXPECT_FLOAT_EQ(instance.center1[1], 0.5f);
    }
    EXPECT_TRUE(found);
    mesh.parts.clear();
    Mesh::ReleaseEdgeBuffers(set);
    EXPECT_EQ(LiveBuffers(), 0u);
}

TEST_F(MeshGpuBuffers, PointsListUnselectedFirstAndSelectedFromTheBack)
{
    DisplayBufferSet set;
    Hinge(set.data);
    set.data.vertices[1].flags |= t3d::kSelectedFlag;
    set.data.vertices[4].flags |= t3d::kSelectedFlag;
    Mesh::BuildPointIndexBuffer(context, set);
    // Unselected vertices fill the list from the front in rising order, selected ones from the
    // end: 1 takes the last place and 4 the one before it.
    EXPECT_EQ(Records<uint32_t>(set.pointIndexBlock), (std::vector<uint32_t>{0, 2, 3, 5, 4, 1}));
    EXPECT_EQ(set.selectedPointCount, 2u);
    const void* before = set.pointIndexBlock.allocation;
    set.data.vertices[1].flags &= ~t3d::kSelectedFlag;
    Mesh::BuildPointIndexBuffer(context, set);
    EXPECT_EQ(set.pointIndexBlock.allocation, before);
    // Vertex 1 returns to its place in the rising front part, and 4 moves up to the very end.
    EXPECT_EQ(Records<uint32_t>(set.pointIndexBlock), (std::vector<uint32_t>{0, 1, 2, 3, 5, 4}));
    EXPECT_EQ(set.selectedPointCount, 1u);
    Mesh::ReleaseDisplayBuffers(set);
    EXPECT_EQ(LiveBuffers(), 0u);
}

TEST_F(MeshGpuBuffers, ReleasingTheDisplayBuffersFreesEveryBlock)
{
    Mesh mesh;
    Hinge(mesh.data);
    DisplayBufferSet& set = *mesh.GetDisplayBufferSet(0);
    mesh.BuildDisplayBuffers(context, set);
    Mesh::BuildEdgeIndexBuffer(context, set);
    Mesh::BuildEdgeQuadBuffer(context, set);
    Mesh::BuildEdgeLineBuffer(context, set);
    mesh.BuildEdgeInstanceBuffer(context, set);
    Mesh::BuildPointIndexBuffer(context, set);
    // Shaded vertices, the triangles of the single part, edge indices, edge quad vertices and
    // their strip, edge lines, edge instances and points make eight.
    EXPECT_EQ(LiveBuffers(), 8u);
    set.rebuildDisplay = true;
    mesh.BuildDisplayBuffers(context, set);  // a rebuild releases everything first
    // Only the shaded vertices and the triangles come back with the rebuild; the edge and point
    // buffers have to be built again by their own calls.
    EXPECT_EQ(LiveBuffers(), 2u);
    EXPECT_FALSE(set.rebuildDisplay);
    Mesh::ReleaseDisplayBuffers(set);
    EXPECT_EQ(LiveBuffers(), 0u);
    EXPECT_TRUE(set.parts.empty());
}

TEST(VertexPacking, PackersPutXInTheLowBits)
{
    // In ten bits, 1 becomes 511 and -1 becomes -511, which is 0x201 in two's complement; z starts
    // at bit 20 and w at bit 30.
    EXPECT_EQ(tgl::PackSnorm10x3_2(1, 0, -1, 1), 511u | (0x201u << 20) | (1u << 30));
    // In eight bits, 1 becomes 127 = 0x7F and -1 becomes -127 = 0x81.
    EXPECT_EQ(tgl::PackSnorm8x4(1, -1, 0, 1), 0x7Fu | (0x81u << 8) | (0x7Fu << 24));
    EXPECT_EQ(tgl::PackHalf2(1.0f, -2.0f), 0x3C00u | (0xC000u << 16));
    EXPECT_EQ(tgl::PackHalf(0.5f), 0x3800u);
    // The largest finite half float is 65504, so a value beyond it becomes infinity, 0x7C00, and
    // does not wrap round.
    EXPECT_EQ(tgl::PackHalf(1e9f), 0x7C00u);
    EXPECT_EQ(tgl::PackHalf(0.0f), 0u);
}

}  // namespace
