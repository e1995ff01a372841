// A check of the chunk lengths of a PNG file before stb_image reads it: stb_image 2.27
// grows its buffer for the compressed data to a chunk's stated length before it reads the
// chunk, so a file of a few hundred bytes stating a chunk of a gigabyte has it allocate
// two gigabytes.
#pragma once

#include <cstddef>
#include <cstdint>

namespace GX {

// False when a chunk before the image end chunk states more bytes than the file holds
// after its header (length, type, data and check value). The bytes start with the PNG
// signature.
bool PngChunksFit(const uint8_t* bytes, size_t size);

}  // namespace GX
