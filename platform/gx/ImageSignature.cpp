// Image signatures: the magic numbers of PNG, JPEG, BMP and GIF, and the TGA header's rules
// (which include a file long enough for the pixels it declares).
#include "platform/gx/ImageSignature.h"

#include <cstring>

namespace GX {

namespace {

bool StartsWith(const uint8_t* bytes, size_t size, const char* magic, size_t length)
{
    return size >= length && std::memcmp(bytes, magic, length) == 0;
}

bool IsTgaHeader(const uint8_t* bytes, size_t size)
{
    constexpr size_t headerSize = 18;
    if (size < headerSize) return false;
    const uint8_t colourMapType = bytes[1];
    const uint8_t imageType = bytes[2];
    const uint8_t colourMapBits = bytes[7];
    const unsigned width = bytes[12] | bytes[13] << 8;
    const unsigned height = bytes[14] | bytes[15] << 8;
    const uint8_t pixelBits = bytes[16];
    const auto depthOk = [](uint8_t bits) { return bits == 8 || bits == 15 || bits == 16 || bits == 24 || bits == 32; };
    if (colourMapType == 1) {
        if (imageType != 1 && imageType != 9) return false;
        if (!depthOk(colourMapBits) || (pixelBits != 8 && pixelBits != 16)) return false;
    } else if (colourMapType == 0) {
        if (imageType != 2 && imageType != 3 && imageType != 10 && imageType != 11) return false;
        if (!depthOk(pixelBits)) return false;
    } else {
        return false;
    }
    if (width == 0 || height == 0) return false;
    // The file must be long enough for its pixels: a run-length packet covers at most
    // 128 of them. A shorter file is cut off, and decoding it would fill the whole
    // declared picture with made-up pixels (a 400-byte file declaring 7168 x 5654).
    const size_t idLength = bytes[0];
    const size_t mapEntries = colourMapType == 1 ? static_cast<size_t>(bytes[5] | bytes[6] << 8) : 0;
    const size_t mapSize = mapEntries * ((colourMapBits + 7) / 8);
    const size_t pixelSize = (pixelBits + 7) / 8;
    const size_t pixels = static_cast<size_t>(width) * height;
    const bool runLength = imageType >= 9;
    const size_t smallestData = runLength ? (pixels + 127) / 128 * (1 + pixelSize) : pixels * pixelSize;
    return size - headerSize >= idLength + mapSize && size - headerSize - idLength - mapSize >= smallestData;
}

}  // namespace

ImageFormat ImageFormatOf(const uint8_t* bytes, size_t size)
{
    if (!bytes) return ImageFormat::none;
    if (StartsWith(bytes, size, "\x89PNG\r\n\x1a\n", 8)) return ImageFormat::png;
    if (StartsWith(bytes, size, "\xff\xd8\xff", 3)) return ImageFormat::jpeg;
    if (StartsWith(bytes, size, "BM", 2)) return ImageFormat::bmp;
    if (StartsWith(bytes, size, "GIF87a", 6) || StartsWith(bytes, size, "GIF89a", 6)) return ImageFormat::gif;
    if (IsTgaHeader(bytes, size)) return ImageFormat::tga;
    return ImageFormat::none;
}

}  // namespace GX
