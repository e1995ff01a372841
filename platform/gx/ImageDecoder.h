// The stand-in's image decoder. It takes PNG, JPEG, BMP, GIF and TGA files only: bytes of
// any other signature are refused before a decoder sees them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace GX {

struct DecodedPixelsFree {
    void operator()(uint8_t* pixels) const;
};
// Rows top first, each pixel as many bytes as the channels asked for.
using DecodedPixels = std::unique_ptr<uint8_t[], DecodedPixelsFree>;

// The picture's size and its channel count (1 grey, 2 grey and alpha, 3 RGB, 4 RGBA)
// from its header alone; false when the bytes are not a picture of those formats.
bool ReadImageHeader(const uint8_t* bytes, size_t size, int& width, int& height, int& channels);

// The pixels with `channels` bytes each (1 to 4), or null when the bytes do not decode.
DecodedPixels DecodeImage(const uint8_t* bytes, size_t size, int channels, int& width, int& height);

}  // namespace GX
