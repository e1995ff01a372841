// The one-colour and id shaders drawn on the device: polygon ids as colour bytes, wire
// lines, points projected with the depth-biased matrix, and element overlays drawn
// at the nearest depth whatever their world depth.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/vulkan/OffscreenTarget.h"
#include "tests/vulkan/ShaderInputs.h"
#include "tests/vulkan/TestDevice.h"
#include "vulkan/PointPushConstants.h"

namespace {

using tsltest::Expected;
using tsltest::Region;
using tsltest::Rgba;
using tsltest::StandardVertex;

// Draws points, lines and triangles with the flat-colour and id pipelines on a 16 by 16 target and
// compares the pixels read back. Each test builds its uniform block and any vertex buffer once or
// per case, then records bind, push constants and draw inside the callback given to Render.
// Positions are chosen in clip units so that they land on known pixels: pixel = (clip + 1) * 8.
// Where a matrix must not affect the result, it is a translation by 5 that would move the shape
// out of the target, so using it by mistake leaves the expected pixels empty.
constexpr uint32_t kSize = 16;
constexpr VkShaderStageFlags kVertex = VK_SHADER_STAGE_VERTEX_BIT, kFragment = VK_SHADER_STAGE_FRAGMENT_BIT;
const float kEye[3] = {0, 0, -1};

StandardVertex At(float x, float y, float z = 0.5f) { return {{x, y, z}, 0, {}}; }

void BindVertices(VkCommandBuffer commands, VkBuffer buffer)
{
    const VkDeviceSize offset = 0;
    tsltest::Rec().vkCmdBindVertexBuffers(commands, 0, 1, &buffer, &offset);
}

// Joins the four colour bytes into the id they carry, red lowest, so 0x01020304 is red 4, green 3,
// blue 2, alpha 1.
uint32_t IdAt(const tsltest::Frame& frame, uint32_t x, uint32_t y)
{
    const Rgba p = frame.At(x, y);
    return uint32_t(p.r) | uint32_t(p.g) << 8 | uint32_t(p.b) << 16 | uint32_t(p.a) << 24;
}

using FlatShaderPixels = tsltest::DeviceTest;

TEST_F(FlatShaderPixels, PolygonIdsAreTheColourBytesOfTheFirstVertex)
{
    // topLeft and bottomRight are the ids expected of the two triangles. Their first vertices are
    // three apart in the draw, so bottomRight is startVertId + firstVertex + 3 in 32-bit
    // arithmetic: 1000 + 6 + 3 = 1009, and 0xFFFFFFFE + 3 = 1.
    struct Case {
        uint32_t startVertId, firstVertex, topLeft, bottomRight;
    };
    const Case cases[] = {
        {0x01020301u, 0, 0x01020301u, 0x01020304u},  // the second reads red 4, green 3, blue 2, alpha 1
        {1000, 6, 1006, 1009},                       // the draw's first vertex counts
        {0xFFFFFFFEu, 0, 0xFFFFFFFEu, 0x00000001u},  // the addition wraps
    };
    tsltest::OffscreenTarget target(*vulkan, kSize, kSize);
    const tgl::Pipeline& entry = target.Entry(tegl::kScanPolys);
    const std::vector<VkDescriptorSet> sets = {
        target.BlockSet(entry, 0, tsltest::Matrices(kEye), VK_BUFFER_USAGE_UNIFORM_BUFFER_BIT)};
    // A triangle in the top-left corner, one in the bottom-right, twice over.
    std::vector<StandardVertex> vertices = {At(-1, -1), At(-1, -0.25f), At(-0.25f, -1),
                                            At(1, 1),   At(1, 0.25f),   At(0.25f, 1)};
    vertices.insert(vertices.end(), vertices.begin(), vertices.end());
    const VkBuffer buffer = target.VertexBuffer(vertices);
    for (const Case& c : cases) {
        SCOPED_TRACE("start " + std::to_string(c.startVertId) + ", first vertex " + std::to_string(c.firstVertex));
        struct {
            tsltest::Mat4 transf;
            uint32_t startVertId;
        } push{{}, c.startVertId};
        const tsltest::Frame frame = target.Render([&](VkCommandBuffer commands) {
            target.Bind(commands, tegl::kScanPolys, sets);
            // 68 bytes are the 64 of the matrix and the 4 of startVertId.
            tsltest::OffscreenTarget::Push(commands, entry, kVertex, 0, 68, &push);
            BindVertices(commands, buffer);
            tsltest::Rec().vkCmdDraw(commands, 6, 1, c.firstVertex, 0);
        });
        // Pixel (1, 1) has its centre at -0.8125 in both axes. The sum -1.625 is below -1.25, the
        // sum along the triangle's slanted side, so the pixel is inside; pixel (14, 14) mirrors
        // it.
        EXPECT_EQ(IdAt(frame, 1, 1), c.topLeft);
        EXPECT_EQ(IdAt(frame, kSize - 2, kSize - 2), c.bottomRight);
        EXPECT_EQ(IdAt(frame, 1, kSize - 2), 0u) << "no triangle there";
        if (HasFailure()) frame.Save("ids " + std::to_string(c.startVertId));
    }
}

TEST_F(FlatShaderPixels, WireLinesInThePushedColour)
{
    struct Case {
        const char* what;
        float shiftY;  // of transf, in clip units (16 pixels make 2)
        float alpha;
        uint32_t row;
    };
    // A shift of 0.5 clip units is 0.5 * 8 = 4 pixels, which takes the line from row 8 to row 12.
    const Case cases[] = {{"opaque", 0, 1, 8}, {"half transparent", 0, 0.5f, 8}, {"moved by transf", 0.5f, 1, 12}};
    tsltest::OffscreenTarget target(*vulkan, kSize, kSize);
    const tgl::Pipeline& entry = target.Entry(tegl::kWire);
    const std::vector<VkDescriptorSet> sets = {
        target.BlockSet(entry, 0, tsltest::Matrices(kEye), VK_BUFFER_USAGE_UNIFORM_BUFFER_BIT)};
    // Through the centres of pixel row 8.
    const VkBuffer buffer = target.VertexBuffer(std::vector<StandardVertex>{At(-1, 0.0625f), At(1, 0.0625f)});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const tsltest::Mat4 transf = tsltest::Translation(0, c.shiftY, 0);
        // The first four floats are the line's colour. The 0.9 after them is a red that must not
        // show: no expected value below contains it.
        const float colour[8] = {1.0f, 0.5f, 0.25f, c.alpha, 0.9f, 0, 0, 0};
        const tsltest::Frame frame = target.Render(
            [&](VkCommandBuffer commands) {
                target.Bind(commands, tegl::kWire, sets);
                tsltest::OffscreenTarget::Push(commands, entry, kVertex, 0, 64, transf.m);
                tsltest::OffscreenTarget::Push(commands, entry, kFragment, 64, 32, colour);
                BindVertices(commands, buffer);
                tsltest::Rec().vkCmdDraw(commands, 2, 1, 0, 0);
            },
            {0, 0, 0, 255});
        const float a = c.alpha;
        // Blending over black leaves colour times alpha, so half transparent gives 0.5, 0.25,
        // 0.125. The rows two above and two below the line must keep the background, which catches
        // a line that is too wide or shifted.
        tsltest::ExpectRegions(frame,
                               {{0, c.row, kSize, c.row + 1, Expected(1.0f * a, 0.5f * a, 0.25f * a, -1)},
                                {0, c.row - 2, kSize, c.row - 1, {0, 0, 0, 255}},
                                {0, c.row + 2, kSize, c.row + 3, {0, 0, 0, 255}}},
                               c.what);
    }
}

// The device enables no large points, so a point is one pixel: the sprite's centre, inside
// the disc, drawn in the colour with its alpha.
TEST_F(FlatShaderPixels, PointsInTheirColourProjectedDepthBiased)
{
    struct Case {
        const char* what;
        float alpha;
    };
    tsltest::OffscreenTarget target(*vulkan, kSize, kSize);
    const tgl::Pipeline& entry = target.Entry(tegl::kPoint);
    // The plain projection would put the point out of the target.
    const tegl::Uniform_Matrices3D matrices = tsltest::Matrices(kEye, tsltest::Translation(5, 5, 0));
    const std::vector<VkDescriptorSet> sets = {target.BlockSet(entry, 0, matrices, VK_BUFFER_USAGE_UNIFORM_BUFFER_BIT)};
    // The centre of pixel (7, 7).
    const VkBuffer buffer = target.VertexBuffer(std::vector<StandardVertex>{At(-0.0625f, -0.0625f)});
    tgl::PointPushConstants point;
    point.SetPointSize(vulkan->device, 12);
    const Rgba background{64, 64, 64, 255};
    for (const Case& c : {Case{"opaque", 1}, Case{"the colour's alpha scales the inside", 0.5f}}) {
        SCOPED_TRACE(c.what);
        // Red is the inside colour; the green in the second four floats must not appear in the
        // pixel.
        const float colour[8] = {1, 0, 0, c.alpha, 0, 1, 0, 1};
        const tsltest::Frame frame = target.Render(
            [&](VkCommandBuffer commands) {
                target.Bind(commands, tegl::kPoint, sets);
                tsltest::OffscreenTarget::Push(commands, entry, kVertex, 0, sizeof point, &point);
                tsltest::OffscreenTarget::Push(commands, entry, kFragment, 80, 32, colour);
                BindVertices(commands, buffer);
                tsltest::Rec().vkCmdDraw(commands, 1, 1, 0, 0);
            },
            background);
        const float a = c.alpha;
        // The background byte 64 is about 0.25, and the blend is colour * a + background * (1 -
        // a). At alpha 0.5 that is red 0.5 + 0.125 = 0.625 with green and blue 0.125; at alpha 1
        // it is pure red.
        const Rgba inside = Expected(a + 0.25f * (1 - a), 0.25f * (1 - a), 0.25f * (1 - a), -1);
        const Rgba outside{64, 64, 64, -1};
        // The last four regions together are the eight neighbours of pixel (7, 7), so a point
        // larger than one pixel fails.
        tsltest::ExpectRegions(frame,
                               {{7, 7, 8, 8, inside},
                                {6, 6, 7, 9, outside},
                                {8, 6, 9, 9, outside},
                                {7, 6, 8, 7, outside},
                                {7, 8, 8, 9, outside}},
                               c.what);
    }
}

TEST_F(FlatShaderPixels, ElementOverlaysAtTheNearestDepth)
{
    struct Case {
        const char* what;
        uint32_t entry, count;
        float vertices[12];
        Region overlay;
    };
    const Rgba overlayColour = Expected(1, 0, 1, -1);
    // World depth 0.9 lies behind the surface at 0.2; transf would move them off the target.
    const Case cases[] = {
        {"vertex", tegl::kElementOverlayVert, 1, {0, 0, 0.9f, 4}, {6, 6, 10, 10, overlayColour}},
        {"edge",
         tegl::kElementOverlayEdge,
         2,
         {-0.5f, 0.0625f, 0.9f, 1, 0.5f, 0.0625f, 0.9f, 1},
         {5, 8, 11, 9, overlayColour}},
        {"triangle",
         tegl::kElementOverlayPoly,
         3,
         {-1, -1, 0.9f, 1, -1, 0.5f, 0.9f, 1, 0.5f, -1, 0.9f, 1},
         {0, 0, 4, 4, overlayColour}},
    };
    // The last argument gives the target a depth buffer, which this test needs: without depth
    // testing the cover drawn last would hide every overlay.
    tsltest::OffscreenTarget target(*vulkan, kSize, kSize, true);
    const tgl::Pipeline& direct3d = target.Entry(tegl::kDirect3d);
    using tsltest::Direct3dVertex;
    // Two triangles over the whole target at one depth, in one opaque colour.
    auto quad = [](float z, uint8_t r, uint8_t g, uint8_t b) {
        const Direct3dVertex tl{{-1, -1, z}, {}, {r, g, b, 255}}, tr{{1, -1, z}, {}, {r, g, b, 255}},
            bl{{-1, 1, z}, {}, {r, g, b, 255}}, br{{1, 1, z}, {}, {r, g, b, 255}};
        return std::vector<Direct3dVertex>{tl, bl, tr, tr, bl, br};
    };
    const VkBuffer surface = target.VertexBuffer(quad(0.2f, 0, 0, 255));
    const VkBuffer cover = target.VertexBuffer(quad(0.001f, 0, 255, 0));
    // Scale 1 and translation 0 leave the quad's clip coordinates as they are.
    const float painter[4] = {1, 1, 0, 0};  // scale and translate
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const tgl::Pipeline& entry = target.Entry(c.entry);
        const std::vector<VkDescriptorSet> sets = {
            target.BlockSet(entry, 0, tsltest::Matrices(kEye), VK_BUFFER_USAGE_UNIFORM_BUFFER_BIT)};
        // 64 bytes of matrix and three positions of four floats make the 112 bytes pushed below.
        // The 16 bytes of colour behind them reach 128, the push constant size that Vulkan
        // guarantees, so the block has no room to grow on a device offering just that.
        struct {
            tsltest::Mat4 transf = tsltest::Translation(5, 5, 0);
            float vertices[12] = {};
        } push;
        std::copy(std::begin(c.vertices), std::end(c.vertices), push.vertices);
        const float colour[4] = {1, 0, 1, 1};
        // Binds its pipeline and constants on each call, because the overlay's pipeline is bound
        // between the two quads.
        auto drawQuad = [&](VkCommandBuffer commands, VkBuffer buffer) {
            target.Bind(commands, tegl::kDirect3d, {});
            tsltest::OffscreenTarget::Push(commands, direct3d, kVertex, 0, 16, painter);
            BindVertices(commands, buffer);
            tsltest::Rec().vkCmdDraw(commands, 6, 1, 0, 0);
        };
        // The order carries the test. The surface goes first, so an overlay tested at its world
        // depth of 0.9 would lose against 0.2. The cover goes last, so an overlay that did not
        // write a depth nearer than 0.001 would be painted over.
        const tsltest::Frame frame = target.Render([&](VkCommandBuffer commands) {
            drawQuad(commands, surface);
            target.Bind(commands, c.entry, sets);
            // The overlay's vertices come from the push constants, so no vertex buffer is bound
            // for it.
            tsltest::OffscreenTarget::Push(commands, entry, kVertex, 0, 112, &push);
            tsltest::OffscreenTarget::Push(commands, entry, kFragment, 112, 16, colour);
            tsltest::Rec().vkCmdDraw(commands, c.count, 1, 0, 0);
            // Nearer than anything but depth 0: it covers all but the overlay.
            drawQuad(commands, cover);
        });
        // The bottom-right corner lies outside all three overlays and must show the green cover,
        // which proves that the second quad was really drawn.
        tsltest::ExpectRegions(frame, {c.overlay, {kSize - 3, kSize - 3, kSize, kSize, Expected(0, 1, 0, -1)}}, c.what);
    }
}

}  // namespace
