// Tests of the stand-in's image decoder: only PNG, JPEG, BMP, GIF and TGA signatures pass,
// and the formats stb_image would otherwise sniff (PNM, PSD, HDR, PIC) are refused whole.
#include "platform/gx/ImageDecoder.h"

#include <gtest/gtest.h>

#include <stb/stb_image_write.h>

#include <string>

#include "platform/gx/GxPixelMap.h"
#include "platform/gx/ImageSignature.h"
#include "platform/gx/JpegHuffmanTables.h"
#include "platform/gx/PngChunks.h"
#include "tests/common/TempFolder.h"

namespace {

std::string Bytes(const char* text, size_t size) { return std::string(text, size); }

const uint8_t* Data(const std::string& bytes) { return reinterpret_cast<const uint8_t*>(bytes.data()); }

// An 18-byte TGA header (no colour map entries, the given image type and depth, width x
// 1 pixels) followed by the fewest pixel bytes that can hold them, less `missing`.
std::string TgaHeader(uint8_t colourMapType, uint8_t type, uint8_t bits, uint8_t width = 1, size_t missing = 0)
{
    std::string header(18, '\0');
    header[1] = static_cast<char>(colourMapType);
    header[2] = static_cast<char>(type);
    header[7] = colourMapType ? 24 : 0;
    header[12] = static_cast<char>(width);
    header[14] = 1;
    header[16] = static_cast<char>(bits);
    const size_t pixelSize = (bits + 7) / 8;
    const size_t pixels = type >= 9 ? (width + 127) / 128 * (1 + pixelSize) : width * pixelSize;
    return header + std::string(pixels - std::min(missing, pixels), '\x7f');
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
        {TgaHeader(0, 2, 24, 200, 1), GX::ImageFormat::none},   // cut off in its pixels
        {TgaHeader(0, 10, 32, 200, 1), GX::ImageFormat::none},  // too few run-length packets
        {TgaHeader(0, 10, 32, 200), GX::ImageFormat::tga},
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

// A DHT segment of one table: class and slot 0x00, then the 16 code counts (no symbols
// follow; the decoder reads them as zeros past the end).
std::string DhtSegment(const std::string& counts)
{
    const size_t length = 2 + 1 + counts.size();
    return Bytes("\xff\xc4", 2) + static_cast<char>(length >> 8) + static_cast<char>(length & 0xff) + '\0' + counts;
}

// stb_image 2.27 writes a table's code lengths into an array of 257 without checking the
// counts: a table of more than 256 codes, before the frame or between scans, is refused
// before the decoder sees it, while real JPEG files still decode.
TEST(ImageDecoder, JpegHuffmanTablesOfMoreThan256CodesAreRefused)
{
    const unsigned char pixels[2 * 2 * 3] = {255, 0, 0, 0, 255, 0, 0, 0, 255, 9, 9, 9};
    std::string jpeg;
    stbi_write_jpg_to_func([](void* context, void* data,
                              int size) { static_cast<std::string*>(context)->append(static_cast<char*>(data), size); },
                           &jpeg, 2, 2, 3, pixels, 90);
    ASSERT_GT(jpeg.size(), 4u);
    const std::string eoi = jpeg.substr(jpeg.size() - 2);
    const std::string tooMany = std::string(1, '\x80') + std::string(1, '\x81') + std::string(14, '\0');  // 257
    const std::string fits = std::string(1, '\x80') + std::string(1, '\x80') + std::string(14, '\0');     // 256
    const struct {
        const char* what;
        std::string bytes;
        bool fits;
    } cases[] = {
        {"found by the fuzz target", Bytes("\xff\xd8\xff\xc4\x01\xdf\x00\xff\xd9", 9), false},
        {"before the frame", Bytes("\xff\xd8", 2) + DhtSegment(tooMany) + jpeg.substr(2), false},
        {"between scans", jpeg.substr(0, jpeg.size() - 2) + DhtSegment(tooMany) + eoi, false},
        {"256 codes", Bytes("\xff\xd8", 2) + DhtSegment(fits) + Bytes("\xff\xd9", 2), true},
        {"as written", jpeg, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GX::JpegHuffmanTablesFit(Data(c.bytes), c.bytes.size()), c.fits) << c.what;
        if (c.fits) continue;
        int width = -1, height = -1, channels = -1;
        EXPECT_FALSE(GX::ReadImageHeader(Data(c.bytes), c.bytes.size(), width, height, channels)) << c.what;
        EXPECT_EQ(GX::DecodeImage(Data(c.bytes), c.bytes.size(), 4, width, height), nullptr) << c.what;
    }
    int width = 0, height = 0;
    EXPECT_NE(GX::DecodeImage(Data(jpeg), jpeg.size(), 3, width, height), nullptr);
    EXPECT_EQ(width, 2);
    EXPECT_EQ(height, 2);
}

TEST(ImageDecoder, TgaShorterThanItsDeclaredPixelsIsRefusedBeforeDecoding)
{
    // The fuzz target's slow input: 368 bytes of run-length packets for a declared
    // 7168 x 5654 picture, which the decoder filled with made-up pixels for seconds.
    std::string bomb = TgaHeader(0, 10, 32);
    bomb.resize(18);
    bomb[12] = 0x00;
    bomb[13] = 0x1c;
    bomb[14] = 0x16;
    bomb[15] = 0x16;
    bomb += std::string(368, '\x80');
    std::string whole = TgaHeader(0, 10, 32, 3);  // one packet of three copies of a pixel
    whole[18] = '\x82';
    for (const auto& [bytes, decodes] : {std::pair{bomb, false}, std::pair{whole, true}}) {
        int width = -1, height = -1, channels = -1;
        EXPECT_EQ(GX::ReadImageHeader(Data(bytes), bytes.size(), width, height, channels), decodes);
        EXPECT_EQ(GX::DecodeImage(Data(bytes), bytes.size(), 4, width, height) != nullptr, decodes);
    }
}

TEST(ImageDecoder, PngWhoseChunksStateMoreThanTheFileHoldsIsRefusedBeforeDecoding)
{
    const unsigned char pixels[2 * 2 * 3] = {255, 0, 0, 0, 255, 0, 0, 0, 255, 9, 9, 9};
    std::string png;
    stbi_write_png_to_func([](void* context, void* data,
                              int size) { static_cast<std::string*>(context)->append(static_cast<char*>(data), size); },
                           &png, 2, 2, 3, pixels, 6);
    const size_t idat = png.find("IDAT") - 4;  // the chunk's length field
    ASSERT_LT(idat, png.size());
    std::string huge = png;  // the fuzz target's case: a gigabyte stated, 2 GiB allocated
    huge[idat] = 0x40;
    const struct {
        const char* what;
        std::string bytes;
        bool decodes;
    } cases[] = {
        {"as written", png, true},
        {"a chunk of a gigabyte", huge, false},
        {"cut inside the data chunk", png.substr(0, idat + 10), false},
        {"cut in a chunk header", png.substr(0, idat + 3), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GX::PngChunksFit(Data(c.bytes), c.bytes.size()), c.decodes) << c.what;
        int width = -1, height = -1, channels = -1;
        EXPECT_EQ(GX::ReadImageHeader(Data(c.bytes), c.bytes.size(), width, height, channels), c.decodes) << c.what;
        EXPECT_EQ(GX::DecodeImage(Data(c.bytes), c.bytes.size(), 3, width, height) != nullptr, c.decodes) << c.what;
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
