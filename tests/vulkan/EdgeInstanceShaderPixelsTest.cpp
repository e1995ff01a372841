// The instanced edge shader drawn on the device: contour edges only, told from the centres
// of the two polygons sharing the edge, as wide as the thickness and exactly from end to
// end; the id variant's instance ids; the stencil variant drawn where the surfaces left no
// stencil mark, whatever the depth.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/vulkan/OffscreenTarget.h"
#include "tests/vulkan/ShaderInputs.h"
#include "tests/vulkan/TestDevice.h"

namespace {

using tsltest::Expected;
using tsltest::Region;
using tsltest::Rgba;

constexpr uint32_t kSize = 32;
constexpr VkShaderStageFlags kVertex = VK_SHADER_STAGE_VERTEX_BIT, kFragment = VK_SHADER_STAGE_FRAGMENT_BIT;
const float kEye[3] = {0, 0, 0};
const Rgba kNone{0, 0, 0, 0};
const Rgba kEdgeColour = Expected(1.0f, 0.6f, 0.2f, -1);

struct EdgeInstance {
    float a[3], b[3];              // the ends
    float center1[3], center2[3];  // of the two polygons sharing the edge
};
static_assert(sizeof(EdgeInstance) == 48);

// An edge along x from -0.5 to 0.5 (pixel columns 8 to 23) at height y and depth z. The
// first polygon lies in the edge's plane z = const on the side of -y, facing away from the
// eye; the second polygon's centre is given relative to end A.
EdgeInstance Edge(float y, float z, float dy2, float dz2)
{
    return {{-0.5f, y, z}, {0.5f, y, z}, {-0.5f, y - 0.5f, z}, {-0.5f, y + dy2, z + dz2}};
}
// Both polygons on the same side: always a contour.
EdgeInstance Knife(float y, float z) { return Edge(y, z, -0.5f, 0); }

struct EdgePush {
    tsltest::Mat4 transf;
    float thickness = 8;  // 4 pixels on a 32-pixel view
    uint32_t startId = 0;
};

class EdgeInstanceShaderPixels : public tsltest::DeviceTest {
protected:
    void RecordEdges(VkCommandBuffer commands, tsltest::OffscreenTarget& target, uint32_t entryIndex,
                     VkBuffer instances, uint32_t count, uint32_t startId = 0)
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
        target.Bind(commands, entryIndex, sets);
        tsltest::OffscreenTarget::Push(commands, entry, kVertex, 0, sizeof push, &push);
        tsltest::OffscreenTarget::Push(commands, entry, kFragment, 80, 32, colour);
        const VkDeviceSize offset = 0;
        tsltest::Rec().vkCmdBindVertexBuffers(commands, 0, 1, &instances, &offset);
        tsltest::Rec().vkCmdDraw(commands, 4, count, 0, 0);
    }
};

TEST_F(EdgeInstanceShaderPixels, OnlyContourEdgesAreDrawn)
{
    struct Case {
        const char* what;
        EdgeInstance edge;
        bool drawn;
    };
    // The edge at y = 0 and z = 0.5: the products of the face terms are 0.5 × the second
    // polygon's offset in y where it lies 1 behind the edge.
    const Case cases[] = {
        {"flat continuation: no contour", Edge(0, 0.5f, 0.5f, 0), false},
        {"both polygons on one side", Knife(0, 0.5f), true},
        {"the second polygon folded away", Edge(0, 0.5f, -0.5f, 0.5f), true},
        {"the second polygon edge-on", Edge(0, 0.5f, 0, 1), true},
        {"a product of 1e-6, below the limit", Edge(0, 0.5f, 2e-6f, 1), true},
        {"a product of 1e-5, above the limit", Edge(0, 0.5f, 2e-5f, 1), false},
        {"an end nearer than the near plane", Knife(0, -0.2f), false},
    };
    tsltest::OffscreenTarget target(*vulkan, kSize, kSize);
    for (const uint32_t entry : {tegl::kEdgeInstance + 0u, tegl::kEdgeInstance + 2u})
        for (const Case& c : cases) {
            const std::string name = "entry " + std::to_string(entry) + " " + c.what;
            SCOPED_TRACE(name);
            const VkBuffer instances = target.VertexBuffer(std::vector<EdgeInstance>{c.edge});
            const tsltest::Frame frame =
                target.Render([&](VkCommandBuffer commands) { RecordEdges(commands, target, entry, instances, 1); });
            if (!c.drawn) {
                EXPECT_TRUE(tsltest::AllPixelsAre(frame, kNone));
                if (HasFailure()) frame.Save(name);
                continue;
            }
            // Four rows about the edge, from end to end without extension.
            tsltest::ExpectRegions(frame,
                                   {{8, 14, 24, 18, kEdgeColour},
                                    {0, 13, kSize, 14, kNone},
                                    {0, 18, kSize, 19, kNone},
                                    {7, 14, 8, 18, kNone},
                                    {24, 14, 25, 18, kNone}},
                                   name);
        }
}

TEST_F(EdgeInstanceShaderPixels, TheIdVariantWritesTheInstanceIds)
{
    tsltest::OffscreenTarget target(*vulkan, kSize, kSize);
    // Instance 1 is no contour and draws nothing; instance 2 lies at y = 0.5 (rows 22 to 25).
    const VkBuffer instances =
        target.VertexBuffer(std::vector<EdgeInstance>{Knife(0, 0.5f), Edge(-0.5f, 0.5f, 0.5f, 0), Knife(0.5f, 0.5f)});
    const uint32_t start = 0x01020300u;
    const tsltest::Frame frame = target.Render(
        [&](VkCommandBuffer commands) { RecordEdges(commands, target, tegl::kEdgeInstance + 1, instances, 3, start); });
    auto id = [](uint32_t value) {
        return Rgba{int(value & 255), int(value >> 8 & 255), int(value >> 16 & 255), int(value >> 24)};
    };
    tsltest::ExpectRegions(frame,
                           {{8, 14, 24, 18, id(start)},
                            {8, 22, 24, 26, id(start + 2)},
                            {0, 0, kSize, 14, kNone},
                            {0, 18, kSize, 22, kNone},
                            {0, 26, kSize, kSize, kNone}},
                           "ids", 0);
}

// The left half of the target covered first by an opaque white SOLID quad (which marks the
// stencil) or a green overlay quad (which does not), then a contour edge over both halves.
TEST_F(EdgeInstanceShaderPixels, TheStencilVariantDrawsOutsideTheSurfacesWhateverTheDepth)
{
    struct Case {
        const char* what;
        uint32_t entry;
        bool solid;  // else the overlay quad
        float coverDepth, edgeDepth;
        Rgba left;  // the edge's left half, columns 8 to 15
    };
    const Rgba white = Expected(1, 1, 1, 1), green = Expected(0, 1, 0, -1);
    const Case cases[] = {
        {"depth-tested edge before a surface", tegl::kEdgeInstance + 0, true, 0.25f, 0.1f, kEdgeColour},
        {"stencil edge before a surface stays out of it", tegl::kEdgeInstance + 2, true, 0.25f, 0.1f, white},
        {"depth-tested edge behind a quad without stencil", tegl::kEdgeInstance + 0, false, 0.05f, 0.5f, green},
        {"stencil edge drawn behind a quad without stencil", tegl::kEdgeInstance + 2, false, 0.05f, 0.5f, kEdgeColour},
    };
    tsltest::OffscreenTarget target(*vulkan, kSize, kSize);
    tgl::Texture texture = tgl::Texture::CreateDefault(vulkan->uploadCommands);
    const tgl::Pipeline& solid = target.Entry(tegl::kSolid + 2);
    const float eye[3] = {0, 0, -1};
    tegl::Uniform_Settings settings;
    const te3d::Buffer_Material material;
    const std::vector<VkDescriptorSet> solidSets = {
        target.BlockSet(solid, 0, tsltest::Matrices(eye), VK_BUFFER_USAGE_UNIFORM_BUFFER_BIT),
        target.BlockSet(solid, 1, settings, VK_BUFFER_USAGE_UNIFORM_BUFFER_BIT),
        target.BlockSet(solid, 2, material, VK_BUFFER_USAGE_STORAGE_BUFFER_BIT), target.TextureSet(solid, 3, texture)};
    const tgl::Pipeline& overlay = target.Entry(tegl::kDirect3d);
    const float placement[4] = {1, 1, 0, 0};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const float z = c.coverDepth;
        const uint32_t n = tsltest::PackedNormal(0, 0, -1);
        const VkBuffer surface = target.VertexBuffer(std::vector<tsltest::StandardVertex>{{{-1, -1, z}, n, {}},
                                                                                          {{-1, 1, z}, n, {}},
                                                                                          {{0, -1, z}, n, {}},
                                                                                          {{0, -1, z}, n, {}},
                                                                                          {{-1, 1, z}, n, {}},
                                                                                          {{0, 1, z}, n, {}}});
        auto quadVertex = [z](float x, float y) { return tsltest::Direct3dVertex{{x, y, z}, {}, {0, 255, 0, 255}}; };
        const VkBuffer quad = target.VertexBuffer(
            std::vector<tsltest::Direct3dVertex>{quadVertex(-1, -1), quadVertex(-1, 1), quadVertex(0, -1),
                                                 quadVertex(0, -1), quadVertex(-1, 1), quadVertex(0, 1)});
        const VkBuffer instances = target.VertexBuffer(std::vector<EdgeInstance>{Knife(0, c.edgeDepth)});
        const tsltest::Frame frame = target.Render([&](VkCommandBuffer commands) {
            const VkDeviceSize offset = 0;
            if (c.solid) {
                const tsltest::Mat4 transf;
                const uint32_t matInfo[2] = {0, 0};
                target.Bind(commands, tegl::kSolid + 2, solidSets);
                tsltest::OffscreenTarget::Push(commands, solid, kVertex, 0, 64, transf.m);
                tsltest::OffscreenTarget::Push(commands, solid, kFragment, 64, 8, matInfo);
                tsltest::Rec().vkCmdBindVertexBuffers(commands, 0, 1, &surface, &offset);
            } else {
                target.Bind(commands, tegl::kDirect3d, {});
                tsltest::OffscreenTarget::Push(commands, overlay, kVertex, 0, 16, placement);
                tsltest::Rec().vkCmdBindVertexBuffers(commands, 0, 1, &quad, &offset);
            }
            tsltest::Rec().vkCmdDraw(commands, 6, 1, 0, 0);
            RecordEdges(commands, target, c.entry, instances, 1);
        });
        tsltest::ExpectRegions(frame,
                               {{8, 14, 16, 18, c.left},
                                {16, 14, 24, 18, kEdgeColour},
                                {0, 10, 16, 12, c.solid ? white : green},
                                {16, 10, kSize, 12, kNone}},
                               c.what);
    }
    texture.Destroy(vulkan->device, true);
}

}  // namespace
