// t3d::TgaImage: reader of uncompressed (type 2) and run-length encoded (type 10)
// true-colour TGA files, used for texture images.
//
// The whole file is decoded from memory with its length known, so a damaged file
// is refused with a reason instead of being read past its end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace t3d {

// Why a TGA file was refused; Ok when it was read.
enum class TgaStatus {
    Ok,
    NotOpened,         // the file cannot be opened or read
    TooShort,          // shorter than the 18-byte header
    ZeroSize,          // width or height is 0
    UnsupportedDepth,  // bytes per pixel not 1, 3 or 4
    UnsupportedType,   // neither type 2 nor type 10
    HeaderPastEnd,     // identification field or colour map runs past the end
    PixelsPastEnd,     // the pixel data ends before the image is complete
    PacketOverrun,     // a run-length packet runs past the last pixel
};

struct TgaImage {
    // Four bytes per pixel in the file's byte order B, G, R, A (alpha 255 for 24-bit
    // files; a grey byte fills all four); rows in file order.
    std::vector<std::uint8_t> pixels;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t bytesPerPixel = 0;

    // Reads the file at `path`; on failure the image is left empty and, when given,
    // `why` tells the reason.
    bool Read(const std::string& path, TgaStatus* why = nullptr);

    // Decodes the `size` bytes at `data` as a TGA file; same result as Read.
    TgaStatus Decode(const std::uint8_t* data, std::size_t size);
};

}  // namespace t3d
