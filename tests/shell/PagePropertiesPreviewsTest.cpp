// The property page's pictures: their size on the screen, the texture's picture (scaled into
// its frame and square, its colours kept by its channel count, a red square without an
// image) and the pictures the open page shows.
#include <gtest/gtest.h>

#include "LIB_ArchiCad/UIDialog.h"
#include "LIB_ArchiCad/UIView.h"
#include "Src/PageOpener.h"
#include "libpart/te3d/TreeIcons.h"
#include "platform/dg/DGDialogs.h"
#include "platform/dg/DGIcon.h"
#include "platform/dg/DGState.h"
#include "platform/gx/GxPixelMap.h"
#include "tests/shell/PagePropertiesFixture.h"

namespace {

using tsltest::PagePropertiesTest;

// Checks the pictures in two ways: as pure results of the size and texture functions, and as the
// images that the items of an opened page hold. Filled makes a source image of one repeated pixel,
// TexturePicture turns it into the picture, and At reads single pixels of the result, so a test
// can tell margin, frame and image apart by their colours. At reads four bytes whatever the
// image's channel count, so it is for four-channel pictures only. The last test needs the whole
// page, since clearing a picture happens in its rebuild.
std::array<uint8_t, 4> At(const t3d::Image& image, uint32_t x, uint32_t y)
{
    // The row is widened before the multiplication, so the offset is computed in size_t. In a
    // picture 75 wide with four channels, pixel (4, 20) starts at byte (20 * 75 + 4) * 4 = 6016.
    const uint8_t* p = image.pixels.data() + (size_t{y} * image.width + x) * image.channels;
    return {p[0], p[1], p[2], p[3]};
}

// The channel count is the length of the given pixel, so {90, 40} gives a two-channel image. The
// rows follow each other without padding, as At expects.
std::unique_ptr<t3d::Image> Filled(uint32_t width, uint32_t height, std::vector<uint8_t> pixel)
{
    auto image = std::make_unique<t3d::Image>();
    image->width = width;
    image->height = height;
    image->channels = static_cast<uint8_t>(pixel.size());
    for (size_t i = 0; i < size_t{width} * height; ++i)
        image->pixels.insert(image->pixels.end(), pixel.begin(), pixel.end());
    return image;
}

TEST(PagePropertiesPreviews, TheIconSizeIsThePicturesWidthAtTheResolution)
{
    archiCad::ui::UIControl picture;
    // From 10 to 85 the picture is 75 wide. The scaled width is rounded to the nearest whole
    // number: 75 * 1.5 = 112.5 gives 113, and 75 * 1.25 = 93.75 gives 94.
    picture.rectangle = {10, 0, 85, 75};
    const struct {
        float factor;
        uint32_t size;
    } cases[] = {{1.0f, 75}, {1.5f, 113}, {2.0f, 150}, {1.25f, 94}};
    for (const auto& c : cases) EXPECT_EQ(ui::PageProperties::PreviewIconSize(picture, c.factor), c.size) << c.factor;
}

TEST(PagePropertiesPreviews, ATexturePictureIsScaledFramedAndSquared)
{
    te3d::Texture texture;
    texture.image = Filled(200, 100, {200, 50, 10});
    texture.imageLoaded = true;
    const t3d::Image picture = te3d::TexturePicture(texture, 75, 4);
    ASSERT_EQ(picture.width, 75u);
    ASSERT_EQ(picture.height, 75u);
    // At depends on this count, so it is asserted before any pixel is read.
    ASSERT_EQ(picture.channels, 4);
    // 65 x 32 scaled, 67 x 34 framed, padded by 16 above and 17 below, then 4 all round.
    EXPECT_EQ(At(picture, 3, 37), (std::array<uint8_t, 4>{0, 0, 0, 0}));
    // The frame's corner is at x = 4, the outer margin, and y = 4 + 16 = 20. The row above it
    // still belongs to the padding and is fully transparent.
    EXPECT_EQ(At(picture, 4, 20), (std::array<uint8_t, 4>{0, 0, 0, 102})) << "the frame";
    EXPECT_EQ(At(picture, 4, 19), (std::array<uint8_t, 4>{0, 0, 0, 0}));
    EXPECT_EQ(At(picture, 5, 21), (std::array<uint8_t, 4>{200, 50, 10, 255})) << "an RGB texture keeps its colours";
    // The image's last pixel: 5 + 65 - 1 = 69 across and 21 + 32 - 1 = 52 down. One step further
    // on both axes is the frame's opposite corner.
    EXPECT_EQ(At(picture, 69, 52), (std::array<uint8_t, 4>{200, 50, 10, 255}));
    EXPECT_EQ(At(picture, 70, 53), (std::array<uint8_t, 4>{0, 0, 0, 102}));
}

TEST(PagePropertiesPreviews, EveryChannelCountKeepsItsLook)
{
    // One channel is spread over red, green and blue with full opacity. With two, the first is the
    // grey and the second the opacity. Three get full opacity, and four pass unchanged.
    const struct {
        std::vector<uint8_t> pixel;
        std::array<uint8_t, 4> shown;
    } cases[] = {
        {{128}, {128, 128, 128, 255}},
        {{90, 40}, {90, 90, 90, 40}},
        {{200, 50, 10}, {200, 50, 10, 255}},
        {{1, 2, 3, 4}, {1, 2, 3, 4}},
    };
    for (const auto& c : cases) {
        te3d::Texture texture;
        texture.image = Filled(10, 10, c.pixel);
        texture.imageLoaded = true;
        const t3d::Image picture = te3d::TexturePicture(texture, 75, 4);
        // Pixel (37, 37) is the centre of a picture 75 wide, clear of frame and margins.
        EXPECT_EQ(At(picture, 37, 37), c.shown) << c.pixel.size() << " channels";
    }
    // No image to show: a red square of the whole size, frame and margins left out.
    te3d::Texture missing;
    missing.path[0] = "nowhere.tga";
    const t3d::Image red = te3d::TexturePicture(missing, 75, 4);
    ASSERT_EQ(red.width, 75u);
    // In a framed picture this corner lies in the transparent margin, so red here shows that the
    // margin is left out.
    EXPECT_EQ(At(red, 0, 0), (std::array<uint8_t, 4>{255, 0, 0, 255}));
}

TEST_F(PagePropertiesTest, TheOpenPageShowsItsPicturesAndClearsOneThatCannotBeMade)
{
    auto* texture = Find<te3d::Texture>();
    ASSERT_NE(texture, nullptr);
    scene->DeselectAll();
    texture->SetSelected(true);
    plugin::OpenPageByName("properties", nullptr);
    archiCad::ui::UIDialog* dialog = archiCad::ui::UIContext::Get().FindDialog("PROPERTIES");
    ASSERT_NE(dialog, nullptr);
    auto* shown = dynamic_cast<ui::PageProperties*>(dialog->rootView.Pages()[0].get());
    ASSERT_NE(shown, nullptr);
    archiCad::ui::UIBindedControl* picture = shown->FindBindedControl("PREVIEW_TEXTURE");
    ASSERT_NE(picture, nullptr);
    const dg::ItemState* item = dg::FindItem(picture->DialogId(), picture->itemId);
    ASSERT_NE(item, nullptr);
    ASSERT_NE(item->image.PixMap(), nullptr);
    EXPECT_EQ(GXGetGSPixMapWidth(item->image.PixMap()), 75);
    EXPECT_EQ(GXGetGSPixMapHeight(item->image.PixMap()), 75);

    // A material whose preview cannot be rendered (the tests have no preview scene) clears
    // the picture of the one shown before.
    auto* material = Find<te3d::Material>("red");
    ASSERT_NE(material, nullptr);
    archiCad::ui::UIBindedControl* materialPicture = shown->FindBindedControl("PREVIEW_MATERIAL");
    ASSERT_NE(materialPicture, nullptr);
    scene->DeselectAll();
    material->SetSelected(true);
    shown->Rebuild(false);
    // The control has to be visible before the stale picture is put in, so that the clearing is
    // tested on a picture that is really on show.
    ASSERT_TRUE(materialPicture->IsVisibleInTree());
    // The texture's icon plays the part of the earlier picture. The second rebuild has to remove
    // it, since without it an item that was empty all along would pass too.
    DGSetItemImageIcon(materialPicture->DialogId(), materialPicture->itemId, texture->GetPreviewIcon(75, 4));
    shown->Rebuild(false);
    EXPECT_EQ(dg::FindItem(materialPicture->DialogId(), materialPicture->itemId)->image.PixMap(), nullptr);
    archiCad::ui::UIContext::Get().CloseAllDialogs();
}

}  // namespace
