// A mesh's edges in the floor picture's contour: numbered part by part in the order and
// counts of the edge instance buffer that the instanced edge pass draws, projected into
// picture pixels, with the part material's pen.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "libpart/te3d/FloorContour.h"
#include "libpart/te3d/Mesh.h"
#include "tests/common/SceneClassRegistration.h"
#include "tests/libpart/FakeGpu.h"
#include "tests/libpart/GdlTestScene.h"
#include "vulkan/scene/GpuVertices.h"

namespace {

class ContourEdges : public tsltest::FakeGpu {
protected:
    static void SetUpTestSuite() { tsltest::RegisterSceneClasses(); }
    void SetUp() override
    {
        FakeGpu::SetUp();
        kept = std::exchange(tgl::BlockKindOf<te3d::EdgeInstance>(), tgl::kBlockKindVertexBuffer);
        // Two boxes in two parts: the first with a material of pen 3, the second without.
        te3d::Material* material = gdltest::AddMaterial(scene, "pen 3");
        material->pen = 3;
        mesh = gdltest::AddBoxMesh(scene, *gdltest::AddLocator(scene, scene), {0, 0, 0}, {1, 1, 1}, material);
        mesh->data.AddBox({2, 0, 0}, {3, 1, 1}, 1);
        mesh->AddComponent(new t3d::GeomPart);
        mesh->Rebuild();
        set = mesh->GetDisplayBufferSet(0);
        ASSERT_NE(set, nullptr);
        mesh->RebuildDisplayBuffers(set->data, set->partMode, set->lowPolySteps);
        mesh->BuildEdgeInstanceBuffer(context, *set);
        ASSERT_EQ(set->parts.size(), 2u);
    }
    void TearDown() override
    {
        te3d::Mesh::ReleaseEdgeBuffers(*set);
        tgl::BlockKindOf<te3d::EdgeInstance>() = kept;
        FakeGpu::TearDown();
    }
    // The pixel of a point under the test's view: 10 units before the eye and a little to
    // the side, so that no edge of the boxes is seen end-on; 10 pixels a unit there.
    static tvect::V2<float> Pixel(const float p[3])
    {
        const float k = (p[2] + kEye[2]) * kProjection[2];
        return {(p[0] + kEye[0]) / k + kProjection[0], kProjection[1] - (p[1] + kEye[1]) / k};
    }
    static constexpr float kProjection[3] = {50.0f, 40.0f, -0.01f};
    static constexpr float kEye[3] = {0.25f, 0.5f, -10.0f};
    const tvect::Transformf eyeAt10{{}, {kEye[0], kEye[1], kEye[2]}};

    te3d::Scene scene;
    te3d::Mesh* mesh = nullptr;
    te3d::DisplayBufferSet* set = nullptr;
    int32_t kept = 0;
};

TEST_F(ContourEdges, IdsContinueAcrossPartsInTheInstanceBuffersOrder)
{
    const std::vector<te3d::EdgeInstance> first = Records<te3d::EdgeInstance>(set->parts[0].edgeInstances);
    const std::vector<te3d::EdgeInstance> second = Records<te3d::EdgeInstance>(set->parts[1].edgeInstances);
    ASSERT_EQ(first.size(), 12u);
    ASSERT_EQ(second.size(), 12u);
    // An earlier mesh handed out ids 1 to 10: this one's are 11 to 34. Segment 0 is the
    // third edge of the first part (id 13), segment 1 the last of the second (id 34),
    // segment 2 the first of the second (id 23).
    tegl::FloorContour contour;
    contour.nextId = 10;
    contour.idToSegment.assign(34, tegl::kContourUnassigned);
    contour.idToSegment[12] = 0;
    contour.idToSegment[33] = 1;
    contour.idToSegment[22] = 2;
    contour.points.assign(6, {});
    contour.pens.assign(3, 0);
    mesh->ProjectContourEdges(*set, eyeAt10, kProjection, contour);
    EXPECT_EQ(contour.nextId, 34);
    const struct {
        const te3d::EdgeInstance& instance;
        int16_t pen;
    } expected[3] = {{first[2], 3}, {second[11], 6}, {second[0], 6}};
    for (size_t k = 0; k < 3; ++k) {
        const tvect::V2<float> from = Pixel(expected[k].instance.from), to = Pixel(expected[k].instance.to);
        EXPECT_FLOAT_EQ(contour.points[2 * k].x, from.x) << k;
        EXPECT_FLOAT_EQ(contour.points[2 * k].y, from.y) << k;
        EXPECT_FLOAT_EQ(contour.points[2 * k + 1].x, to.x) << k;
        EXPECT_FLOAT_EQ(contour.points[2 * k + 1].y, to.y) << k;
        EXPECT_EQ(contour.pens[k], expected[k].pen) << k;
    }
}

TEST_F(ContourEdges, AnEmptyTableOnlyCountsAndForeignEntriesAreIgnored)
{
    tegl::FloorContour counting;
    mesh->ProjectContourEdges(*set, eyeAt10, kProjection, counting);
    EXPECT_EQ(counting.nextId, 24) << "the counting pass before the picture is compacted";

    // Entries naming segments the contour does not hold write nothing.
    tegl::FloorContour contour;
    contour.idToSegment = {5, 0xFFFFFFF0u, 0};
    contour.points.assign(2, {});
    contour.pens.assign(1, 0);
    mesh->ProjectContourEdges(*set, eyeAt10, kProjection, contour);
    EXPECT_EQ(contour.nextId, 24);
    EXPECT_EQ(contour.pens[0], 3) << "id 3 is the first part's third edge";
}

TEST_F(ContourEdges, AnEdgeSeenEndOnIsNoLine)
{
    // Straight ahead of the eye, the first part's third edge runs along the line of sight.
    const std::vector<te3d::EdgeInstance> first = Records<te3d::EdgeInstance>(set->parts[0].edgeInstances);
    ASSERT_EQ(first[2].from[0], first[2].to[0]);
    ASSERT_EQ(first[2].from[1], first[2].to[1]);
    const tvect::Transformf straightAhead{{}, {-first[2].from[0], -first[2].from[1], -10.0f}};
    tegl::FloorContour contour;
    contour.idToSegment.assign(3, tegl::kContourUnassigned);
    contour.idToSegment[2] = 0;
    contour.points.assign(2, {});
    contour.pens.assign(1, 0);
    mesh->ProjectContourEdges(*set, straightAhead, kProjection, contour);
    EXPECT_EQ(contour.pens[0], 0) << "not drawn";
}

TEST_F(ContourEdges, APartWhoseInstancesWereNotMadeTakesNoIds)
{
    // As when the upload failed: no buffer, no count; the pass drew and counted nothing.
    set->parts[0].edgeInstances.Release();
    tegl::FloorContour contour;
    contour.idToSegment.assign(12, tegl::kContourUnassigned);
    contour.idToSegment[0] = 0;
    contour.points.assign(2, {});
    contour.pens.assign(1, 0);
    mesh->ProjectContourEdges(*set, eyeAt10, kProjection, contour);
    EXPECT_EQ(contour.nextId, 12);
    EXPECT_EQ(contour.pens[0], 6) << "id 1 is the second part's first edge";
}

}  // namespace
