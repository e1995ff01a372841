// Building images: margins, nearest-sample resizing, read-back of GPU pixels and
// loading TGA files into R, G, B, A order.
#include "t3d/Image.h"

#include <algorithm>
#include <cstring>

#include "t3d/TgaImage.h"

namespace t3d {

// Builds packed pixel buffers from other images, raw rows in memory and TGA files. The builders
// that take pixels empty the image first and then set size, channels and bytes, so rejected input
// (no pixels, a zero size, too short a stride) leaves an empty image, not the old one. LoadFile
// instead reads into a local reader and calls Free only after success. Free also asks for the
// capacity back, since clear alone keeps the memory.
bool Image::Free()
{
    pixels.clear();
    pixels.shrink_to_fit();
    width = 0;
    height = 0;
    channels = 0;
    return false;
}

// `source` has to be another image, because this one is emptied before the source is read.
void Image::AssignWithMargins(const Image& source, std::uint32_t left, std::uint32_t right, std::uint32_t top,
                              std::uint32_t bottom, const std::array<float, 4>& colour)
{
    Free();
    if (source.pixels.empty()) {
        return;
    }
    channels = source.channels;
    sampleBits = source.sampleBits;
    width = left + source.width + right;
    height = top + source.height + bottom;
    const std::size_t n = channels;
    pixels.resize(std::size_t{width} * height * n);

    std::uint8_t fill[4];
    for (int i = 0; i < 4; ++i) {
        // The cast truncates: 0.5 gives 127 (from 127.5) and 1.0 gives 255.
        fill[i] = static_cast<std::uint8_t>(static_cast<int>(colour[i] * 255.0f));
    }
    std::uint8_t* out = pixels.data();
    for (std::uint32_t r = 0; r < height; ++r) {
        // The comparison with `top` comes first because the unsigned r - top would wrap inside the
        // top margin. With top 2 and a source of 3 rows, rows 2 to 4 hold source pixels.
        const bool sourceRow = r >= top && r - top < source.height;
        for (std::uint32_t c = 0; c < width; ++c, out += n) {
            if (sourceRow && c >= left && c - left < source.width) {
                const std::size_t at = (std::size_t{r - top} * source.width + (c - left)) * n;
                std::memcpy(out, source.pixels.data() + at, n);
            } else {
                // Takes only the first n bytes: one channel is filled with the red value, three
                // channels leave out alpha.
                std::memcpy(out, fill, n);
            }
        }
    }
}

void Image::AssignResized(const Image& source, std::uint32_t newWidth, std::uint32_t newHeight)
{
    Free();
    if (source.pixels.empty() || newWidth == 0 || newHeight == 0) {
        return;
    }
    channels = source.channels;
    sampleBits = source.sampleBits;
    width = newWidth;
    height = newHeight;
    const std::size_t n = channels;
    pixels.resize(std::size_t{width} * height * n);

    // Rounding to the nearest sample reaches one past the last source row or column
    // when enlarging, so the index is held inside the source.
    const float rowStep = static_cast<float>(newHeight) / static_cast<float>(source.height);
    // Enlarging 2 columns to 4 gives a step of 2, and columns 0 to 3 compute 0, 1, 1 and 2, the
    // last held to 1. Shrinking 4 to 2 gives 0.5 and reads columns 0 and 2.
    const float columnStep = static_cast<float>(newWidth) / static_cast<float>(source.width);
    std::uint8_t* out = pixels.data();
    for (std::uint32_t r = 0; r < height; ++r) {
        const auto sr = std::min(static_cast<std::uint32_t>(static_cast<float>(r) / rowStep + 0.5f), source.height - 1);
        for (std::uint32_t c = 0; c < width; ++c, out += n) {
            const auto sc =
                std::min(static_cast<std::uint32_t>(static_cast<float>(c) / columnStep + 0.5f), source.width - 1);
            std::memcpy(out, source.pixels.data() + (std::size_t{sr} * source.width + sc) * n, n);
        }
    }
}

void Image::FromPixels(const std::uint8_t* source, std::size_t stride, std::uint32_t w, std::uint32_t h, bool crop,
                       bool reverseRows)
{
    Free();
    if (source == nullptr || w == 0 || h == 0 || stride < std::size_t{w} * 4) {
        return;
    }
    // The window in memory rows [firstRow, lastRow] and columns [firstColumn, lastColumn].
    std::uint32_t firstRow = 0, lastRow = h - 1, firstColumn = 0, lastColumn = w - 1;
    if (crop) {
        bool any = false;
        for (std::uint32_t r = 0; r < h; ++r) {
            const std::uint8_t* row = source + r * stride;
            for (std::uint32_t c = 0; c < w; ++c) {
                if (row[c * 4 + 3] == 0) {
                    continue;
                }
                if (!any) {
                    firstRow = lastRow = r;
                    firstColumn = lastColumn = c;
                    any = true;
                }
                // Rows are scanned upwards, so the first hit settles firstRow and the latest is
                // the last row, while columns need min and max. Hits at row 1, column 3 and row 2,
                // column 1 keep a window 3 wide and 2 high.
                lastRow = r;
                firstColumn = std::min(firstColumn, c);
                lastColumn = std::max(lastColumn, c);
            }
        }
        // With every alpha zero there is no window, and the image stays empty.
        if (!any) {
            return;
        }
    }
    width = lastColumn - firstColumn + 1;
    height = lastRow - firstRow + 1;
    channels = 4;
    sampleBits = 8;
    pixels.resize(std::size_t{width} * height * 4);
    for (std::uint32_t k = 0; k < height; ++k) {
        // The flip stays inside the kept window: for rows 2 to 5, k = 0 reads row 5 and k = 3
        // reads row 2.
        const std::uint32_t memoryRow = reverseRows ? lastRow - k : firstRow + k;
        std::memcpy(pixels.data() + std::size_t{k} * width * 4,
                    source + memoryRow * stride + std::size_t{firstColumn} * 4, std::size_t{width} * 4);
    }
}

bool Image::LoadFile(const std::string& path)
{
    TgaImage tga;
    if (!tga.Read(path)) {
        return false;
    }
    Free();
    width = static_cast<std::uint32_t>(tga.width);
    height = static_cast<std::uint32_t>(tga.height);
    sampleBits = 8;
    channels = tga.bytesPerPixel == 1 ? 1 : 4;
    const std::size_t count = std::size_t{width} * height;
    if (channels == 1) {
        // The reader spreads a grey value over its whole word; keep one byte of it.
        pixels.resize(count);
        for (std::size_t i = 0; i < count; ++i) {
            pixels[i] = tga.pixels[i * 4];
        }
        return true;
    }
    pixels = std::move(tga.pixels);
    for (std::size_t i = 0; i < count; ++i) {
        // The reader's words hold blue in byte 0 and red in byte 2; swapping them gives the R, G,
        // B, A order.
        std::swap(pixels[i * 4], pixels[i * 4 + 2]);
    }
    return true;
}

}  // namespace t3d
