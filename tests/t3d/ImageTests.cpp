// Image building: margins, nearest-sample resizing, GPU read-back with cropping and
// row reversal, and loading TGA files into R, G, B, A order.
#include "t3d/Image.h"

#include <gtest/gtest.h>

#include "tests/common/TempFolder.h"
#include "tests/t3d/TgaTestFile.h"

namespace t3d {
namespace {

using Bytes = std::vector<std::uint8_t>;

// An image whose pixel (r, c) holds the bytes r * 16 + c (one channel per pixel value).
Image Numbered(std::uint32_t w, std::uint32_t h, std::uint8_t channels)
{
    Image image;
    image.width = w;
    image.height = h;
    image.channels = channels;
    for (std::uint32_t r = 0; r < h; ++r) {
        for (std::uint32_t c = 0; c < w; ++c) {
            for (std::uint8_t k = 0; k < channels; ++k) {
                // The row fills the high hex digit and the column the low one, so row 2, column 1
                // gives 0x21. Values stay distinct while both numbers are below 16.
                image.pixels.push_back(static_cast<std::uint8_t>(r * 16 + c));
            }
        }
    }
    return image;
}

// Reads the first channel only, which is enough because Numbered gives all channels of a pixel the
// same byte. The row is widened to size_t before multiplying, so the offset is not computed in 32
// bits.
std::uint8_t At(const Image& image, std::uint32_t r, std::uint32_t c)
{
    return image.pixels[(std::size_t{r} * image.width + c) * image.channels];
}

TEST(Image, FreeEmptiesButKeepsSampleBits)
{
    Image image = Numbered(2, 2, 3);
    image.sampleBits = 16;
    // Free returns false even though there were pixels to drop.
    EXPECT_FALSE(image.Free());
    EXPECT_TRUE(image.pixels.empty());
    EXPECT_EQ(image.width, 0u);
    EXPECT_EQ(image.height, 0u);
    EXPECT_EQ(image.channels, 0);
    EXPECT_EQ(image.sampleBits, 16);
}

TEST(Image, MarginsFrameSourceWithColour)
{
    Image source;
    source.width = source.height = 1;
    source.channels = 4;
    source.pixels = {9, 8, 7, 6};
    Image image = Numbered(5, 5, 4);  // replaced
    image.AssignWithMargins(source, 1, 1, 1, 1, {1.0f, 0.0f, 0.0f, 1.0f});
    ASSERT_EQ(image.width, 3u);
    ASSERT_EQ(image.height, 3u);
    ASSERT_EQ(image.pixels.size(), 36u);
    for (std::size_t p = 0; p < 9; ++p) {
        // One pixel of margin on each side turns 1 x 1 into 3 x 3, that is 9 pixels of 4 bytes.
        // The source pixel lands at row 1, column 1, which is index 1 * 3 + 1 = 4.
        const Bytes expected = p == 4 ? Bytes{9, 8, 7, 6} : Bytes{255, 0, 0, 255};
        EXPECT_EQ(Bytes(image.pixels.begin() + p * 4, image.pixels.begin() + p * 4 + 4), expected) << p;
    }
}

TEST(Image, MarginsUseOnlySourceChannelsOfColour)
{
    Image source = Numbered(2, 1, 3);
    Image image;
    // The margins add one row above and one column on the right. A colour part of 0.5 becomes 127,
    // since 127.5 is cut and not rounded, and the fourth part is dropped because the source has
    // three channels.
    image.AssignWithMargins(source, 0, 1, 1, 0, {0.5f, 1.0f, 0.0f, 1.0f});
    ASSERT_EQ(image.width, 3u);
    ASSERT_EQ(image.height, 2u);
    EXPECT_EQ(image.channels, 3);
    EXPECT_EQ(image.pixels, (Bytes{127, 255, 0, 127, 255, 0, 127, 255, 0,  //
                                   0, 0, 0, 1, 1, 1, 127, 255, 0}));
}

TEST(Image, OperationsOnEmptySourceGiveEmptyImage)
{
    Image image = Numbered(2, 2, 4);
    // Margins around nothing give no pixels, not a 2 x 2 frame of the colour, and the old contents
    // are gone as well.
    image.AssignWithMargins(Image(), 1, 1, 1, 1, {1, 1, 1, 1});
    EXPECT_TRUE(image.pixels.empty());
    image = Numbered(2, 2, 4);
    image.AssignResized(Image(), 4, 4);
    EXPECT_TRUE(image.pixels.empty());
    EXPECT_EQ(image.width, 0u);
}

TEST(Image, ResizeHalvesBySamplingEveryOtherPixel)
{
    Image image;
    // Halving steps by two, so rows and columns 0 and 2 are taken: output (1, 1) is source (2, 2),
    // stored as 0x22.
    image.AssignResized(Numbered(4, 4, 3), 2, 2);
    ASSERT_EQ(image.pixels.size(), 12u);
    EXPECT_EQ(At(image, 0, 0), 0x00);
    EXPECT_EQ(At(image, 0, 1), 0x02);
    EXPECT_EQ(At(image, 1, 0), 0x20);
    EXPECT_EQ(At(image, 1, 1), 0x22);
}

TEST(Image, ResizeEnlargingStaysInsideSource)
{
    // Doubling rounds the last row and column up to one past the source's end.
    Image image;
    image.AssignResized(Numbered(2, 2, 1), 4, 4);
    ASSERT_EQ(image.pixels.size(), 16u);
    // The scale is 0.5, so outputs 0 to 3 fall on 0, 0.5, 1 and 1.5. Rounded they are 0, 1, 1 and
    // 2, and the 2 is held at the last index, 1.
    const std::uint8_t expected[4][4] = {
        {0x00, 0x01, 0x01, 0x01}, {0x10, 0x11, 0x11, 0x11}, {0x10, 0x11, 0x11, 0x11}, {0x10, 0x11, 0x11, 0x11}};
    for (std::uint32_t r = 0; r < 4; ++r) {
        for (std::uint32_t c = 0; c < 4; ++c) {
            EXPECT_EQ(At(image, r, c), expected[r][c]) << r << "," << c;
        }
    }
}

// h memory rows of w 4-byte pixels, with a padded stride; pixel bytes are (row, column, 0, alpha).
struct GpuPixels {
    std::uint32_t w, h;
    // Must stay declared before bytes: members are initialised in declaration order, and the size
    // of bytes is computed from stride.
    std::size_t stride;
    Bytes bytes;
    // Each row ends in 8 padding bytes of 0xCD. A copy that ignored the stride would carry them
    // into the image, and the row numbers would no longer match.
    GpuPixels(std::uint32_t w_, std::uint32_t h_, std::uint8_t alpha)
        : w(w_), h(h_), stride(w_ * 4 + 8), bytes(stride * h_, 0xCD)
    {
        for (std::uint32_t r = 0; r < h; ++r) {
            for (std::uint32_t c = 0; c < w; ++c) {
                std::uint8_t* p = &bytes[r * stride + c * 4];
                p[0] = static_cast<std::uint8_t>(r);
                p[1] = static_cast<std::uint8_t>(c);
                p[2] = 0;
                p[3] = alpha;
            }
        }
    }
    void SetAlpha(std::uint32_t r, std::uint32_t c, std::uint8_t a) { bytes[r * stride + c * 4 + 3] = a; }
};

// Memory row of each output row, read back from the pixel's first byte.
std::vector<int> RowsOf(const Image& image)
{
    std::vector<int> rows;
    for (std::uint32_t k = 0; k < image.height; ++k) {
        // Assumes four channels and a width of at least one, because the first byte of each row is
        // read without a check.
        rows.push_back(image.pixels[std::size_t{k} * image.width * 4]);
    }
    return rows;
}

TEST(Image, FromPixelsCopiesOrReversesRowsWithoutCrop)
{
    GpuPixels gpu(2, 3, 0);
    Image image;
    // Alpha is 0 throughout, yet all pixels stay: transparency matters only when the crop flag,
    // the fifth argument, is set. The last argument reverses the rows.
    image.FromPixels(gpu.bytes.data(), gpu.stride, gpu.w, gpu.h, false, false);
    ASSERT_EQ(image.width, 2u);
    ASSERT_EQ(image.height, 3u);
    EXPECT_EQ(image.channels, 4);
    EXPECT_EQ(RowsOf(image), (std::vector<int>{0, 1, 2}));
    image.FromPixels(gpu.bytes.data(), gpu.stride, gpu.w, gpu.h, false, true);
    EXPECT_EQ(RowsOf(image), (std::vector<int>{2, 1, 0}));
}

TEST(Image, FromPixelsCropOfTransparentSourceIsEmpty)
{
    GpuPixels gpu(3, 3, 0);
    Image image = Numbered(1, 1, 4);
    // With no pixel of non-zero alpha there is no window to keep, so the image ends up empty
    // instead of retaining its earlier pixel.
    image.FromPixels(gpu.bytes.data(), gpu.stride, gpu.w, gpu.h, true, true);
    EXPECT_TRUE(image.pixels.empty());
    EXPECT_EQ(image.width, 0u);
}

TEST(Image, FromPixelsCropKeepsOpaqueWindowInBothRowOrders)
{
    GpuPixels gpu(5, 6, 0);
    // These two pixels span rows 1 to 3 and columns 1 to 3, so neither row alone gives the
    // window's width. An alpha of 1 already counts as visible. One empty row lies above the window
    // and two below, so a window taken from the wrong end would show rows 2 to 4.
    gpu.SetAlpha(1, 3, 255);
    gpu.SetAlpha(3, 1, 1);
    Image image;
    image.FromPixels(gpu.bytes.data(), gpu.stride, gpu.w, gpu.h, true, true);
    ASSERT_EQ(image.width, 3u);
    ASSERT_EQ(image.height, 3u);
    EXPECT_EQ(RowsOf(image), (std::vector<int>{3, 2, 1}));
    EXPECT_EQ(image.pixels[1], 1);  // first window column

    image.FromPixels(gpu.bytes.data(), gpu.stride, gpu.w, gpu.h, true, false);
    ASSERT_EQ(image.height, 3u);
    EXPECT_EQ(RowsOf(image), (std::vector<int>{1, 2, 3}));
}

// Each case writes into its own folder: CTest runs the cases as parallel processes.
class ImageLoad : public ::testing::Test {
protected:
    // Each call overwrites the same file, so the returned path has to be loaded before the next
    // call.
    std::string Write(const Bytes& bytes)
    {
        const std::string path = temp.Host() + "/image_load.tga";
        testing::WriteFile(path, bytes);
        return path;
    }
    tsltest::TempFolder temp;
};

TEST_F(ImageLoad, TwentyFourBitBecomesRgbaWithOpaqueAlpha)
{
    Image image;
    // TGA stores blue, green, red: the bytes 1, 2, 3 come back as 3, 2, 1 with an added alpha of
    // 255.
    ASSERT_TRUE(image.LoadFile(Write(testing::TgaFile(testing::TgaHeader(2, 2, 1, 24), {1, 2, 3, 4, 5, 6}))));
    EXPECT_EQ(image.width, 2u);
    EXPECT_EQ(image.height, 1u);
    EXPECT_EQ(image.channels, 4);
    EXPECT_EQ(image.sampleBits, 8);
    EXPECT_EQ(image.pixels, (Bytes{3, 2, 1, 255, 6, 5, 4, 255}));
}

TEST_F(ImageLoad, ThirtyTwoBitRunLengthKeepsAlpha)
{
    Image image;
    // In the packet byte 0x81 the high bit marks a run and the low seven bits hold the length less
    // one, so the single stored pixel is repeated twice.
    ASSERT_TRUE(image.LoadFile(Write(testing::TgaFile(testing::TgaHeader(10, 2, 1, 32), {0x81, 1, 2, 3, 4}))));
    EXPECT_EQ(image.channels, 4);
    EXPECT_EQ(image.pixels, (Bytes{3, 2, 1, 4, 3, 2, 1, 4}));
}

TEST_F(ImageLoad, GreyFileGivesOneGreyBytePerPixel)
{
    Image image;
    ASSERT_TRUE(image.LoadFile(Write(testing::TgaFile(testing::TgaHeader(2, 3, 1, 8), {10, 20, 30}))));
    EXPECT_EQ(image.channels, 1);
    EXPECT_EQ(image.pixels, (Bytes{10, 20, 30}));
}

TEST_F(ImageLoad, RefusedFileLeavesImageUnchanged)
{
    Image image = Numbered(2, 1, 3);
    const Bytes before = image.pixels;
    // Covers both ways to fail, a 16-bit depth that is not accepted and a file that does not
    // exist. Neither may touch the image before the outcome is known.
    EXPECT_FALSE(image.LoadFile(Write(testing::TgaFile(testing::TgaHeader(2, 1, 1, 16), {1, 2}))));
    EXPECT_FALSE(image.LoadFile(temp.Host() + "/no_such_image.tga"));
    EXPECT_EQ(image.pixels, before);
    EXPECT_EQ(image.width, 2u);
    EXPECT_EQ(image.channels, 3);
}

}  // namespace
}  // namespace t3d
