// The edge shaders drawn on the device: contour edges in the full colour and as wide as
// the thickness, ordinary edges faint and narrow, an edge with an end nearer than the
// near plane drawing nothing, and the id variant's ids.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tests/vulkan/OffscreenTarget.h"
#include "tests/vulkan/ShaderInputs.h"
#include "tests/vulkan/TestDevice.h"

namespace {

using tsltest::Expected;
using tsltest::Rgba;

// Draws one edge along pixel row 16 of a 32 by 32 target with the edge pipelines and checks the
// pixels read back. Quad builds the four strip vertices, while the thick-line test builds its own
// two; Draw binds the uniform blocks and push constants, records a single draw and returns the
// frame. An edge is a contour when one of its two normals faces the eye and the other faces away,
// and ordinary when both face it, so the second normal alone switches between them. The number
// added to kEdge or kEdgeThickLine picks the shader variant.
constexpr uint32_t kSize = 32;
constexpr VkShaderStageFlags kVertex = VK_SHADER_STAGE_VERTEX_BIT, kFragment = VK_SHADER_STAGE_FRAGMENT_BIT;
constexpr float kRow16 = 0.03125f;  // the centres of pixel row 16
const float kEye[3] = {0, 0, 0};

// Goes into the vertex buffer byte for byte: 12 bytes of position, 4 of direction, 8 of packed
// normals. The assertion below catches padding or a new member that would change the stride.
struct EdgeVertex {
    float position[3];
    int8_t direction[4];
    uint32_t normal1, normal2;
};
static_assert(sizeof(EdgeVertex) == 24);

struct ThickEdgeVertex {
    float position[3];
    uint32_t normal1, normal2;
};
static_assert(sizeof(ThickEdgeVertex) == 20);

struct Edge {
    float nearZ;  // of end A; below 0 it is nearer than the near plane
    bool contour;
};

// The four strip vertices of an edge along x through row 16: both ends once along the
// edge direction and once against it.
std::vector<EdgeVertex> Quad(const Edge& e)
{
    // The eye is at the origin and end B at z 0.5, so a normal along -z points back to the eye. In
    // x the edge runs from pixel 8 to pixel 24: (-0.5 + 1) * 16 = 8.
    const uint32_t toEye = tsltest::PackedNormal(0, 0, -1), away = tsltest::PackedNormal(0, 0, 1);
    const uint32_t n2 = e.contour ? away : toEye;
    const EdgeVertex a{{-0.5f, kRow16, e.nearZ}, {127, 0, 0, 0}, toEye, n2},
        a2{{-0.5f, kRow16, e.nearZ}, {-127, 0, 0, 0}, toEye, n2}, b{{0.5f, kRow16, 0.5f}, {127, 0, 0, 0}, toEye, n2},
        b2{{0.5f, kRow16, 0.5f}, {-127, 0, 0, 0}, toEye, n2};
    return {a, a2, b, b2};
}

// The matrix fills bytes 0 to 63, thickness follows at 64 and startId at 68, which leaves the
// block clear of the fragment colour that Draw pushes at byte 80.
struct EdgePush {
    tsltest::Mat4 transf;
    float thickness = 8;
    uint32_t startId = 0;
};

class EdgeShaderPixels : public tsltest::DeviceTest {
protected:
    tsltest::Frame Draw(tsltest::OffscreenTarget& target, uint32_t entryIndex, VkBuffer buffer, uint32_t count,
                        uint32_t startId = 0)
    {
        const tgl::Pipeline& entry = target.Entry(entryIndex);
        tegl::Uniform_ViewSize viewSize;
        viewSize.size[0] = viewSize.size[1] = kSize;
        const std::vector<VkDescriptorSet> sets = {
            target.BlockSet(entry, 0, tsltest::Matrices(kEye), VK_BUFFER_USAGE_UNIFORM_BUFFER_BIT),
            target.BlockSet(entry, 1, viewSize, VK_BUFFER_USAGE_UNIFORM_BUFFER_BIT)};
        EdgePush push;
        push.startId = startId;
        const float colour[8] = {1.0f, 0.6f, 0.2f, 1.0f, 0, 0, 0, 0};
        return target.Render([&](VkCommandBuffer commands) {
            target.Bind(commands, entryIndex, sets);
            tsltest::OffscreenTarget::Push(commands, entry, kVertex, 0, sizeof push, &push);
            tsltest::OffscreenTarget::Push(commands, entry, kFragment, 80, 32, colour);
            const VkDeviceSize offset = 0;
            tsltest::Rec().vkCmdBindVertexBuffers(commands, 0, 1, &buffer, &offset);
            tsltest::Rec().vkCmdDraw(commands, count, 1, 0, 0);
        });
    }
};

const Rgba kNone{0, 0, 0, 0};

TEST_F(EdgeShaderPixels, ContourAndOrdinaryQuadEdges)
{
    // Variant 2 writes without blending, so the alpha reads back as the shader made it.
    struct Case {
        const char* what;
        Edge edge;
        std::vector<tsltest::Region> regions;
    };
    // Thickness 8 gives a band of 4 pixels round 16.5, from 14.5 to 18.5. Its borders run through
    // the centres of rows 14 and 18, so only rows 15 to 17 are compared. The ordinary edge spans
    // 16 to 17, which is row 16 alone. Regions are left, top, right, bottom, the last two
    // exclusive.
    const Rgba contour = Expected(1.0f, 0.6f, 0.2f, 1.0f), ordinary = Expected(1.0f, 0.6f, 0.2f, 0.1f);
    const Case cases[] = {
        {"contour: thickness 8 makes 4 pixels",
         {0.5f, true},
         {{12, 15, 20, 18, contour}, {0, 12, kSize, 13, kNone}, {0, 21, kSize, 22, kNone}}},
        {"ordinary: 2 makes 1 pixel, alpha 0.1",
         {0.5f, false},
         {{12, 16, 20, 17, ordinary}, {0, 14, kSize, 15, kNone}, {0, 18, kSize, 19, kNone}}},
    };
    tsltest::OffscreenTarget target(*vulkan, kSize, kSize);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const tsltest::Frame frame = Draw(target, tegl::kEdge + 2, target.VertexBuffer(Quad(c.edge)), 4);
        tsltest::ExpectRegions(frame, c.regions, c.what);
    }
}

TEST_F(EdgeShaderPixels, AnEdgeWithAnEndBeforeTheNearPlaneDrawsNoPixel)
{
    tsltest::OffscreenTarget target(*vulkan, kSize, kSize);
    for (const uint32_t entry : {tegl::kEdge + 0u, tegl::kEdge + 1u, tegl::kEdge + 2u}) {
        SCOPED_TRACE("entry " + std::to_string(entry));
        // The start id is 7 because an id of 0 reads back like the empty background, so a triangle
        // drawn by the id variant could go unnoticed.
        const tsltest::Frame frame = Draw(target, entry, target.VertexBuffer(Quad({-0.5f, true})), 4, 7);
        EXPECT_TRUE(tsltest::AllPixelsAre(frame, kNone));
        if (HasFailure()) frame.Save("culled " + std::to_string(entry));
    }
}

TEST_F(EdgeShaderPixels, TheIdVariantWritesTheIdsOfBothStripTriangles)
{
    tsltest::OffscreenTarget target(*vulkan, kSize, kSize);
    // Both expected ids are non-zero, so skipping zero pixels below drops only background.
    const uint32_t start = 0x01010100u;
    const tsltest::Frame frame = Draw(target, tegl::kEdge + 1, target.VertexBuffer(Quad({0.5f, true})), 4, start);
    std::set<uint32_t> ids;
    for (uint32_t y = 0; y < kSize; ++y)
        for (uint32_t x = 0; x < kSize; ++x) {
            const Rgba p = frame.At(x, y);
            // Red is the lowest byte: 0x01010100 reads back as red 0, green 1, blue 1, alpha 1.
            const uint32_t id = uint32_t(p.r) | uint32_t(p.g) << 8 | uint32_t(p.b) << 16 | uint32_t(p.a) << 24;
            if (id) ids.insert(id);
        }
    EXPECT_EQ(ids, (std::set<uint32_t>{start, start + 1})) << "the edge colour is not written";
    if (HasFailure()) frame.Save("ids");
}

TEST_F(EdgeShaderPixels, ThickLineEdgesFaintUnlessContour)
{
    tsltest::OffscreenTarget target(*vulkan, kSize, kSize);
    for (const bool contour : {true, false}) {
        SCOPED_TRACE(contour ? "contour" : "ordinary");
        const uint32_t toEye = tsltest::PackedNormal(0, 0, -1);
        const uint32_t n2 = contour ? tsltest::PackedNormal(0, 0, 1) : toEye;
        const std::vector<ThickEdgeVertex> line = {{{-0.5f, kRow16, 0.5f}, toEye, n2},
                                                   {{0.5f, kRow16, 0.5f}, toEye, n2}};
        const tsltest::Frame frame = Draw(target, tegl::kEdgeThickLine + 2, target.VertexBuffer(line), 2);
        // Only row 16 must be covered and rows 13 and 19 empty; the rows between are left open, so
        // the test does not fix the line's exact width.
        tsltest::ExpectRegions(frame,
                               {{10, 16, 22, 17, Expected(1.0f, 0.6f, 0.2f, contour ? 1.0f : 0.1f)},
                                {0, 13, kSize, 14, kNone},
                                {0, 19, kSize, 20, kNone}},
                               contour ? "thick line contour" : "thick line ordinary");
    }
}

}  // namespace
