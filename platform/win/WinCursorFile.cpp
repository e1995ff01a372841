// The cursor file reader: the header, the directory and the first image's bitmap.
#include "platform/win/WinCursorFile.h"

#include <cstddef>

namespace win {

namespace {

// Decodes the first image of a cursor file held in memory into top-down pixels with transparency.
// ReadCursorImage first checks the header, directory entry, bitmap header, palette, pixel and mask
// extents and the hotspot, each check making the next reads stay in bounds, so their order
// matters. Only then does it fill the image, which is therefore untouched on any failure. The
// small helpers read little-endian numbers and packed pixels and do no bounds checks of their own.
constexpr std::size_t kHeaderSize = 6;
constexpr std::size_t kEntrySize = 16;
constexpr uint32_t kBitmapHeaderSize = 40;
constexpr uint32_t kLargestSide = 256;

// Lowest byte first: 28 01 reads as 0x0128 = 296. The size may be at most 4, the width of the
// result.
uint32_t Little(const unsigned char* at, std::size_t size)
{
    uint32_t value = 0;
    for (std::size_t i = 0; i < size; ++i) value |= static_cast<uint32_t>(at[i]) << (8 * i);
    return value;
}

// Rows are padded to whole 4-byte words.
uint64_t RowBytes(uint32_t width, uint32_t bitCount) { return (uint64_t{width} * bitCount + 31) / 32 * 4; }

// The leftmost pixel is the highest bit, the reverse of the X bitmaps built in WinCursor.cpp.
uint32_t Bit(const unsigned char* row, uint32_t x) { return (row[x / 8] >> (7 - x % 8)) & 1u; }

// At 4 bits the left pixel of a pair is the high half: byte 0xA3 gives 10 for x = 0 and 3 for x =
// 1.
uint32_t PaletteIndex(const unsigned char* row, uint32_t x, uint32_t bitCount)
{
    if (bitCount == 1) return Bit(row, x);
    if (bitCount == 4) return (row[x / 2] >> (x % 2 ? 0 : 4)) & 0xFu;
    return row[x];
}

}  // namespace

const char* DescribeCursorFileResult(CursorFileResult result)
{
    switch (result) {
    case CursorFileResult::ok: return "read";
    case CursorFileResult::notACursor: return "not a cursor file (no cursor header)";
    case CursorFileResult::noImage: return "the cursor file holds no image";
    case CursorFileResult::directoryTruncated: return "the image directory runs past the file's end";
    case CursorFileResult::imageOutsideFile: return "the image runs past the file's end";
    case CursorFileResult::pngImage: return "the image is compressed (PNG), which is not read";
    case CursorFileResult::badImageHeader: return "the image has no valid bitmap header";
    case CursorFileResult::badImageSize: return "the image's size is not valid";
    case CursorFileResult::unsupportedBitCount: return "the image's bits per pixel are not 1, 4, 8, 24 or 32";
    case CursorFileResult::compressedBitmap: return "the image's bitmap is compressed";
    case CursorFileResult::pixelsOutsideImage: return "the image's palette or masks run past its end";
    case CursorFileResult::hotspotOutside: return "the hotspot lies outside the image";
    }
    return "unknown";
}

CursorFileResult ReadCursorImage(const std::vector<unsigned char>& bytes, CursorImage& image)
{
    if (bytes.size() < kHeaderSize || Little(&bytes[0], 2) != 0 || Little(&bytes[2], 2) != 2)
        return CursorFileResult::notACursor;
    const uint32_t count = Little(&bytes[4], 2);
    if (count == 0) return CursorFileResult::noImage;
    // The count has 16 bits, so the sum stays near 1 MB at most and cannot wrap.
    if (kHeaderSize + kEntrySize * count > bytes.size()) return CursorFileResult::directoryTruncated;
    const unsigned char* entry = &bytes[kHeaderSize];
    // In a cursor's directory entry these two fields hold the hotspot.
    const uint32_t hotspotX = Little(entry + 4, 2), hotspotY = Little(entry + 6, 2);
    // Held in 64 bits, so that adding two 32-bit values from the file cannot wrap past the check
    // below.
    const uint64_t size = Little(entry + 8, 4), offset = Little(entry + 12, 4);
    if (offset + size > bytes.size()) return CursorFileResult::imageOutsideFile;
    // Makes the four signature bytes below readable, and with the check above puts the offset
    // inside the file.
    if (size < 8) return CursorFileResult::badImageHeader;
    const unsigned char* data = &bytes[offset];
    if (data[0] == 0x89 && data[1] == 'P' && data[2] == 'N' && data[3] == 'G') return CursorFileResult::pngImage;
    if (size < kBitmapHeaderSize) return CursorFileResult::badImageHeader;
    // Longer headers are accepted; the palette then starts after the header's stated size, not
    // after 40 bytes.
    const uint32_t headerSize = Little(data, 4);
    if (headerSize < kBitmapHeaderSize || headerSize > size || Little(data + 12, 2) != 1)
        return CursorFileResult::badImageHeader;
    const auto width = static_cast<int32_t>(Little(data + 4, 4));
    // The stored height counts the colour rows and the mask rows together: a 32-pixel image says
    // 64. Read as signed, so negative heights are turned down.
    const auto doubleHeight = static_cast<int32_t>(Little(data + 8, 4));
    if (width <= 0 || static_cast<uint32_t>(width) > kLargestSide || doubleHeight <= 0 || doubleHeight % 2 != 0 ||
        static_cast<uint32_t>(doubleHeight / 2) > kLargestSide)
        return CursorFileResult::badImageSize;
    const uint32_t w = static_cast<uint32_t>(width), h = static_cast<uint32_t>(doubleHeight / 2);
    const uint32_t bitCount = Little(data + 14, 2);
    if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 24 && bitCount != 32)
        return CursorFileResult::unsupportedBitCount;
    if (Little(data + 16, 4) != 0) return CursorFileResult::compressedBitmap;
    uint64_t paletteSize = 0;
    if (bitCount <= 8) {
        const uint32_t used = Little(data + 32, 4);
        const uint32_t largest = 1u << bitCount;
        // Zero means a full palette, and a larger count is cut to it: 300 entries at 8 bits become
        // 256.
        paletteSize = uint64_t{used == 0 || used > largest ? largest : used};
    }
    const uint64_t colourRow = RowBytes(w, bitCount), maskRow = RowBytes(w, 1);
    const uint64_t paletteAt = headerSize, colourAt = paletteAt + 4 * paletteSize;
    // For 32 x 32 at 4 bits with a 40-byte header and 16 colours, the colour rows start at 40 + 64
    // = 104, the mask at 104 + 16 * 32 = 616, and the image needs 616 + 4 * 32 = 744 bytes.
    const uint64_t maskAt = colourAt + colourRow * h;
    if (maskAt + maskRow * h > size) return CursorFileResult::pixelsOutsideImage;
    if (hotspotX >= w || hotspotY >= h) return CursorFileResult::hotspotOutside;

    image.width = w;
    image.height = h;
    image.hotspotX = hotspotX;
    image.hotspotY = hotspotY;
    image.pixels.assign(uint64_t{w} * h, 0);
    for (uint32_t y = 0; y < h; ++y) {
        const uint32_t stored = h - 1 - y;  // rows are stored bottom first
        const unsigned char* colour = data + colourAt + colourRow * stored;
        const unsigned char* mask = data + maskAt + maskRow * stored;
        for (uint32_t x = 0; x < w; ++x) {
            uint32_t rgb = 0, alpha = 255;
            if (bitCount <= 8) {
                const uint32_t index = PaletteIndex(colour, x, bitCount);
                // An index beyond a short palette reads as black rather than past it.
                if (index < paletteSize) rgb = Little(data + paletteAt + 4 * index, 3);
            } else {
                const unsigned char* pixel = colour + x * (bitCount / 8);
                // The bytes are blue, green, red, so 10 20 30 reads as 0x302010, already in the
                // order of the result.
                rgb = Little(pixel, 3);
                // Partial transparency is rounded to all or nothing, since the result allows only
                // alpha 0 or 255.
                if (bitCount == 32) alpha = pixel[3] >= 128 ? 255 : 0;
            }
            if (Bit(mask, x)) {
                // The screen shows through, or is inverted where the colour is set.
                if (rgb == 0 || bitCount == 32)
                    alpha = 0;
                else
                    rgb = 0;
            }
            image.pixels[uint64_t{y} * w + x] = alpha == 0 ? 0u : (0xFF000000u | rgb);
        }
    }
    return CursorFileResult::ok;
}

}  // namespace win
