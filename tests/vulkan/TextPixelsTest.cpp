// Text drawn headless from the device's font atlas with the overlay painter's pipeline:
// a glyph run and a tagged text laid out into glyph quads, drawn into an off-screen target,
// show exactly the atlas's coverage at their pixels, so the uploaded texture is the bitmap
// and the quads fall on whole pixels. A failing frame is written as PNG.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "tests/vulkan/OffscreenTarget.h"
#include "tests/vulkan/ShaderInputs.h"
#include "tests/vulkan/TestDevice.h"
#include "vulkan/AtlasTextRuns.h"
#include "vulkan/TaggedTextLayout.h"

namespace {

struct Direct2dVertex {
    float position[2];
    uint16_t uv[2];
    uint8_t colour[4];
};

constexpr uint32_t kWidth = 160, kHeight = 64;

using TextPixels = tsltest::DeviceTest;

TEST_F(TextPixels, GlyphQuadsShowTheAtlasCoverageOnWholePixels)
{
    tgl::FontAtlas& atlas = *vulkan->GetFontAtlas(1.0f);
    std::vector<tegl::GlyphQuad> quads;
    tegl::AtlasTextRuns runs(atlas, 1.0f, 0.0001f,
                             [&](const tegl::GlyphQuad& quad, tvect::V4<float>) { quads.push_back(quad); });
    tegl::TaggedText layout{{0, 60}, 18, {}};
    layout.runs.push_back({0, 7, false, "Big", -1, 0, 0, false});
    layout.runs.push_back({1, 0, true, "", -1, 0, 0, true});
    layout.runs.push_back({0, 5, false, "small italic", -1, 0, 0, false});
    tvect::V2f extent;
    auto layOut = [&] {
        quads.clear();
        runs.DrawGlyphRun("Hg \xC3\xA9!", {4.3f, 14.6f}, 0);
        tegl::DrawTaggedText(extent, layout, {4, 18}, {"42"}, {}, false, runs);
    };
    layOut();  // rasterises the new characters
    ASSERT_TRUE(atlas.dirty);
    atlas.UpdateTexture(vulkan->uploadCommands);
    layOut();  // with the texture coordinates of the upload
    ASSERT_EQ(quads.size(), 5u + 3u + 2u + 12u);

    // Texels and pixels coincide at scale 1: each quad pixel shows its texel's coverage.
    std::vector<int> expected(size_t{kWidth} * kHeight, 0);
    std::vector<Direct2dVertex> vertices;
    for (const tegl::GlyphQuad& quad : quads) {
        const float u0 = quad.texCoords[0].x * float(atlas.width), v0 = quad.texCoords[0].y * float(atlas.height);
        const int left = int(quad.corners[0].x), top = int(quad.corners[0].y);
        const int w = int(quad.corners[3].x) - left, h = int(quad.corners[3].y) - top;
        ASSERT_EQ(quad.corners[0].x, float(left));
        ASSERT_EQ(quad.corners[0].y, float(top));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (left + x >= 0 && top + y >= 0 && left + x < int(kWidth) && top + y < int(kHeight))
                    expected[size_t(top + y) * kWidth + size_t(left + x)] =
                        atlas.pixels[size_t(v0 + float(y)) * atlas.width + size_t(u0 + float(x))];
        for (uint32_t corner : tegl::kGlyphQuadIndices) {
            Direct2dVertex vertex{{quad.corners[corner].x, quad.corners[corner].y},
                                  {tsltest::Half(quad.texCoords[corner].x), tsltest::Half(quad.texCoords[corner].y)},
                                  {255, 255, 255, 255}};
            vertices.push_back(vertex);
        }
    }

    tsltest::OffscreenTarget target(*vulkan, kWidth, kHeight);
    const tgl::Pipeline& entry = target.Entry(tegl::kScanDirect2d);
    const VkDescriptorSet font = target.TextureSet(entry, 0, atlas.texture);
    const VkBuffer buffer = target.VertexBuffer(vertices);
    const float placement[4] = {2.0f / kWidth, 2.0f / kHeight, -1, -1};
    const tsltest::Frame frame = target.Render([&](VkCommandBuffer commands) {
        target.Bind(commands, tegl::kScanDirect2d, {font});
        tsltest::OffscreenTarget::Push(commands, entry, VK_SHADER_STAGE_VERTEX_BIT, 0, 16, placement);
        const VkDeviceSize offset = 0;
        tsltest::Rec().vkCmdBindVertexBuffers(commands, 0, 1, &buffer, &offset);
        tsltest::Rec().vkCmdDraw(commands, uint32_t(vertices.size()), 1, 0, 0);
    });

    int wrong = 0, inked = 0;
    for (uint32_t y = 0; y < kHeight; ++y)
        for (uint32_t x = 0; x < kWidth; ++x) {
            const int alpha = frame.At(x, y).a, want = expected[size_t{y} * kWidth + x];
            if (std::abs(alpha - want) > 2) ++wrong;
            if (want > 128) ++inked;
        }
    EXPECT_EQ(wrong, 0) << "pixels whose coverage is not their texel's";
    EXPECT_GT(inked, 100) << "hardly any text was drawn";
    if (wrong != 0) frame.Save("text");
    EXPECT_EQ(tsltest::ValidationMessages(warningsBefore, errorsBefore), "");
}

}  // namespace
