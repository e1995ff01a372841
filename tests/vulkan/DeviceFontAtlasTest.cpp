// The device's font atlases: one per UI scale with the nine faces of the UI fonts in the
// three text sizes, uploaded as a one-channel texture and uploaded again when characters
// are added, without a validation message.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "tests/vulkan/TestDevice.h"
#include "vulkan/FontAtlas.h"

namespace {

using DeviceFontAtlas = tsltest::DeviceTest;

TEST_F(DeviceFontAtlas, ANewAtlasHoldsTheNineFacesInA1024By128Texture)
{
    vulkan->gpu.changeFlags = 0;
    tgl::FontAtlas* atlas = vulkan->GetFontAtlas(1.0f);
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(atlas->width, 1024u);
    EXPECT_EQ(atlas->height, 128u);
    EXPECT_EQ(atlas->maxHeight, 2048u);
    EXPECT_EQ(atlas->pixels[0], 255);
    EXPECT_EQ(atlas->faces[0].glyphs[0].atlasX, 2.0f);
    EXPECT_EQ(atlas->faces[0].glyphs[0].atlasY, 1.0f);
    EXPECT_FALSE(atlas->dirty);
    EXPECT_EQ(vulkan->gpu.changeFlags & 2, 2u);
    EXPECT_NE(atlas->texture.image, nullptr);
    EXPECT_NE(atlas->texture.view, nullptr);
    EXPECT_NE(atlas->texture.sampler, nullptr);

    const char* files[] = {"arial.ttf", "arialbd.ttf", "ariali.ttf"};
    const float sizes[] = {12, 9, 15};
    ASSERT_EQ(atlas->faces.size(), 9u);
    for (size_t i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(atlas->faces[i].fontFile, files[i % 3]);
        EXPECT_EQ(atlas->faces[i].size, sizes[i / 3]);
        EXPECT_EQ(atlas->faces[i].bakeSet, i == 0 ? 4 : 0);
        EXPECT_EQ(atlas->faces[i].glyphs.size(), 96u);
    }
    // The big face is taller than the normal one.
    EXPECT_GT(atlas->faces[6].glyphs[0].height, atlas->faces[0].glyphs[0].height);
    EXPECT_EQ(tsltest::ValidationMessages(warningsBefore, errorsBefore), "");
}

TEST_F(DeviceFontAtlas, EachScaleHasItsOwnAtlas)
{
    tgl::FontAtlas* one = vulkan->GetFontAtlas(1.0f);
    tgl::FontAtlas* oneAndHalf = vulkan->GetFontAtlas(1.5f);
    EXPECT_NE(one, oneAndHalf);
    EXPECT_EQ(vulkan->GetFontAtlas(1.5f), oneAndHalf);
    EXPECT_EQ(vulkan->GetFontAtlas(1.0f), one);
    EXPECT_EQ(oneAndHalf->scale, 1.5f);
    // Sizes are logical units: the same at both scales within a device pixel.
    EXPECT_NEAR(one->faces[0].glyphs['H' - 31].height, oneAndHalf->faces[0].glyphs['H' - 31].height, 1.0f);
    EXPECT_EQ(vulkan->fontAtlases.size(), 2u);
    for (float unusable : {0.0f, -2.0f, std::nanf(""), std::numeric_limits<float>::infinity()})
        EXPECT_EQ(vulkan->GetFontAtlas(unusable), one) << unusable;
    EXPECT_EQ(vulkan->fontAtlases.size(), 2u);
    EXPECT_EQ(tsltest::ValidationMessages(warningsBefore, errorsBefore), "");
}

TEST_F(DeviceFontAtlas, AddedCharactersMakeTheAtlasDirtyUntilItsNextUpload)
{
    tgl::FontAtlas* atlas = vulkan->GetFontAtlas(2.0f);
    const VkSampler sampler = atlas->texture.sampler;
    vulkan->gpu.changeFlags = 0;
    ASSERT_EQ(atlas->GetGlyphs("Bold \xC3\xA9t\xC3\xA9", 1).size(), 8u);
    EXPECT_TRUE(atlas->dirty);
    EXPECT_EQ(vulkan->gpu.changeFlags & 2, 2u);
    EXPECT_TRUE(atlas->UpdateTexture(vulkan->uploadCommands));
    EXPECT_FALSE(atlas->dirty);
    EXPECT_NE(atlas->texture.image, nullptr);
    EXPECT_EQ(atlas->texture.sampler, sampler);  // the sampler is kept for the new image
    // Glyphs already there add nothing.
    atlas->GetGlyphs("Bold", 1);
    EXPECT_FALSE(atlas->dirty);
    EXPECT_EQ(tsltest::ValidationMessages(warningsBefore, errorsBefore), "");
}

}  // namespace
