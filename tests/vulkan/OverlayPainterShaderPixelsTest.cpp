// The overlay painter's shaders drawn on the device: glyph coverage from the red channel
// of the font atlas times the colour's alpha, the dash patterns of lines and areas with
// gaps written as alpha 0, U = 0 taking the pattern path, and the depth-carrying variant
// that always follows a pattern.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "tests/vulkan/OffscreenTarget.h"
#include "tests/vulkan/ShaderInputs.h"
#include "tests/vulkan/TestDevice.h"

namespace {

using tsltest::Blended;
using tsltest::Half;
using tsltest::Region;
using tsltest::Rgba;

struct Direct2dVertex {
    float position[2];
    uint16_t uv[2];
    uint8_t colour[4];
};
static_assert(sizeof(Direct2dVertex) == 16);

using tsltest::Direct3dVertex;

struct Colour {
    uint8_t r, g, b, a;
};

// A rectangle in the painter's units as two triangles, U constant and V running from v0
// on the left to v1 on the right.
template <typename Vertex>
void AddRect(std::vector<Vertex>& vertices, float x0, float y0, float x1, float y1, float z, float u, float v0,
             float v1, Colour c)
{
    auto at = [&](float x, float y, float v) {
        Vertex vertex{};
        vertex.position[0] = x;
        vertex.position[1] = y;
        if constexpr (sizeof(Vertex) == sizeof(Direct3dVertex)) vertex.position[2] = z;
        vertex.uv[0] = Half(u);
        vertex.uv[1] = Half(v);
        std::memcpy(vertex.colour, &c, 4);
        return vertex;
    };
    const Vertex tl = at(x0, y0, v0), tr = at(x1, y0, v1), bl = at(x0, y1, v0), br = at(x1, y1, v1);
    vertices.insert(vertices.end(), {tl, bl, tr, tr, bl, br});
}

// The painter's units are pixels of the target: scale and translate map them to clip space.
struct Placement {
    float scale[2], translate[2];
};
Placement PixelsOf(uint32_t width, uint32_t height) { return {{2.0f / width, 2.0f / height}, {-1, -1}}; }

Rgba Bytes(Colour c) { return {c.r, c.g, c.b, c.a}; }

void BindVertices(VkCommandBuffer commands, VkBuffer buffer)
{
    const VkDeviceSize offset = 0;
    tsltest::Rec().vkCmdBindVertexBuffers(commands, 0, 1, &buffer, &offset);
}

using OverlayPainterShaderPixels = tsltest::DeviceTest;

TEST_F(OverlayPainterShaderPixels, GlyphCoverageTimesColourAlpha)
{
    // Atlas texels across u: coverage 0, 1, 128/255 and 64/255, one row.
    const uint8_t atlasTexels[4] = {0, 255, 128, 64};
    struct Case {
        const char* what;
        float u;
        int alpha;  // written by the shader, from the colour alpha 204
    };
    const Case cases[] = {
        {"full coverage", 0.375f, 204},
        {"half coverage", 0.625f, 102},
        {"quarter coverage", 0.875f, 51},
        {"no coverage", 0.125f, 0},
        {"U exactly 0 takes the pattern path, solid", 0.0f, 204},
    };
    constexpr uint32_t kSize = 8;
    tsltest::OffscreenTarget target(*vulkan, kSize, kSize);
    tgl::Texture atlas;
    atlas.Create(vulkan->uploadCommands, 1, VK_IMAGE_ASPECT_COLOR_BIT, {4, 1},
                 [&](void* texels) { std::memcpy(texels, atlasTexels, sizeof atlasTexels); });
    ASSERT_TRUE(atlas.CreateSampler(vulkan->device.logicalDevice, VK_FILTER_NEAREST));
    const Colour colour{255, 128, 64, 204};
    const Placement placement = PixelsOf(kSize, kSize);
    const Rgba background{0, 0, 255, 255};
    for (const uint32_t entryIndex : {tegl::kScanDirect2d + 0u, tegl::kDirect2d + 0u}) {
        const tgl::Pipeline& entry = target.Entry(entryIndex);
        const VkDescriptorSet font = target.TextureSet(entry, 0, atlas);
        for (const Case& c : cases) {
            const std::string name = std::string(entryIndex == tegl::kDirect2d ? "blended " : "unblended ") + c.what;
            SCOPED_TRACE(name);
            std::vector<Direct2dVertex> vertices;
            AddRect(vertices, 0, 0, kSize, kSize, 0, c.u, 0.5f, 0.5f, colour);
            const VkBuffer buffer = target.VertexBuffer(vertices);
            const tsltest::Frame frame = target.Render(
                [&](VkCommandBuffer commands) {
                    target.Bind(commands, entryIndex, {font});
                    tsltest::OffscreenTarget::Push(commands, entry, VK_SHADER_STAGE_VERTEX_BIT, 0, 16, &placement);
                    BindVertices(commands, buffer);
                    tsltest::Rec().vkCmdDraw(commands, 6, 1, 0, 0);
                },
                background);
            const Rgba written{colour.r, colour.g, colour.b, c.alpha};
            const Rgba expected = entryIndex == tegl::kDirect2d ? Blended(written, background) : written;
            tsltest::ExpectRegions(frame, {{0, 0, kSize, kSize, expected}}, name);
        }
    }
    atlas.Destroy(vulkan->device, true);
}

// The positions of the 32 of one period that each pattern draws.
bool Drawn(int pattern, int position)
{
    auto in = [position](int from, int to) { return position >= from && position <= to; };
    switch (pattern) {
    case 0: return true;
    case 1: return in(0, 7) || in(24, 31);
    case 2: return in(0, 11) || in(20, 31);
    case 3: return in(4, 7) || in(12, 15) || in(20, 23) || in(28, 31);
    case 4: return in(12, 15) || in(28, 31);
    case 5: return in(0, 7) || in(12, 15) || in(20, 31);
    case 6: return in(4, 7) || in(12, 15) || in(20, 31);
    default: return false;
    }
}

// The position of a distance along the line: 31 steps over a period of 16 units.
int Position(float v)
{
    const float t = (v / 16.0f - std::floor(v / 16.0f)) * 31.0f;
    return static_cast<int>(t + 0.5f);
}

// Bands of four rows, one per U; V runs with x, one unit a pixel, over two periods.
struct DashBand {
    float u;
    int pattern;
};
const DashBand kBands[] = {{0, 0}, {-1, 1}, {-2, 2}, {-3, 3}, {-4, 4}, {-5, 5}, {-6, 6}, {-0.5f, 0}, {-3.5f, 3}};
constexpr uint32_t kDashWidth = 32, kBandRows = 4, kDashHeight = kBandRows * 9;

template <typename Vertex>
std::vector<Vertex> DashBands(float z, Colour colour)
{
    std::vector<Vertex> vertices;
    for (uint32_t i = 0; i < std::size(kBands); ++i)
        AddRect(vertices, 0, float(i * kBandRows), kDashWidth, float((i + 1) * kBandRows), z, kBands[i].u, 0,
                float(kDashWidth), colour);
    return vertices;
}

// Each band's pixel columns in the drawn or the gap colour, up to column `columns`.
std::vector<Region> DashRegions(uint32_t columns, Rgba drawn, Rgba gap)
{
    std::vector<Region> regions;
    for (uint32_t i = 0; i < std::size(kBands); ++i)
        for (uint32_t x = 0; x < columns; ++x)
            regions.push_back({x, i * kBandRows, x + 1, (i + 1) * kBandRows,
                               Drawn(kBands[i].pattern, Position(float(x) + 0.5f)) ? drawn : gap});
    return regions;
}

TEST_F(OverlayPainterShaderPixels, DashPatternsWriteGapsWithAlphaZero)
{
    tsltest::OffscreenTarget target(*vulkan, kDashWidth, kDashHeight);
    const tgl::Pipeline& entry = target.Entry(tegl::kScanDirect2d);
    tgl::Texture atlas = tgl::Texture::CreateDefault(vulkan->uploadCommands);
    const VkDescriptorSet font = target.TextureSet(entry, 0, atlas);
    const Colour colour{51, 102, 255, 230};
    const VkBuffer buffer = target.VertexBuffer(DashBands<Direct2dVertex>(0, colour));
    const Placement placement = PixelsOf(kDashWidth, kDashHeight);
    // Without blending a gap overwrites the red target with its colour at alpha 0.
    const tsltest::Frame frame = target.Render(
        [&](VkCommandBuffer commands) {
            target.Bind(commands, tegl::kScanDirect2d, {font});
            tsltest::OffscreenTarget::Push(commands, entry, VK_SHADER_STAGE_VERTEX_BIT, 0, 16, &placement);
            BindVertices(commands, buffer);
            tsltest::Rec().vkCmdDraw(commands, 6 * std::size(kBands), 1, 0, 0);
        },
        {255, 0, 0, 255});
    tsltest::ExpectRegions(frame, DashRegions(kDashWidth, Bytes(colour), {51, 102, 255, 0}), "dash patterns", 0);
    atlas.Destroy(vulkan->device, true);
}

TEST_F(OverlayPainterShaderPixels, Direct3dFollowsThePatternsAtItsOwnDepth)
{
    tsltest::OffscreenTarget target(*vulkan, kDashWidth, kDashHeight);
    const tgl::Pipeline& entry = target.Entry(tegl::kDirect3d);
    const Colour colour{51, 102, 255, 230}, green{0, 255, 0, 255};
    // A solid green block nearer than the bands over the last eight columns, drawn first.
    std::vector<Direct3dVertex> vertices;
    AddRect(vertices, 24, 0, kDashWidth, kDashHeight, 0.4f, 0, 0, 0, green);
    const std::vector<Direct3dVertex> bands = DashBands<Direct3dVertex>(0.5f, colour);
    vertices.insert(vertices.end(), bands.begin(), bands.end());
    const VkBuffer buffer = target.VertexBuffer(vertices);
    const Placement placement = PixelsOf(kDashWidth, kDashHeight);
    const Rgba background{64, 64, 64, 255};
    const tsltest::Frame frame = target.Render(
        [&](VkCommandBuffer commands) {
            target.Bind(commands, tegl::kDirect3d, {});
            tsltest::OffscreenTarget::Push(commands, entry, VK_SHADER_STAGE_VERTEX_BIT, 0, 16, &placement);
            BindVertices(commands, buffer);
            tsltest::Rec().vkCmdDraw(commands, static_cast<uint32_t>(vertices.size()), 1, 0, 0);
        },
        background);
    // Blended over the grey, a gap leaves the grey (its alpha written 0).
    std::vector<Region> regions = DashRegions(24, Blended(Bytes(colour), background), {64, 64, 64, 0});
    regions.push_back({24, 0, kDashWidth, kDashHeight, tsltest::Expected(0, 1, 0, -1)});
    tsltest::ExpectRegions(frame, regions, "direct3d patterns");
}

}  // namespace
