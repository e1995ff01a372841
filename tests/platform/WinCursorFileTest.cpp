// Cursor files: the shipped move cursor reads as its picture, every malformed file gives the
// result that names what is wrong (and never a read past its bytes), and the window layer's
// load answers a handle or a reason.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/win/WinCursor.h"
#include "platform/win/WinCursorFile.h"

namespace {

using win::CursorFileResult;

// The tests read the shipped cursor file into bytes, change or build such bytes, and check what
// the reader makes of them. FileBytes fetches the file and Put overwrites single fields in it;
// ReadCursorImage then gives a result code and, on success, the picture. The last test goes
// through LoadCursorFromFileW instead, with files on disk, and compares the reason it leaves
// behind.
std::vector<unsigned char> FileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Put(std::vector<unsigned char>& bytes, size_t at, uint32_t value, size_t size)
{
    // Lowest byte first, as cursor files store numbers: 1026 in four bytes is 02 04 00 00. The
    // bytes must already exist, since nothing is appended.
    for (size_t i = 0; i < size; ++i) bytes[at + i] = static_cast<unsigned char>(value >> (8 * i));
}

// Offsets in the shipped file: the directory entry at 6, the image at 22.
constexpr size_t kEntry = 6, kImage = 22;

TEST(CursorFile, TheShippedMoveCursorIsABlackCrossWithAWhiteOutlineAndItsHotspotAtTheCentre)
{
    const std::vector<unsigned char> bytes = FileBytes(TSL_MOVE_CURSOR);
    // FileBytes gives an empty vector for a file it cannot open, so this stops the test before the
    // reader is blamed for it.
    ASSERT_FALSE(bytes.empty());
    win::CursorImage image;
    ASSERT_EQ(win::ReadCursorImage(bytes, image), CursorFileResult::ok);
    EXPECT_EQ(image.width, 32u);
    EXPECT_EQ(image.height, 32u);
    EXPECT_EQ(image.hotspotX, 16u);
    EXPECT_EQ(image.hotspotY, 16u);
    // Pixels are read as 0xAARRGGBB with the top row first, so y counts downwards here although
    // the file stores its rows from the bottom.
    auto at = [&](uint32_t x, uint32_t y) { return image.pixels[y * image.width + x]; };
    EXPECT_EQ(at(16, 16), 0xFF000000u);  // the centre is black
    EXPECT_EQ(at(16, 2), 0xFF000000u);   // the top arrow's tip
    EXPECT_EQ(at(16, 1), 0xFFFFFFFFu);   // outlined in white above it
    EXPECT_EQ(at(0, 0), 0u);             // the corners are transparent
    EXPECT_EQ(at(31, 31), 0u);
    EXPECT_EQ(at(16, 29), 0xFF000000u);  // the bottom arrow's tip: rows are read bottom first
}

struct Malformed {
    const char* what;
    // Changes a copy of the good file in place; it may also shorten it.
    std::function<void(std::vector<unsigned char>&)> spoil;
    CursorFileResult result;
};

// Offsets within the directory entry: 4 is the horizontal hotspot, 8 the image's size in bytes, 12
// its offset in the file. Within the bitmap header: 0 is the header's own size, 4 the width, 8 the
// height, 12 the planes, 14 the bits per pixel, 16 the compression. The height counts the picture
// and its mask together, so a 32-row cursor has 64 there.
TEST(CursorFile, MalformedFilesGiveTheResultThatNamesTheirFault)
{
    const std::vector<unsigned char> good = FileBytes(TSL_MOVE_CURSOR);
    // Makes sure the 40-byte bitmap header is there before the cases write into it.
    ASSERT_GT(good.size(), kImage + 40);
    // Each case spoils one thing, so the result can come from that alone. An offset of 0xFFFFFFF0
    // plus the image size would wrap round in 32 bits and seem to lie inside the file. A height of
    // 1026 halves to 513, and 63 cannot be halved. The image of 40 + 8 + 100 bytes has room for
    // header and two colours but not for two masks of 32 x 4 = 128 bytes each. A hotspot of 32 is
    // just outside, as columns end at 31.
    const Malformed cases[] = {
        {"empty", [](auto& b) { b.clear(); }, CursorFileResult::notACursor},
        {"five bytes", [](auto& b) { b.resize(5); }, CursorFileResult::notACursor},
        {"an icon, not a cursor", [](auto& b) { Put(b, 2, 1, 2); }, CursorFileResult::notACursor},
        {"no image", [](auto& b) { Put(b, 4, 0, 2); }, CursorFileResult::noImage},
        {"more entries than bytes", [](auto& b) { Put(b, 4, 0xFFFF, 2); }, CursorFileResult::directoryTruncated},
        {"image offset past the end", [](auto& b) { Put(b, kEntry + 12, 0xFFFFFFF0u, 4); },
         CursorFileResult::imageOutsideFile},
        {"image size past the end", [](auto& b) { Put(b, kEntry + 8, 0xFFFFFFFFu, 4); },
         CursorFileResult::imageOutsideFile},
        {"zero image size", [](auto& b) { Put(b, kEntry + 8, 0, 4); }, CursorFileResult::badImageHeader},
        {"file cut short", [](auto& b) { b.resize(b.size() - 10); }, CursorFileResult::imageOutsideFile},
        {"a PNG image",
         [](auto& b) { b[kImage] = 0x89, b[kImage + 1] = 'P', b[kImage + 2] = 'N', b[kImage + 3] = 'G'; },
         CursorFileResult::pngImage},
        {"image smaller than its header", [](auto& b) { Put(b, kEntry + 8, 20, 4); }, CursorFileResult::badImageHeader},
        {"short bitmap header", [](auto& b) { Put(b, kImage, 12, 4); }, CursorFileResult::badImageHeader},
        {"header longer than the image", [](auto& b) { Put(b, kImage, 0x10000, 4); }, CursorFileResult::badImageHeader},
        {"two planes", [](auto& b) { Put(b, kImage + 12, 2, 2); }, CursorFileResult::badImageHeader},
        {"zero width", [](auto& b) { Put(b, kImage + 4, 0, 4); }, CursorFileResult::badImageSize},
        {"huge width", [](auto& b) { Put(b, kImage + 4, 0x7FFFFFFF, 4); }, CursorFileResult::badImageSize},
        {"negative height", [](auto& b) { Put(b, kImage + 8, static_cast<uint32_t>(-64), 4); },
         CursorFileResult::badImageSize},
        {"odd height", [](auto& b) { Put(b, kImage + 8, 63, 4); }, CursorFileResult::badImageSize},
        {"height beyond 256", [](auto& b) { Put(b, kImage + 8, 1026, 4); }, CursorFileResult::badImageSize},
        {"16 bits per pixel", [](auto& b) { Put(b, kImage + 14, 16, 2); }, CursorFileResult::unsupportedBitCount},
        {"run-length compressed", [](auto& b) { Put(b, kImage + 16, 1, 4); }, CursorFileResult::compressedBitmap},
        {"masks past the image", [](auto& b) { Put(b, kEntry + 8, 40 + 8 + 100, 4); },
         CursorFileResult::pixelsOutsideImage},
        {"wider than its masks", [](auto& b) { Put(b, kImage + 4, 256, 4); }, CursorFileResult::pixelsOutsideImage},
        {"32 bits per pixel in a 1-bit image's bytes", [](auto& b) { Put(b, kImage + 14, 32, 2); },
         CursorFileResult::pixelsOutsideImage},
        {"hotspot outside", [](auto& b) { Put(b, kEntry + 4, 32, 2); }, CursorFileResult::hotspotOutside},
    };
    for (const Malformed& c : cases) {
        // A fresh copy for each case, so no damage carries over to the next.
        std::vector<unsigned char> bytes = good;
        c.spoil(bytes);
        win::CursorImage image;
        EXPECT_EQ(win::ReadCursorImage(bytes, image), c.result) << c.what;
        // Every result used in the table must have a text of its own.
        EXPECT_STRNE(win::DescribeCursorFileResult(c.result), "unknown");
    }
}

TEST(CursorFile, ColourImagesKeepTheirColoursAndTheirAlphaDecidesWhatShows)
{
    // One 32-bit image of 2 x 2: bottom row first, each pixel blue, green, red, alpha.
    std::vector<unsigned char> bytes = {0, 0, 2, 0, 1, 0};
    // Width 2, height 2, hotspot (1, 0). The image takes 40 bytes of header, 16 of pixels (four of
    // 4 bytes) and 8 of mask, and starts at 22, after the 6-byte directory head and this 16-byte
    // entry.
    const std::vector<unsigned char> entry = {2, 2, 0, 0, 1, 0, 0, 0, 40 + 16 + 8, 0, 0, 0, 22, 0, 0, 0};
    bytes.insert(bytes.end(), entry.begin(), entry.end());
    std::vector<unsigned char> header(40, 0);
    Put(header, 0, 40, 4);
    Put(header, 4, 2, 4);
    // Twice the picture's two rows, since the mask's rows are counted too.
    Put(header, 8, 4, 4);
    Put(header, 12, 1, 2);
    Put(header, 14, 32, 2);
    bytes.insert(bytes.end(), header.begin(), header.end());
    const std::vector<unsigned char> pixels = {
        0x10, 0x20, 0x30, 0xFF, 0x00, 0x00, 0x00, 0x00,  // bottom: opaque (0x30, 0x20, 0x10), clear
        0xFF, 0x00, 0x00, 0xC0, 0x00, 0xFF, 0x00, 0x40,  // top: mostly opaque blue, mostly clear green
    };
    bytes.insert(bytes.end(), pixels.begin(), pixels.end());
    // Two mask rows of two bits, each filled up to 4 bytes, make 8.
    bytes.insert(bytes.end(), 8, 0);  // the AND mask: nothing shows through
    win::CursorImage image;
    ASSERT_EQ(win::ReadCursorImage(bytes, image), CursorFileResult::ok);
    // The top row comes first now, although it was stored last. Alpha becomes all or nothing: 0xC0
    // shows as fully opaque blue, 0x40 turns into a wholly clear 0. The bytes 10 20 30 FF, stored
    // from blue to alpha, read as 0xFF302010.
    EXPECT_EQ(image.pixels, (std::vector<uint32_t>{0xFF0000FFu, 0u, 0xFF302010u, 0u}));
}

class CursorFileLoad : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id in the name keeps test runs going on at the same time out of each other's
        // folder.
        folder = std::filesystem::temp_directory_path() / ("tsl_cursor_" + std::to_string(getpid()));
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    // Widens character by character, which is right for plain ASCII paths only.
    static std::wstring Wide(const std::string& text) { return std::wstring(text.begin(), text.end()); }
    std::filesystem::path folder;
};

TEST_F(CursorFileLoad, TheShippedFileGivesACursorAndABadOneItsReason)
{
    win::HCURSOR cursor = win::LoadCursorFromFileW(Wide(TSL_MOVE_CURSOR).c_str());
    ASSERT_NE(cursor, nullptr);
    // A successful load leaves no problem text behind.
    EXPECT_STREQ(win::LastCursorFileProblem(), "");
    EXPECT_EQ(win::DestroyCursor(cursor), win::TRUE);

    const std::string bad = (folder / "bad.cur").string();
    std::vector<unsigned char> bytes = FileBytes(TSL_MOVE_CURSOR);
    // The same change as the 16-bit case in the table of malformed files, so the load must give
    // that result's description.
    Put(bytes, kImage + 14, 16, 2);
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // it is loaded.
    std::ofstream(bad, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    EXPECT_EQ(win::LoadCursorFromFileW(Wide(bad).c_str()), nullptr);
    EXPECT_STREQ(win::LastCursorFileProblem(), win::DescribeCursorFileResult(CursorFileResult::unsupportedBitCount));

    // Here there are no bytes to judge, so the reason speaks of reading the file and not of its
    // format; only a part of the text is compared.
    EXPECT_EQ(win::LoadCursorFromFileW(Wide((folder / "missing.cur").string()).c_str()), nullptr);
    EXPECT_NE(std::string(win::LastCursorFileProblem()).find("cannot be read"), std::string::npos);
}

}  // namespace
