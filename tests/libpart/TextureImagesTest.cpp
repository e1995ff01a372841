// Tests of texture images: which reader loads a texture, pixel maps both ways, preview
// pictures of library parts, PNG files, and files that are not safe to decode.
#include "libpart/te3d/TextureImages.h"

#include <gtest/gtest.h>

#include <stb/stb_image_write.h>

#include "Src/achost/HostText.h"
#include "libpart/te3d/Material.h"
#include "libpart/te3d/Texture.h"
#include "platform/standin/HostProject.h"
#include "platform/standin/LibraryPartFile.h"
#include "platform/standin/StandInHost.h"
#include "t3d/TexturePlacement.h"
#include "tests/common/SceneClassRegistration.h"
#include "tests/common/TempFolder.h"

namespace {

class TextureImages : public ::testing::Test {
protected:
    static void SetUpTestSuite() { tsltest::RegisterSceneClasses(); }
    void SetUp() override
    {
        // The host is one object shared by all tests of the process, so it is reset before each
        // test and again afterwards.
        host::StandInHost::Get().Reset();
        host::StandInHost::Get().Install();
        const std::vector<uint8_t> grey = {10, 20, 30, 40};
        const std::string h = temp.Host() + "/";
        // This is a global switch of stb_image_write. Turned off, it makes the TGA files below
        // uncompressed.
        stbi_write_tga_with_rle = 0;
        // The add-on's TGA reader takes true colour only; the host's reader takes grey too.
        ASSERT_TRUE(stbi_write_tga((h + "grey.TgA").c_str(), 2, 2, 1, grey.data()));
        // The same grey picture under an extension that is not quite TGA, so a different result
        // can come only from the name.
        ASSERT_TRUE(stbi_write_tga((h + "grey.tga2").c_str(), 2, 2, 1, grey.data()));
        ASSERT_TRUE(stbi_write_tga((h + "rgb.tga").c_str(), 1, 1, 4, rgba));
        ASSERT_TRUE(stbi_write_png((h + "rgb.png").c_str(), 1, 1, 4, rgba, 4));
        ASSERT_TRUE(stbi_write_jpg((h + "rgb.jpg").c_str(), 1, 1, 4, rgba, 100));
        ASSERT_TRUE(stbi_write_bmp((h + "rgb.bmp").c_str(), 1, 1, 4, rgba));
    }
    void TearDown() override
    {
        host::StandInHost::Get().Reset();
        host::StandInHost::Get().Uninstall();
    }
    // Points the fixture's single texture at a file and forces a load, so a result from an earlier
    // call is never kept. Each call returns the same object, and what a test read from it before
    // is out of date afterwards.
    te3d::Texture& Texture(const std::string& path, int16_t source)
    {
        texture.path = {path, ""};
        // The two lists run in parallel. Source 0 takes the entry as a file path, and source 1
        // looks it up by name in the loaded libraries.
        texture.pathSource = {source, 0};
        te3d::LoadImageFile(texture, true);
        return texture;
    }

    const uint8_t rgba[4] = {200, 100, 50, 255};
    tsltest::TempFolder temp;
    te3d::Texture texture;
};

TEST_F(TextureImages, TgaExtensionInAnyCaseGoesToTheAddOnsReader)
{
    EXPECT_TRUE(Texture(temp.Path("grey.TgA"), 0).image->pixels.empty());
    // A failed load counts as loaded too. The picture object exists but has no pixels, so callers
    // have to check the pixels and not this flag.
    EXPECT_TRUE(texture.imageLoaded);
    const t3d::Image& viaHost = *Texture(temp.Path("grey.tga2"), 0).image;
    EXPECT_EQ(viaHost.channels, 1);
    EXPECT_EQ(viaHost.pixels, (std::vector<uint8_t>{10, 20, 30, 40}));
}

TEST_F(TextureImages, PngJpegBmpAndTgaTexturesLoadAsRgba)
{
    for (const char* name : {"rgb.tga", "rgb.png", "rgb.jpg", "rgb.bmp"}) {
        const t3d::Image& image = *Texture(temp.Path(name), 0).image;
        ASSERT_EQ(image.channels, 4) << name;
        ASSERT_EQ(image.pixels.size(), 4u) << name;
        // JPEG is lossy even at quality 100, so each colour may be off by up to 8. Alpha can be
        // compared exactly, because JPEG stores none and the loader has to fill in 255.
        EXPECT_NEAR(image.pixels[0], 200, 8) << name;
        EXPECT_NEAR(image.pixels[1], 100, 8) << name;
        EXPECT_NEAR(image.pixels[2], 50, 8) << name;
        EXPECT_EQ(image.pixels[3], 255) << name;
    }
}

TEST_F(TextureImages, LoadingHappensOnceUnlessForced)
{
    Texture(temp.Path("missing.png"), 0);
    EXPECT_TRUE(texture.image->pixels.empty());
    texture.path[0] = temp.Path("rgb.png");
    // The path now names a readable picture, but the failed attempt above already counts as the
    // one load. Only the forced call below looks at the new path.
    te3d::LoadImageFile(texture, false);
    EXPECT_TRUE(texture.image->pixels.empty());
    te3d::LoadImageFile(texture, true);
    EXPECT_EQ(texture.image->pixels.size(), 4u);
}

TEST_F(TextureImages, LibraryTexturesAreFoundByFileNameInTheLoadedLibraries)
{
    // The file exists in the temporary folder, but no library entry names it yet, so the bare name
    // leads nowhere.
    EXPECT_TRUE(Texture("rgb.png", 1).image->pixels.empty());
    host::HostLibraryPart part;
    part.typeID = APILib_PictID;
    part.documentName = part.fileName = "rgb.png";
    // The entry supplies the full path, while the texture itself holds only the file name.
    part.path = temp.Path("rgb.png");
    host::HostProject::Get().libraryParts.push_back(part);
    EXPECT_EQ(Texture("rgb.png", 1).image->pixels.size(), 4u);
}

TEST_F(TextureImages, FilesThatAreNotPicturesOrClaimTooMuchLoadNothing)
{
    temp.WriteBytes("script.png", "#!/bin/sh\necho not a picture\n");
    EXPECT_TRUE(Texture(temp.Path("script.png"), 0).image->pixels.empty());
    EXPECT_TRUE(Texture(temp.Path(""), 0).image->pixels.empty());
    // Whole run-length TGA files one pixel row wide: at the side limit it loads, one
    // pixel beyond it is refused before the reader sizes its pixels.
    for (const uint32_t width : {uint32_t{16384}, uint32_t{16385}}) {
        // The header describes a run-length, true-colour picture with 32 bits a pixel and a height
        // of 1. The width is stored low byte first, so 16385 becomes 0x01, 0x40.
        std::string tga(18, '\0');
        tga[2] = 10;
        tga[12] = static_cast<char>(width & 0xFF);
        tga[13] = static_cast<char>(width >> 8);
        tga[14] = 1;
        tga[16] = 32;
        // A run packet covers at most 128 pixels: one byte with the top bit set and the length
        // less one, then a single colour. Width 16384 takes 128 full packets, and 16385 adds one
        // for the last pixel, whose first byte is 0x80.
        for (uint32_t left = width; left > 0;) {
            const uint32_t run = std::min<uint32_t>(left, 128);
            tga += static_cast<char>(0x80 | (run - 1));
            tga += std::string("\x01\x02\x03\xFF", 4);
            left -= run;
        }
        temp.WriteBytes("wide.tga", tga);
        EXPECT_EQ(Texture(temp.Path("wide.tga"), 0).image->pixels.size(), width == 16384 ? 16384u * 4 : 0u) << width;
    }
}

TEST_F(TextureImages, PixelMapsAreBottomUpArgbOrPaddedGrey)
{
    t3d::Image image;
    image.width = 2;
    image.height = 1;
    image.channels = 4;
    image.pixels = {1, 2, 3, 4, 5, 6, 7, 8};
    GSPixMapHandle map = te3d::ToPixMap(image);
    ASSERT_NE(map, nullptr);
    const uint8_t* base = GXGetGSPixMapBaseAddr(map);
    // With a single row only the channel order can differ: R, G, B, A = 1, 2, 3, 4 is stored as 4,
    // 1, 2, 3.
    EXPECT_EQ(std::vector<uint8_t>(base, base + 8), (std::vector<uint8_t>{4, 1, 2, 3, 8, 5, 6, 7}));
    t3d::Image back;
    ASSERT_TRUE(te3d::ReadPixMap(back, map));
    EXPECT_EQ(back.pixels, image.pixels);
    // The map is deleted by hand, as it is held by a plain handle that nothing here releases.
    GXDeleteGSPixMap(map);

    image = {};
    image.width = 5;
    image.height = 2;
    image.channels = 1;
    image.pixels = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    map = te3d::ToPixMap(image);
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(GXGetGSPixMapRowBytes(map), 8);
    base = GXGetGSPixMapBaseAddr(map);
    EXPECT_EQ(std::vector<uint8_t>(base, base + 5), (std::vector<uint8_t>{6, 7, 8, 9, 10}));  // bottom row first
    // The target still holds the RGBA picture from above, so the read has to replace its pixels
    // completely. Equal pixels also show that the row order is turned back and the three padding
    // bytes of each row are left out.
    ASSERT_TRUE(te3d::ReadPixMap(back, map));
    EXPECT_EQ(back.pixels, image.pixels);
    GXDeleteGSPixMap(map);

    image.channels = 3;
    // 5 × 2 × 3 = 30 bytes fit the size, so the three channels alone are the reason for the
    // refusal.
    image.pixels.resize(30);
    EXPECT_EQ(te3d::ToPixMap(image), nullptr);
    EXPECT_EQ(te3d::ToPixMap(t3d::Image{}), nullptr);
    EXPECT_FALSE(te3d::ReadPixMap(back, nullptr));
    // A failed read empties the target, which held ten grey bytes until now, so old pixels cannot
    // pass for a result.
    EXPECT_TRUE(back.pixels.empty());
    // An empty picture still gives an icon object, so callers ask IsEmpty and need no null check.
    EXPECT_TRUE(te3d::GsPixMapToImage(t3d::Image{})->IsEmpty());
}

TEST_F(TextureImages, PicturesAreWrittenAsPngIntoNewFolders)
{
    t3d::Image image;
    image.width = 1;
    image.height = 2;
    image.channels = 4;
    image.pixels = {9, 8, 7, 255, 1, 2, 3, 128};
    EXPECT_FALSE(te3d::WriteImagePng(image, ""));
    const std::string path = temp.Path("Textures\\Wood\\w.png");
    ASSERT_TRUE(te3d::WriteImagePng(image, path));
    t3d::Image back;
    ASSERT_TRUE(te3d::LoadFileViaHost(back, path, false));
    // PNG is lossless, so the pixels can be compared exactly, including the half-transparent one.
    EXPECT_EQ(back.pixels, image.pixels);
    // The first byte of a PNG signature is not a letter, so the comparison starts at the second.
    EXPECT_EQ(temp.ReadBytes("Textures/Wood/w.png").substr(1, 3), "PNG");
    EXPECT_FALSE(te3d::WritePng(t3d::Image{}, achost::LocationFromPath(temp.Path("empty.png"))));
}

TEST_F(TextureImages, PreviewPictureComesFromTheGiffSection)
{
    std::vector<uint8_t> png;
    // The callback appends what it is given, so it works whether the picture arrives in one piece
    // or several.
    stbi_write_png_to_func(
        [](void* c, void* d, int n) {
            static_cast<std::vector<uint8_t>*>(c)->insert(static_cast<std::vector<uint8_t>*>(c)->end(),
                                                          static_cast<uint8_t*>(d), static_cast<uint8_t*>(d) + n);
        },
        &png, 1, 1, 4, rgba, 4);
    host::LibraryPartFile part;
    host::LibraryPartSection preview;
    preview.type = HostCode("GIFF");
    // The section holds the MIME type, a zero byte and then the PNG bytes. The zero is what
    // separates the text from the picture.
    const std::string mime = "image/png";
    preview.data.assign(mime.begin(), mime.end());
    preview.data.push_back(0);
    preview.data.insert(preview.data.end(), png.begin(), png.end());
    part.sections.push_back(preview);
    ASSERT_TRUE(part.Write(temp.Host() + "/Chair.tlp"));
    host::LibraryPartFile empty;
    ASSERT_TRUE(empty.Write(temp.Host() + "/Table.tlp"));
    host::StandInHost::Get().SetLibraryFolder(temp.Host());

    t3d::Image image;
    // Library parts are counted from 1: Chair is 1 and Table is 2.
    ASSERT_TRUE(te3d::LoadHostPicture(image, 1));
    EXPECT_EQ(image.pixels, (std::vector<uint8_t>{200, 100, 50, 255}));
    // Table has no preview section. The call fails and also clears the pixels that Chair left in
    // the image. Index 3 lies past the last part.
    EXPECT_FALSE(te3d::LoadHostPicture(image, 2));
    EXPECT_TRUE(image.pixels.empty());
    EXPECT_FALSE(te3d::LoadHostPicture(image, 3));
}

TEST_F(TextureImages, MaterialsFindTheirTexturePlacement)
{
    te3d::Material material;
    // The result is null until a placement is among the material's components, and then it is that
    // very object, not a copy.
    EXPECT_EQ(material.FindSlotOfChannel(), nullptr);
    auto* placement = new t3d::TexturePlacement;
    material.AddComponent(placement);
    EXPECT_EQ(material.FindSlotOfChannel(), placement);
}

}  // namespace
