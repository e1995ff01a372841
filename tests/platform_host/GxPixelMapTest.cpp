// Tests of the stand-in's pixel maps: image files decoded into bottom-up ARGB or padded
// grey maps, PNG files written back, and files that are not pictures or claim too much.
#include "platform/gx/GxPixelMap.h"

#include <gtest/gtest.h>

#include <stb/stb_image_write.h>

#include <fstream>
#include <vector>

#include "platform/gs/MemoryHandles.h"
#include "platform/win/WinFiles.h"
#include "tests/common/TempFolder.h"

namespace {

// Checks pixel maps from file to bytes: stb_image_write makes pictures in a temporary folder,
// GX::Image opens them by location, and the resulting map is compared with the expected pixels. At
// turns a name in that folder into an IO::Location, and Bytes copies a map's buffer so that it can
// be compared as a vector. The test owns each map it gets and deletes it after its last read. The
// later tests turn to writing PNG files back and to input that must give no image or no map.
IO::Location At(const tsltest::TempFolder& temp, const std::string& name)
{
    return IO::Location(GS::UniString::FromUtf8(temp.Path(name)));
}

// 2 x 2, top row red and green, bottom row blue and half-transparent white.
const std::vector<uint8_t> kRgba = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 128};

// Copies row bytes times height, so padding at the end of a row is included. The map must not be
// null, which is why callers assert that first.
std::vector<uint8_t> Bytes(GSPixMapHandle map)
{
    const uint8_t* base = GXGetGSPixMapBaseAddr(map);
    return std::vector<uint8_t>(base, base + GXGetGSPixMapRowBytes(map) * GXGetGSPixMapHeight(map));
}

TEST(GxPixelMap, ImageFilesOfEachFormatDecodeBottomUpAsArgb)
{
    tsltest::TempFolder temp;
    // The stb writers take the host's own path, while GX::Image gets the one from temp.Path. Both
    // must lead to the same folder.
    const std::string h = temp.Host() + "/";
    ASSERT_TRUE(stbi_write_png((h + "a.png").c_str(), 2, 2, 4, kRgba.data(), 8));
    ASSERT_TRUE(stbi_write_bmp((h + "a.bmp").c_str(), 2, 2, 4, kRgba.data()));
    ASSERT_TRUE(stbi_write_tga((h + "a.tga").c_str(), 2, 2, 4, kRgba.data()));
    ASSERT_TRUE(stbi_write_jpg((h + "a.jpg").c_str(), 2, 2, 4, kRgba.data(), 100));
    for (const char* name : {"a.png", "a.bmp", "a.tga", "a.jpg"}) {
        const GX::Image image(At(temp, name));
        GSPixMapHandle map = image.ToGSPixMapHandle();
        ASSERT_NE(map, nullptr) << name;
        EXPECT_EQ(GXGetGSPixMapPixelType(map), GXPixelType_ARGB32);
        EXPECT_EQ(GXGetGSPixMapWidth(map), 2);
        // Two pixels of four bytes fill the row of 8, so the comparisons below meet no padding.
        EXPECT_EQ(GXGetGSPixMapRowBytes(map), 8);
        const std::vector<uint8_t> bytes = Bytes(map);
        // Map row 0 is the picture's bottom row: its first pixel is blue.
        if (std::string(name) != "a.jpg") {
            // Alpha comes first in memory: blue, RGBA 0,0,255,255, becomes 255,0,0,255, and the
            // white pixel with alpha 128 becomes 128,255,255,255.
            EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 8),
                      (std::vector<uint8_t>{255, 0, 0, 255, 128, 255, 255, 255}))
                << name;
            // The second half of the buffer is the picture's top row, red and then green.
            EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 8, bytes.end()),
                      (std::vector<uint8_t>{255, 255, 0, 0, 255, 0, 255, 0}))
                << name;
        } else {
            // In ARGB order byte 0 is alpha, so bytes[3] is the first pixel's blue and bytes[1]
            // its red.
            EXPECT_GT(bytes[3], 150);  // lossy, but the bottom-left pixel stays blue
            EXPECT_LT(bytes[1], 100);
        }
        GXDeleteGSPixMap(map);
    }
}

TEST(GxPixelMap, GreyPicturesGivePaddedGreyRows)
{
    tsltest::TempFolder temp;
    const std::vector<uint8_t> grey = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    ASSERT_TRUE(stbi_write_png((temp.Host() + "/g.png").c_str(), 5, 2, 1, grey.data(), 5));
    const GX::Image image(At(temp, "g.png"));
    GSPixMapHandle map = image.ToGSPixMapHandle();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(GXGetGSPixMapPixelType(map), GXPixelType_Grey8);
    // Five one-byte pixels are padded to a row of 8, so the second row starts at byte 8, not 5.
    EXPECT_EQ(GXGetGSPixMapRowBytes(map), 8);
    const std::vector<uint8_t> bytes = Bytes(map);
    // The bottom row, 6 to 10, comes first. Only five bytes are compared, because the other three
    // are padding.
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 5), (std::vector<uint8_t>{6, 7, 8, 9, 10}));
    GXDeleteGSPixMap(map);
}

TEST(GxPixelMap, WrittenPngReadsBackTheSamePixels)
{
    tsltest::TempFolder temp;
    GSPixMapHandle map = GXCreateGSPixMap(3, 2, GXPixelType_ARGB32, 72, 0);
    ASSERT_NE(map, nullptr);
    // 3 x 2 pixels of 4 bytes make 24 bytes, with values from 0 to 230. The alphas are 0, 40, 80,
    // 120, 160 and 200, so colours under low or zero alpha must survive unchanged too.
    for (int i = 0; i < 24; ++i) GXGetGSPixMapBaseAddr(map)[i] = static_cast<uint8_t>(i * 10);
    EXPECT_EQ(
        GX::ImageBase::WriteFile(At(temp, "out.png"), FTM::FileTypeManager::SearchForMime("image/png"), map, nullptr),
        NoError);
    const GX::Image back(At(temp, "out.png"));
    GSPixMapHandle read = back.ToGSPixMapHandle();
    ASSERT_NE(read, nullptr);
    // Reading puts the bottom row first, so writing has to turn the rows round as well; otherwise
    // they would come back swapped.
    EXPECT_EQ(Bytes(read), Bytes(map));
    // The same map that was just written as PNG is refused as JPEG, and then as PNG in a folder
    // that does not exist. Just the failure is checked, not its code.
    EXPECT_NE(GX::ImageBase::WriteFile(At(temp, "out.jpg"), FTM::JpegType, map, nullptr), NoError);
    EXPECT_NE(GX::ImageBase::WriteFile(At(temp, "no/such/out.png"), FTM::PngType, map, nullptr), NoError);
    GXDeleteGSPixMap(read);
    GXDeleteGSPixMap(map);
}

TEST(GxPixelMap, WhatIsNotAPictureOrClaimsTooMuchGivesNoImage)
{
    tsltest::TempFolder temp;
    temp.WriteBytes("text.png", "this is not an image");
    std::vector<uint8_t> png;
    ASSERT_TRUE(stbi_write_png_to_func(
        [](void* c, void* d, int n) {
            // Appends each piece, so the result is right however many times stb calls back.
            auto* out = static_cast<std::vector<uint8_t>*>(c);
            out->insert(out->end(), static_cast<uint8_t*>(d), static_cast<uint8_t*>(d) + n);
        },
        &png, 2, 2, 4, kRgba.data(), 8));
    // The first half still begins with a PNG signature, so the refusal has to come from the
    // missing rest.
    temp.WriteBytes("cut.png", std::string(png.begin(), png.begin() + static_cast<long>(png.size() / 2)));
    // Whole, valid pictures: one just inside the side limit, one just beyond it.
    const std::vector<uint8_t> row(GX::MaxImageSide + 1, 7);
    ASSERT_TRUE(stbi_write_png((temp.Host() + "/wide.png").c_str(), GX::MaxImageSide, 1, 1, row.data(), 0));
    ASSERT_TRUE(stbi_write_png((temp.Host() + "/huge.png").c_str(), GX::MaxImageSide + 1, 1, 1, row.data(), 0));
    EXPECT_FALSE(GX::Image(At(temp, "wide.png")).IsEmpty());
    for (const char* name : {"text.png", "cut.png", "huge.png", "missing.png"})
        EXPECT_TRUE(GX::Image(At(temp, name)).IsEmpty()) << name;
    EXPECT_TRUE(GX::Image(IO::Location(GS::UniString::FromUtf8(temp.Path()))).IsEmpty());  // a folder

    // The same PNG, whole this time, is read from memory. The handle stays the test's own and is
    // released after the image is done with.
    GSHandle bytes = BMAllocateHandle(static_cast<int32_t>(png.size()), 0, 0);
    std::copy(png.begin(), png.end(), *bytes);
    EXPECT_FALSE(GX::Image(bytes, 0).IsEmpty());
    BMKillHandle(&bytes);
}

TEST(GxPixelMap, CreationRefusesBadSizesAndTypes)
{
    // Each call has one bad argument: a width of 0, a height of 40000, then pixel type 7. The
    // resolution and flags are those of the map created successfully above.
    EXPECT_EQ(GXCreateGSPixMap(0, 1, GXPixelType_ARGB32, 72, 0), nullptr);
    EXPECT_EQ(GXCreateGSPixMap(1, 40000, GXPixelType_ARGB32, 72, 0), nullptr);
    EXPECT_EQ(GXCreateGSPixMap(1, 1, 7, 72, 0), nullptr);
    EXPECT_EQ(FTM::FileTypeManager::SearchForMime("image/unknown"), -1);
}

}  // namespace
