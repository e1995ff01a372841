// The item list's icons of scenes and textures: thumbnails centred on transparent squares,
// their dimmed form, texture pictures scaled into a framed square, and the red square of a
// texture without a picture; each built once.
#include <gtest/gtest.h>

#include <array>

#include "libpart/te3d/Scene.h"
#include "libpart/te3d/Texture.h"
#include "libpart/te3d/TreeIcons.h"
#include "platform/dg/DGIcon.h"
#include "tests/common/SceneClassRegistration.h"

namespace {

using Argb = std::array<uint8_t, 4>;

// These tests put small in-memory pictures into a scene or texture, ask it for an icon and read
// the icon's bytes back. Filled makes the one-coloured source, while Size and Pixel look into the
// icon's pixmap, whose bytes run alpha, red, green, blue. Size has to be checked before Pixel,
// because only Size copes with an icon that has no pixmap. Comparing the addresses of two returned
// icons shows that the second call gave back the kept one.
t3d::Image Filled(uint32_t width, uint32_t height, std::vector<uint8_t> pixel)
{
    t3d::Image image;
    image.width = width;
    image.height = height;
    image.channels = static_cast<uint8_t>(pixel.size());
    // Widening width to size_t first keeps the product from being worked out in 32 bits.
    for (size_t i = 0; i < size_t{width} * height; ++i)
        image.pixels.insert(image.pixels.end(), pixel.begin(), pixel.end());
    return image;
}

// The ARGB bytes of the icon's pixel at x and at the row counted from the picture's top.
Argb Pixel(const DG::Icon& icon, uint32_t x, uint32_t row)
{
    GSPixMapHandle pixMap = icon.PixMap();
    const int32_t height = GXGetGSPixMapHeight(pixMap);
    // Rows are stored bottom first, so the row is turned round: row 0 of an 18-high icon is stored
    // row 17.
    const uint8_t* p = GXGetGSPixMapBaseAddr(pixMap) +
                       size_t(height - 1 - static_cast<int32_t>(row)) * GXGetGSPixMapRowBytes(pixMap) + 4 * x;
    return {p[0], p[1], p[2], p[3]};
}

std::pair<int32_t, int32_t> Size(const DG::Icon& icon)
{
    if (!icon.PixMap()) return {0, 0};
    return {GXGetGSPixMapWidth(icon.PixMap()), GXGetGSPixMapHeight(icon.PixMap())};
}

// The scene classes are registered once, before the first test of the suite makes a scene or
// texture.
class TreeIcons : public ::testing::Test {
protected:
    static void SetUpTestSuite() { tsltest::RegisterSceneClasses(); }
};

constexpr Argb kClear = {0, 0, 0, 0};
constexpr Argb kGreen = {255, 0, 255, 0};

TEST_F(TreeIcons, AThumbnailIsCentredOnATransparentSquare)
{
    struct Case {
        uint32_t width, height;
        uint32_t side, before;  // transparent rows or columns before the picture
        bool wide;
    };
    // The longer side gives the square. 300 x 200 leaves 100 rows, 50 on either side; 200 x 301
    // leaves 101 columns, so 50 go before and the odd one after; 64 x 64 needs no filling.
    for (const Case c : {Case{300, 200, 300, 50, true}, Case{200, 301, 301, 50, false}, Case{64, 64, 64, 0, true}}) {
        te3d::Scene scene;
        scene.snapshot = Filled(c.width, c.height, {0, 255, 0, 255});
        const DG::Icon& icon = scene.GetThumbnailIcon();
        ASSERT_EQ(Size(icon), std::make_pair(int32_t(c.side), int32_t(c.side))) << c.width << "x" << c.height;
        // The first row or column past the picture: 50 + 200 = 250 in both of the uneven cases.
        const uint32_t after = c.before + (c.wide ? c.height : c.width);
        // For the square picture, before - 1 would wrap round as an unsigned number and after
        // would be 64, one past the icon's edge.
        if (c.before > 0) {
            EXPECT_EQ(c.wide ? Pixel(icon, 10, c.before - 1) : Pixel(icon, c.before - 1, 10), kClear);
            EXPECT_EQ(c.wide ? Pixel(icon, 10, after) : Pixel(icon, after, 10), kClear);
        }
        EXPECT_EQ(c.wide ? Pixel(icon, 10, c.before) : Pixel(icon, c.before, 10), kGreen);
        EXPECT_EQ(c.wide ? Pixel(icon, 10, after - 1) : Pixel(icon, after - 1, 10), kGreen);
        EXPECT_EQ(&scene.GetThumbnailIcon(), &icon) << "kept";
    }
    te3d::Scene blank;
    EXPECT_TRUE(blank.GetThumbnailIcon().IsEmpty());
    EXPECT_TRUE(blank.GetDimmedThumbnailIcon().IsEmpty());
}

TEST_F(TreeIcons, TheDimmedThumbnailLowersOnlyTheAlphaOfFourChannels)
{
    te3d::Scene scene;
    scene.snapshot = Filled(2, 1, {0, 255, 0, 255});
    // Byte 7 is the alpha of the second pixel (4 + 3), so the two pixels differ in alpha alone.
    scene.snapshot.pixels[7] = 10;
    const DG::Icon& dimmed = scene.GetDimmedThumbnailIcon();
    // Dimming takes two fifths of the alpha: 255 becomes 102 and 10 becomes 4, with the colour
    // bytes as they were.
    EXPECT_EQ(Pixel(dimmed, 0, 0), (Argb{102, 0, 255, 0}));
    EXPECT_EQ(Pixel(dimmed, 1, 0), (Argb{4, 0, 255, 0}));
    // Asked for after the dimmed icon on purpose: dimming must not have changed the snapshot this
    // icon is built from.
    EXPECT_EQ(Pixel(scene.GetThumbnailIcon(), 0, 0), kGreen) << "the thumbnail icon keeps its alpha";

    te3d::Scene opaque;  // three channels: nothing to dim
    opaque.snapshot = Filled(2, 2, {0, 0, 255});
    EXPECT_EQ(Pixel(opaque.GetDimmedThumbnailIcon(), 1, 1), (Argb{255, 0, 0, 255}));
    EXPECT_EQ(Pixel(opaque.GetThumbnailIcon(), 1, 1), (Argb{255, 0, 0, 255}));
}

TEST_F(TreeIcons, ATextureIsScaledFramedAndSquaredIntoTheIconSize)
{
    te3d::Texture texture;
    *texture.image = Filled(512, 256, {0, 255, 0, 255});
    // Marks the picture as loaded, so that the icon is built from the pixels set here; the texture
    // has no path to read.
    texture.imageLoaded = true;
    const DG::Icon& icon = texture.GetIcon(18, 1);
    ASSERT_EQ(Size(icon), std::make_pair(18, 18));
    // 14 × 7 scaled, framed to 16 × 9, then 1 margin and 3 rows before, 4 after.
    constexpr Argb kFrame = {102, 0, 0, 0};
    // Down column 9: rows 0 to 3 are clear, 4 is frame, 5 to 11 picture, 12 frame and 13 to 17
    // clear. Along row 8: column 0 is margin, 1 frame, 2 to 15 picture, 16 frame.
    EXPECT_EQ(Pixel(icon, 9, 3), kClear);
    EXPECT_EQ(Pixel(icon, 9, 4), kFrame);
    EXPECT_EQ(Pixel(icon, 9, 5), kGreen);
    EXPECT_EQ(Pixel(icon, 9, 11), kGreen);
    EXPECT_EQ(Pixel(icon, 9, 12), kFrame);
    EXPECT_EQ(Pixel(icon, 9, 13), kClear);
    EXPECT_EQ(Pixel(icon, 0, 8), kClear);
    EXPECT_EQ(Pixel(icon, 1, 8), kFrame);
    EXPECT_EQ(Pixel(icon, 2, 8), kGreen);
    EXPECT_EQ(Pixel(icon, 16, 8), kFrame);
    // The size and margin count only in the call that builds the icon; asking for 32 and 0 later
    // still gives the 18-pixel one.
    EXPECT_EQ(&texture.GetIcon(32, 0), &icon) << "kept";
}

TEST_F(TreeIcons, TexturesOfEveryChannelCountKeepTheirColoursAndAlpha)
{
    // One channel is grey, two are grey and alpha, three are colour, four are colour and alpha. A
    // missing alpha shows as 255, and grey is repeated in all three colour bytes.
    struct Case {
        std::vector<uint8_t> pixel;
        Argb shown;
    } cases[] = {
        {{80}, {255, 80, 80, 80}},
        {{80, 40}, {40, 80, 80, 80}},
        {{10, 20, 30}, {255, 10, 20, 30}},
        {{10, 20, 30, 200}, {200, 10, 20, 30}},
    };
    for (const Case& c : cases) {
        te3d::Texture texture;
        *texture.image = Filled(14, 14, c.pixel);
        texture.imageLoaded = true;
        // 18 less two margins and two frame lines is 14, the picture's own size, so scaling cannot
        // alter the values compared.
        const DG::Icon& icon = texture.GetIcon(18, 1);
        ASSERT_EQ(Size(icon), std::make_pair(18, 18)) << c.pixel.size();
        EXPECT_EQ(Pixel(icon, 9, 9), c.shown) << c.pixel.size() << " channels";
    }
}

TEST_F(TreeIcons, ATextureWithoutAPictureIsARedSquareAndItsFileIsReadOnce)
{
    te3d::Texture texture;
    texture.path = {"C:\\nowhere\\missing.png", ""};
    const DG::Icon& icon = texture.GetIcon(18, 1);
    ASSERT_EQ(Size(icon), std::make_pair(18, 18));
    // Opposite corners are both red, so this square has neither the clear margin nor the frame
    // that a picture gets.
    EXPECT_EQ(Pixel(icon, 0, 0), (Argb{255, 255, 0, 0}));
    EXPECT_EQ(Pixel(icon, 17, 17), (Argb{255, 255, 0, 0}));
    EXPECT_TRUE(texture.imageLoaded) << "the load was tried";
    EXPECT_EQ(&texture.GetIcon(18, 1), &icon);
}

}  // namespace
