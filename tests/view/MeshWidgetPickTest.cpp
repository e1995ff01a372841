// The mesh widget's hover answers on a rendered two-part cube seen face on: the polygon
// and the 3D point under the pointer, the nearest corner vertex and the edge within reach,
// and the part, material and item behind them.
#include <gtest/gtest.h>

#include "tests/view/MeshViewFixture.h"

namespace {

constexpr double kHalf = 0.85;  // the front face spans about 305 pixels

class MeshWidgetPick : public tsltest::MeshView {
protected:
    void SetUp() override
    {
        MeshView::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        sides = AddMaterial(0.0f, 0.8f, 0.0f);
        front = AddMaterial(0.8f, 0.0f, 0.0f);
        cube = AddTwoPartCube(*AddLocator(*scene), kHalf, sides, front);
        frame = Capture();  // collects the widgets and builds the display buffers
    }
    // The vertex of the cube's display set at the corner (sx, sy, +z), s = ±1.
    uint32_t CornerVertex(int sx, int sy) const
    {
        const t3d::MeshData& data = cube->displaySets[0].data;
        for (uint32_t v = 0; v < data.vertices.size(); ++v) {
            const tvect::V3<double>& p = data.positionMap->values[v];
            if (p.x == sx * kHalf && p.y == sy * kHalf && p.z == kHalf) return v;
        }
        ADD_FAILURE() << "no corner " << sx << ", " << sy;
        return tegl::kNoElement;
    }
    // The edge of the display set between two corners of the front face.
    uint32_t FrontEdge(uint32_t a, uint32_t b) const
    {
        const t3d::MeshData& data = cube->displaySets[0].data;
        for (uint32_t e = 0; e < data.edges.size(); ++e)
            if ((data.edges[e].from == a && data.edges[e].to == b) ||
                (data.edges[e].from == b && data.edges[e].to == a))
                return e;
        ADD_FAILURE() << "no edge " << a << "-" << b;
        return tegl::kNoElement;
    }

    te3d::Material* sides = nullptr;
    te3d::Material* front = nullptr;
    te3d::Mesh* cube = nullptr;
    tsltest::Frame frame;
};

TEST_F(MeshWidgetPick, TheFrontFaceIsDrawnInItsPartsColourOverTheBackground)
{
    mode.solidVariant = 1;  // flat diffuse colours
    frame = Capture();
    const tvect::V2<float> topLeft = PixelOf(-kHalf, kHalf, kHalf), bottomRight = PixelOf(kHalf, -kHalf, kHalf);
    const auto x0 = static_cast<uint32_t>(topLeft.x), y0 = static_cast<uint32_t>(topLeft.y);
    const auto x1 = static_cast<uint32_t>(bottomRight.x), y1 = static_cast<uint32_t>(bottomRight.y);
    const float* grey = tegl::EditorViewSettings().colorOf3DViewBackground;
    tsltest::ExpectRegions(frame,
                           {{x0 + 2, y0 + 2, x1 - 1, y1 - 1, tsltest::Expected(0.8f, 0.0f, 0.0f, tsltest::kAny)},
                            {0, 0, x0 - 1, tsltest::kViewHeight, tsltest::Bytes(grey)},
                            {x1 + 2, 0, tsltest::kViewWidth, tsltest::kViewHeight, tsltest::Bytes(grey)}},
                           "front face");
}

TEST_F(MeshWidgetPick, ThePolygonUnderThePointerAndItsHitPoint)
{
    const t3d::MeshData& data = cube->displaySets[0].data;
    const uint32_t frontPolygon = FrontPolygon(data);
    tegl::Widget_Mesh& widget = WidgetOf(cube);
    for (const tvect::V2<float> at : {tvect::V2<float>{200, 160}, {80, 40}, {330, 290}}) {
        SCOPED_TRACE(testing::Message() << "at " << at.x << ", " << at.y);
        PointAt(at.x, at.y);
        ASSERT_EQ(view->registry.GetHoveredWidget(), &widget);
        EXPECT_EQ(view->registry.HoveredPolygon(), frontPolygon);
        const tegl::PickHit hit = widget.HitPoint();
        ASSERT_TRUE(hit.IsHit());
        // The hit lies on the front face under the picked pixel, within a pixel.
        const tvect::V2<float> pixel = PixelOf(hit.x, hit.y, hit.z);
        EXPECT_NEAR(hit.z, kHalf, 1e-4);
        EXPECT_NEAR(pixel.x, view->registry.hitPos[0], 1.0f);
        EXPECT_NEAR(pixel.y, view->registry.hitPos[1], 1.0f);
        EXPECT_EQ(widget.HoveredMaterialSlot(), 1u);
        EXPECT_EQ(widget.HoveredMaterial(), front);
        EXPECT_EQ(widget.HoveredItem(), cube);
    }
}

TEST_F(MeshWidgetPick, OverTheBackgroundNothingIsHovered)
{
    PointAt(5, 5);
    EXPECT_EQ(view->registry.hoverId, 0u);
    EXPECT_EQ(view->registry.GetHoveredWidget(), nullptr);
    tegl::Widget_Mesh& widget = WidgetOf(cube);
    widget.registry = &view->registry;
    EXPECT_EQ(widget.HoveredPolygon(), tegl::kNoElement);
    EXPECT_FALSE(widget.HitPoint().IsHit());
    EXPECT_EQ(widget.HoveredVertex(nullptr), tegl::kNoElement);
    EXPECT_EQ(widget.HoveredEdge(nullptr), tegl::kNoElement);
    EXPECT_EQ(widget.HoveredMaterial(), nullptr);
    EXPECT_EQ(widget.HoveredItem(), nullptr);
}

TEST_F(MeshWidgetPick, TheVertexIsTheCornerNearestThePointer)
{
    struct Case {
        float x, y;
        int sx, sy;  // the corner expected
    };
    // Pixel x grows with world x, pixel y with -y; the middle lies at (200, 160).
    for (const Case& c : {Case{120, 60, -1, 1}, Case{300, 70, 1, 1}, Case{110, 280, -1, -1}, Case{290, 250, 1, -1}}) {
        SCOPED_TRACE(testing::Message() << "at " << c.x << ", " << c.y);
        PointAt(c.x, c.y);
        float distance = -1.0f;
        const uint32_t vertex = WidgetOf(cube).HoveredVertex(&distance);
        EXPECT_EQ(vertex, CornerVertex(c.sx, c.sy));
        const tvect::V2<float> corner = PixelOf(c.sx * kHalf, c.sy * kHalf, kHalf);
        EXPECT_NEAR(distance, (corner - tvect::V2<float>{c.x + 0.5f, c.y + 0.5f}).Length(), 0.5f);
        EXPECT_EQ(view->registry.HoveredVertex(), vertex);
    }
}

TEST_F(MeshWidgetPick, TheEdgeIsFoundWithinAHundredPixels)
{
    const float left = PixelOf(-kHalf, 0, kHalf).x;
    const uint32_t leftEdge = FrontEdge(CornerVertex(-1, 1), CornerVertex(-1, -1));
    struct Case {
        float offset;  // of the pointer's pixel centre from the left edge
        uint32_t expected;
    };
    for (const Case& c : {Case{99.0f, leftEdge}, Case{120.0f, tegl::kNoElement}, Case{10.0f, leftEdge}}) {
        SCOPED_TRACE(testing::Message() << c.offset << " pixels from the left edge");
        PointAt(left + c.offset - 0.5f, 160.0f);
        float distance = -1.0f;
        EXPECT_EQ(WidgetOf(cube).HoveredEdge(&distance), c.expected);
        if (c.expected != tegl::kNoElement) {
            EXPECT_NEAR(distance, c.offset, 0.05f);
        }
    }
    // The middle of the face lies more than 150 pixels from every edge.
    PointAt(200, 160);
    EXPECT_EQ(view->registry.HoveredEdge(), tegl::kNoElement);
}

}  // namespace
