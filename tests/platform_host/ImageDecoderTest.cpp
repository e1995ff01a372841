// Tests of the stand-in's image decoder: only PNG, JPEG, BMP, GIF and TGA signatures pass,
// and the formats stb_image would otherwise sniff (PNM, PSD, HDR, PIC) are refused whole.
#include "platform/gx/ImageDecoder.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/gx/GxPixelMap.h"
#include "platform/gx/ImageSignature.h"
#include "tests/common/TempFolder.h"

namespace {

std::string Bytes(const char* text, size_t size) { return std::string(text, size); }

const uint8_t* Data(const std::string& bytes) { return reinterpret_cast<const uint8_t*>(bytes.data()); }

// An 18-byte TGA header: no colour map, the given image type and depth, 1 x 1 pixels.
std::string TgaHeader(uint8_t colourMapType, uint8_t type, uint8_t bits, uint8_t width = 1)
{
    std::string header(18, '\0');
    header[1] = static_cast<char>(colourMapType);
    header[2] = static_cast<char>(type);
    header[7] = colourMapType ? 24 : 0;
    header[12] = static_cast<char>(width);
    header[14] = 1;
    header[16] = static_cast<char>(bits);
    return header;
}

// A 16-bit PNM whose header makes stb_image 2.27 read width x height x 4 bytes past the
// end of its buffer and report success.
const std::string kHostilePnm = "P626 544 544-A";

// 1 x 1 GIF: a two-colour table (red, black) and one pixel of colour 0.
const std::string kRedGif = Bytes(
    "GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\x00\x00\x00\x00\x00"
    "\x2c\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00\x3b",
    35);

TEST(ImageDecoder, SignaturesNameOnlyTheFiveFormats)
{
    const struct {
        std::string bytes;
        GX::ImageFormat format;
    } cases[] = {
        {Bytes("\x89PNG\r\n\x1a\n", 8), GX::ImageFormat::png},
        {Bytes("\x89PNG\r\n\x1a", 7), GX::ImageFormat::none},
        {Bytes("\xff\xd8\xff\xe0", 4), GX::ImageFormat::jpeg},
        {"BM", GX::ImageFormat::bmp},
        {"GIF87a", GX::ImageFormat::gif},
        {"GIF89a", GX::ImageFormat::gif},
        {"GIF88a", GX::ImageFormat::none},
        {TgaHeader(0, 2, 24), GX::ImageFormat::tga},
        {TgaHeader(0, 10, 32), GX::ImageFormat::tga},
        {TgaHeader(0, 3, 8), GX::ImageFormat::tga},
        {TgaHeader(1, 1, 8), GX::ImageFormat::tga},
        {TgaHeader(1, 2, 8), GX::ImageFormat::none},   // a colour map needs a mapped type
        {TgaHeader(0, 4, 24), GX::ImageFormat::none},  // no such type
        {TgaHeader(0, 2, 12), GX::ImageFormat::none},  // no such depth
        {TgaHeader(2, 2, 24), GX::ImageFormat::none},
        {TgaHeader(0, 2, 24, 0), GX::ImageFormat::none},
        {TgaHeader(0, 2, 24).substr(0, 17), GX::ImageFormat::none},
        {kHostilePnm, GX::ImageFormat::none},
        {"P6 1 1 255\n\xff\x00\x00", GX::ImageFormat::none},
        {"8BPS\x00\x01", GX::ImageFormat::none},
        {"#?RADIANCE\n", GX::ImageFormat::none},
        {Bytes("\x53\x80\xf6\x34PICT", 8), GX::ImageFormat::none},
        {"", GX::ImageFormat::none},
    };
    for (const auto& c : cases) EXPECT_EQ(GX::ImageFormatOf(Data(c.bytes), c.bytes.size()), c.format) << c.bytes;
    EXPECT_EQ(GX::ImageFormatOf(nullptr, 8), GX::ImageFormat::none);
}

TEST(ImageDecoder, FormatsOutsideTheFiveAreRefusedWithoutReadingPastTheirEnd)
{
    tsltest::TempFolder temp;
    const std::string formats[] = {
        kHostilePnm, Bytes("P6 1 1 255\n\xff\x00\x00", 14),                   // a whole PNM
        "#?RADIANCE\nFORMAT=32-bit_rle_rgbe\n\n-Y 1 +X 1\n\x80\x80\x80\x81",  // a whole HDR
    };
    for (const std::string& bytes : formats) {
        int width = -1, height = -1, channels = -1;
        EXPECT_FALSE(GX::ReadImageHeader(Data(bytes), bytes.size(), width, height, channels)) << bytes;
        EXPECT_EQ(GX::DecodeImage(Data(bytes), bytes.size(), 4, width, height), nullptr) << bytes;
        // Named as a picture the host reads, it still gives no image.
        temp.WriteBytes("scan.tga", bytes);
        EXPECT_TRUE(GX::Image(IO::Location(GS::UniString::FromUtf8(temp.Path("scan.tga")))).IsEmpty()) << bytes;
    }
}

TEST(ImageDecoder, GifDecodesItsFirstFrame)
{
    int width = 0, height = 0, channels = 0;
    ASSERT_TRUE(GX::ReadImageHeader(Data(kRedGif), kRedGif.size(), width, height, channels));
    EXPECT_EQ(width, 1);
    EXPECT_EQ(height, 1);
    const GX::DecodedPixels pixels = GX::DecodeImage(Data(kRedGif), kRedGif.size(), 4, width, height);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(pixels.get()), 4), Bytes("\xff\x00\x00\xff", 4));
    EXPECT_EQ(GX::DecodeImage(Data(kRedGif), kRedGif.size(), 5, width, height), nullptr);

    tsltest::TempFolder temp;
    temp.WriteBytes("red.gif", kRedGif);
    const GX::Image image(IO::Location(GS::UniString::FromUtf8(temp.Path("red.gif"))));
    GSPixMapHandle map = image.ToGSPixMapHandle();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(GXGetGSPixMapBaseAddr(map)), 4), Bytes("\xff\xff\x00\x00", 4));
    GXDeleteGSPixMap(map);
}

}  // namespace
