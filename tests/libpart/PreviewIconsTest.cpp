// Preview icons: the scene preview scaled, padded square and framed over a faint black,
// as a host picture with its rows from the bottom up and ARGB pixels; compositing; and
// materials without a picture.
#include <gtest/gtest.h>

#include <array>

#include "libpart/te3d/Material.h"
#include "libpart/te3d/PreviewIcons.h"
#include "libpart/te3d/Scene.h"
#include "platform/dg/DGIcon.h"
#include "tests/common/SceneClassRegistration.h"

namespace {

class PreviewIcons : public ::testing::Test {
protected:
    static void SetUpTestSuite() { tsltest::RegisterSceneClasses(); }

    // Width × height RGBA: the top half red, the bottom half blue, all opaque.
    static t3d::Image TwoBands(uint32_t width, uint32_t height)
    {
        t3d::Image image;
        image.width = width;
        image.height = height;
        image.channels = 4;
        // The new bytes are zero, so green needs no assignment below.
        image.pixels.resize(size_t{width} * height * 4);
        for (uint32_t y = 0; y < height; ++y)
            for (uint32_t x = 0; x < width; ++x) {
                uint8_t* p = &image.pixels[(size_t{y} * width + x) * 4];
                // The bands meet at height / 2: of 100 rows, 0 to 49 are red and 50 to 99 are
                // blue.
                p[0] = y < height / 2 ? 255 : 0;
                p[2] = y < height / 2 ? 0 : 255;
                p[3] = 255;
            }
        return image;
    }
    // The ARGB bytes of a pixel of the icon's picture, row counted from the top of the image.
    static std::array<uint8_t, 4> Pixel(GSPixMapHandle pixMap, uint32_t x, uint32_t imageRow)
    {
        // The picture's first row in memory is the bottom of the image, so at height 64 image row
        // 17 is memory row 46. Stepping by the row's byte count and not by the width also passes
        // over any padding. Four bytes a pixel are assumed, so this does not suit grey pictures.
        const int32_t height = GXGetGSPixMapHeight(pixMap);
        const uint8_t* p = GXGetGSPixMapBaseAddr(pixMap) +
                           size_t(height - 1 - static_cast<int32_t>(imageRow)) * GXGetGSPixMapRowBytes(pixMap) + 4 * x;
        return {p[0], p[1], p[2], p[3]};
    }
};

// Alpha comes first in these arrays. 0.1 × 255 is 25.5, and the fraction is dropped to give 25.
constexpr std::array<uint8_t, 4> kFaint = {25, 0, 0, 0};  // transparent over black at alpha 0.1
constexpr std::array<uint8_t, 4> kRed = {255, 255, 0, 0};
constexpr std::array<uint8_t, 4> kBlue = {255, 0, 0, 255};

TEST_F(PreviewIcons, WidePreviewBecomesAFramedSquareWithRowsFromTheBottom)
{
    te3d::Scene scene;
    scene.snapshot = TwoBands(200, 100);
    const DG::Icon& icon = scene.GetPreviewIcon(64, 2);
    ASSERT_FALSE(icon.IsEmpty());
    GSPixMapHandle pixMap = icon.PixMap();
    ASSERT_NE(pixMap, nullptr);
    EXPECT_EQ(GXGetGSPixMapWidth(pixMap), 64);
    EXPECT_EQ(GXGetGSPixMapHeight(pixMap), 64);
    EXPECT_EQ(GXGetGSPixMapPixelType(pixMap), GXPixelType_ARGB32);
    // 60 × 30 after scaling, 15 rows above and below, 2 pixels of margin all round.
    EXPECT_EQ(Pixel(pixMap, 32, 16), kFaint);
    // The picture starts at row 2 + 15 = 17 and fills 30 rows, so row 46 is its last and 47 is
    // padding again. Its red half takes 15 rows, 17 to 31. Testing both sides of each border
    // catches a shift by a single row, and red above blue catches a flipped picture.
    EXPECT_EQ(Pixel(pixMap, 32, 17), kRed);
    EXPECT_EQ(Pixel(pixMap, 32, 31), kRed);
    EXPECT_EQ(Pixel(pixMap, 32, 32), kBlue);
    EXPECT_EQ(Pixel(pixMap, 32, 46), kBlue);
    EXPECT_EQ(Pixel(pixMap, 32, 47), kFaint);
    // The width fills the frame without padding, so only the margin remains at the sides: the
    // picture covers columns 2 to 61.
    EXPECT_EQ(Pixel(pixMap, 1, 20), kFaint);
    EXPECT_EQ(Pixel(pixMap, 2, 20), kRed);
    EXPECT_EQ(Pixel(pixMap, 61, 40), kBlue);
    EXPECT_EQ(Pixel(pixMap, 62, 40), kFaint);
    // The second call asks for another size and margin and still gets the same object, so only the
    // first call's values count while the icon is cached.
    EXPECT_EQ(&scene.GetPreviewIcon(32, 0), &icon) << "the icon is cached";
}

TEST_F(PreviewIcons, GreyPreviewHasPaddedRowsAndOtherPicturesNone)
{
    t3d::Image grey;
    grey.width = 3;
    grey.height = 2;
    grey.channels = 1;
    grey.pixels = {10, 20, 30, 40, 50, 60};
    const t3d::Image framed = te3d::FramedPreviewPicture(grey, 6, 0);
    EXPECT_EQ(framed.width, 6u);
    EXPECT_EQ(framed.height, 6u);
    const std::unique_ptr<DG::Icon> icon = te3d::IconFromPicture(framed);
    ASSERT_NE(icon->PixMap(), nullptr);
    EXPECT_EQ(GXGetGSPixMapPixelType(icon->PixMap()), GXPixelType_Grey8);
    // A row of six grey bytes takes up eight, so code that walks the rows must not use the width
    // as its step.
    EXPECT_EQ(GXGetGSPixMapRowBytes(icon->PixMap()), 8);

    te3d::Scene scene;
    scene.snapshot = grey;
    // The buffer grows to 3 × 2 × 3 = 18 bytes to match the new channel count, so the refusal is
    // due to the channels and not to a wrong size.
    scene.snapshot.channels = 3;
    scene.snapshot.pixels.resize(18);
    EXPECT_TRUE(scene.GetPreviewIcon(16, 1).IsEmpty()) << "three channels give no picture";
    te3d::Scene blank;
    EXPECT_TRUE(blank.GetPreviewIcon(16, 1).IsEmpty());
}

TEST_F(PreviewIcons, CompositingOverAColourKeepsAMinimumAlpha)
{
    t3d::Image image;
    image.width = 2;
    image.height = 1;
    image.channels = 4;
    image.pixels = {200, 100, 50, 128, 9, 9, 9, 0};
    // At alpha 128 over black, 200 becomes 200 × 128 / 255, about 100, and the alpha stays as it
    // is above the minimum. The second pixel is fully transparent, so its colour gives way to the
    // background and its alpha is raised from 0 to 25.
    te3d::CompositeOverColour(image, 0, 0, 0, 0.1f);
    EXPECT_EQ(image.pixels, (std::vector<uint8_t>{100, 50, 25, 128, 0, 0, 0, 25}));
    image.pixels = {0, 0, 0, 0, 255, 255, 255, 255};
    // With a minimum of 0 the transparent pixel turns white but stays transparent, and the opaque
    // one does not change.
    te3d::CompositeOverColour(image, 1, 1, 1, 0);
    EXPECT_EQ(image.pixels, (std::vector<uint8_t>{255, 255, 255, 0, 255, 255, 255, 255}));
}

TEST_F(PreviewIcons, MaterialWithoutTextureHasEmptyCachedIcons)
{
    te3d::Material material;
    const DG::Icon& primary = material.GetPrimaryTextureIcon(32, 2);
    EXPECT_TRUE(primary.IsEmpty());
    EXPECT_EQ(&material.GetPrimaryTextureIcon(32, 2), &primary);
    EXPECT_TRUE(material.GetSecondaryTextureIcon(32, 2).IsEmpty());
    // This drops both cached icons, so the reference held in primary must not be used from here
    // on.
    material.InvalidatePreview();
    EXPECT_EQ(material.primaryIcon, nullptr);
    EXPECT_EQ(material.secondaryIcon, nullptr);
}

}  // namespace
