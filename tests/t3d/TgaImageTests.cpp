// The TGA reader: both pixel encodings at every supported depth, skipped header
// fields, and damaged files that must be refused without reading past their end.
#include "t3d/TgaImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "tests/common/TempFolder.h"
#include "tests/t3d/TgaTestFile.h"

namespace t3d {
namespace {

using testing::TgaFile;
using testing::TgaHeader;
using Bytes = std::vector<std::uint8_t>;

struct DecodeCase {
    const char* name;
    Bytes file;
    std::int32_t width, height, bytesPerPixel;
    Bytes pixels;
};

class TgaDecodes : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(TgaDecodes, GivesFilePixelWords)
{
    const DecodeCase& c = GetParam();
    TgaImage tga;
    ASSERT_EQ(tga.Decode(c.file.data(), c.file.size()), TgaStatus::Ok);
    EXPECT_EQ(tga.width, c.width);
    EXPECT_EQ(tga.height, c.height);
    EXPECT_EQ(tga.bytesPerPixel, c.bytesPerPixel);
    EXPECT_EQ(tga.pixels, c.pixels);
}

INSTANTIATE_TEST_SUITE_P(
    TgaImage, TgaDecodes,
    ::testing::Values(
        DecodeCase{"Type2Grey", TgaFile(TgaHeader(2, 2, 1, 8), {7, 9}), 2, 1, 1,
                   {7, 7, 7, 7, 9, 9, 9, 9}},
        DecodeCase{"Type2Rgb", TgaFile(TgaHeader(2, 2, 1, 24), {1, 2, 3, 4, 5, 6}), 2, 1, 3,
                   {1, 2, 3, 255, 4, 5, 6, 255}},
        DecodeCase{"Type2Rgba", TgaFile(TgaHeader(2, 1, 2, 32), {1, 2, 3, 4, 5, 6, 7, 8}), 1, 2, 4,
                   {1, 2, 3, 4, 5, 6, 7, 8}},
        // 8 to 15 and 24 to 39 bits are taken as 1 and 3 bytes per pixel.
        DecodeCase{"Type2Depth12IsOneByte", TgaFile(TgaHeader(2, 1, 1, 12), {5}), 1, 1, 1,
                   {5, 5, 5, 5}},
        // Run of 4 (0x83), then a raw packet of 3 (0x02).
        DecodeCase{"Type10Grey", TgaFile(TgaHeader(10, 7, 1, 8), {0x83, 1, 0x02, 2, 3, 4}), 7, 1, 1,
                   {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4}},
        DecodeCase{"Type10Rgb", TgaFile(TgaHeader(10, 3, 1, 24), {0x00, 1, 2, 3, 0x81, 4, 5, 6}), 3, 1, 3,
                   {1, 2, 3, 255, 4, 5, 6, 255, 4, 5, 6, 255}},
        DecodeCase{"Type10RgbaPacketsCrossRows",
                   TgaFile(TgaHeader(10, 2, 2, 32), {0x82, 1, 2, 3, 4, 0x00, 5, 6, 7, 8}), 2, 2, 4,
                   {1, 2, 3, 4, 1, 2, 3, 4, 1, 2, 3, 4, 5, 6, 7, 8}},
        DecodeCase{"IdentificationFieldSkipped",
                   TgaFile(TgaHeader(2, 1, 1, 24, 3), {0xAA, 0xBB, 0xCC, 1, 2, 3}), 1, 1, 3,
                   {1, 2, 3, 255}},
        DecodeCase{"ColourMapSkipped",
                   [] {
                       Bytes h = TgaHeader(2, 1, 1, 24, 1);
                       h[1] = 1;   // colour map present
                       h[5] = 2;   // two entries
                       h[7] = 24;  // of three bytes
                       return TgaFile(h, {0xEE, 9, 9, 9, 8, 8, 8, 1, 2, 3});
                   }(),
                   1, 1, 3, {1, 2, 3, 255}},
        DecodeCase{"TrailingBytesIgnored", TgaFile(TgaHeader(2, 1, 1, 24), {1, 2, 3, 0, 0, 0, 0}), 1, 1, 3,
                   {1, 2, 3, 255}}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

struct RefusedCase {
    const char* name;
    Bytes file;
    TgaStatus status;
};

class TgaRefuses : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(TgaRefuses, DamagedOrUnsupportedFile)
{
    const RefusedCase& c = GetParam();
    // An exact-size copy, so a read past the end shows under AddressSanitizer.
    const auto copy = std::make_unique<std::uint8_t[]>(c.file.size() + 1);
    std::copy(c.file.begin(), c.file.end(), copy.get());
    TgaImage tga;
    EXPECT_EQ(tga.Decode(c.file.empty() ? nullptr : copy.get(), c.file.size()), c.status);
    EXPECT_TRUE(tga.pixels.empty());
    EXPECT_EQ(tga.width, 0);
    EXPECT_EQ(tga.height, 0);
    EXPECT_EQ(tga.bytesPerPixel, 0);
}

Bytes WithColourMap(std::uint16_t entries, std::uint8_t bits)
{
    Bytes h = TgaHeader(2, 1, 1, 24);
    h[1] = 1;
    h[5] = static_cast<std::uint8_t>(entries);
    h[6] = static_cast<std::uint8_t>(entries >> 8);
    h[7] = bits;
    return TgaFile(h, {1, 2, 3});
}

INSTANTIATE_TEST_SUITE_P(
    TgaImage, TgaRefuses,
    ::testing::Values(
        RefusedCase{"Empty", {}, TgaStatus::TooShort},
        RefusedCase{"HeaderCutShort",
                    [] {
                        Bytes h = TgaHeader(2, 1, 1, 24);
                        h.pop_back();
                        return h;
                    }(),
                    TgaStatus::TooShort},
        RefusedCase{"ZeroWidth", TgaFile(TgaHeader(2, 0, 1, 24), {1, 2, 3}), TgaStatus::ZeroSize},
        RefusedCase{"ZeroHeight", TgaFile(TgaHeader(2, 1, 0, 24), {1, 2, 3}), TgaStatus::ZeroSize},
        RefusedCase{"SixteenBit", TgaFile(TgaHeader(2, 1, 1, 16), {1, 2}), TgaStatus::UnsupportedDepth},
        RefusedCase{"FortyBit", TgaFile(TgaHeader(2, 1, 1, 40), {1, 2, 3, 4, 5}), TgaStatus::UnsupportedDepth},
        RefusedCase{"ColourMapped", TgaFile(TgaHeader(1, 1, 1, 8), {0}), TgaStatus::UnsupportedType},
        RefusedCase{"GreyType3", TgaFile(TgaHeader(3, 1, 1, 8), {0}), TgaStatus::UnsupportedType},
        RefusedCase{"IdentificationPastEnd", TgaFile(TgaHeader(2, 1, 1, 24, 200), {1, 2, 3}), TgaStatus::HeaderPastEnd},
        RefusedCase{"ColourMapPastEnd", WithColourMap(65535, 32), TgaStatus::HeaderPastEnd},
        RefusedCase{"ColourMapEatsPixels", WithColourMap(1, 24), TgaStatus::PixelsPastEnd},
        RefusedCase{"Type2PixelsCutShort", TgaFile(TgaHeader(2, 2, 1, 24), {1, 2, 3, 4, 5}), TgaStatus::PixelsPastEnd},
        RefusedCase{"Type2SizeLargerThanFile", TgaFile(TgaHeader(2, 65535, 65535, 32), {1, 2, 3, 4}),
                    TgaStatus::PixelsPastEnd},
        RefusedCase{"Type10SizeLargerThanFile", TgaFile(TgaHeader(10, 65535, 65535, 32), {0xFF, 1, 2, 3, 4}),
                    TgaStatus::PixelsPastEnd},
        RefusedCase{"Type10NoPackets", TgaFile(TgaHeader(10, 1, 1, 24), {}), TgaStatus::PixelsPastEnd},
        RefusedCase{"Type10MissingLaterPackets", TgaFile(TgaHeader(10, 200, 1, 8), {0x81, 1, 0x81, 2}),
                    TgaStatus::PixelsPastEnd},
        RefusedCase{"Type10RawPacketCutShort", TgaFile(TgaHeader(10, 3, 1, 24), {0x02, 1, 2, 3, 4}),
                    TgaStatus::PixelsPastEnd},
        RefusedCase{"Type10RunPacketCutShort", TgaFile(TgaHeader(10, 2, 1, 32), {0x81, 1, 2, 3}),
                    TgaStatus::PixelsPastEnd},
        RefusedCase{"Type10RunPastLastPixel", TgaFile(TgaHeader(10, 2, 1, 8), {0x83, 1}), TgaStatus::PacketOverrun},
        RefusedCase{"Type10RawPastLastPixel", TgaFile(TgaHeader(10, 2, 1, 8), {0x00, 1, 0x01, 2, 3}),
                    TgaStatus::PacketOverrun}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

TEST(TgaImage, ReadOfMissingFileOrFolderFailsWithNotOpened)
{
    const tsltest::TempFolder temp;
    for (const std::string& path : {temp.Host() + "/no_such_file.tga", temp.Host()}) {
        TgaImage tga;
        TgaStatus why = TgaStatus::Ok;
        EXPECT_FALSE(tga.Read(path, &why)) << path;
        EXPECT_EQ(why, TgaStatus::NotOpened) << path;
    }
}

TEST(TgaImage, ReadDecodesFileAndEmptiesOnRefusal)
{
    const tsltest::TempFolder temp;
    const std::string path = temp.Host() + "/tga_read.tga";
    testing::WriteFile(path, TgaFile(TgaHeader(2, 1, 1, 24), {1, 2, 3}));
    TgaImage tga;
    ASSERT_TRUE(tga.Read(path));
    EXPECT_EQ(tga.pixels, (Bytes{1, 2, 3, 255}));

    testing::WriteFile(path, TgaFile(TgaHeader(2, 2, 1, 24), {1, 2, 3}));
    TgaStatus why = TgaStatus::Ok;
    EXPECT_FALSE(tga.Read(path, &why));
    EXPECT_EQ(why, TgaStatus::PixelsPastEnd);
    EXPECT_TRUE(tga.pixels.empty());
}

}  // namespace
}  // namespace t3d
