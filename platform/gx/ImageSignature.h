// Recognises, by its first bytes, a file of one of the formats the stand-in decodes.
#pragma once

#include <cstddef>
#include <cstdint>

namespace GX {

enum class ImageFormat { none, png, jpeg, bmp, gif, tga };

// The format the bytes start as, or none. TGA has no magic number: bytes that are none
// of the others count as TGA when their 18-byte header describes an image the decoder
// reads (colour-mapped, true-colour or grey, plain or run-length encoded).
ImageFormat ImageFormatOf(const uint8_t* bytes, size_t size);

}  // namespace GX
