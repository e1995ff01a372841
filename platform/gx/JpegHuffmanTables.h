// A check of the Huffman tables of a JPEG file before stb_image reads it: stb_image 2.27
// builds a table's code lengths into an array of 257 entries without checking that the
// table's 16 code counts add up to at most 256, so a damaged table writes past that array
// inside the decoder's state.
#pragma once

#include <cstddef>
#include <cstdint>

namespace GX {

// False when a DHT segment that stb_image could read holds a table of more than 256
// codes. Every place where the bytes 0xFF 0xC4 occur is checked as the start of such a
// segment, as stb_image finds its markers there, between scans as well as before them;
// bytes past the end count as 0, as stb_image reads them.
bool JpegHuffmanTablesFit(const uint8_t* bytes, size_t size);

}  // namespace GX
