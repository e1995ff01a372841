// Reading a cursor file (.cur) of the stand-in: the first image of the file as pixels with
// its hotspot. Every count, size and offset the file gives is checked against the file
// itself; a file that is not read gets a result naming what was wrong.
#pragma once

#include <cstdint>
#include <vector>

namespace win {

enum class CursorFileResult {
    ok,
    notACursor,           // no 6-byte header with reserved 0 and type 2
    noImage,              // an image count of 0
    directoryTruncated,   // the directory entries run past the file's end
    imageOutsideFile,     // an image's offset and size run past the file's end
    pngImage,             // a compressed (PNG) image, which the stand-in does not read
    badImageHeader,       // no 40-byte bitmap header, or planes other than 1
    badImageSize,         // a width or height of 0 or above 256, or a height not twice the image's
    unsupportedBitCount,  // bits per pixel other than 1, 4, 8, 24 or 32
    compressedBitmap,     // a bitmap compression other than none
    pixelsOutsideImage,   // the palette or the masks run past the image's end
    hotspotOutside,       // the hotspot lies outside the image
};

// A short English description of the result, for the error log.
const char* DescribeCursorFileResult(CursorFileResult result);

struct CursorImage {
    uint32_t width = 0, height = 0;
    uint32_t hotspotX = 0, hotspotY = 0;
    // Top row first; 0xAARRGGBB with alpha 0 (transparent) or 255. A pixel that inverts
    // the screen is given as opaque black.
    std::vector<uint32_t> pixels;
};

CursorFileResult ReadCursorImage(const std::vector<unsigned char>& bytes, CursorImage& image);

}  // namespace win
