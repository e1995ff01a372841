// The Huffman table check of JPEG files, walking each candidate DHT segment the way
// stb_image 2.27 reads it (stbi__process_marker, case 0xC4).
#include "platform/gx/JpegHuffmanTables.h"

namespace GX {

namespace {

constexpr size_t kMaxCodes = 256;

// The byte at `at`, 0 past the end.
unsigned ByteAt(const uint8_t* bytes, size_t size, size_t at) { return at < size ? bytes[at] : 0; }

// The tables of the segment whose length field starts at `at`: a length, then tables of
// a class-and-slot byte, 16 code counts and as many symbols as the counts add up to.
bool SegmentFits(const uint8_t* bytes, size_t size, size_t at)
{
    long remaining = static_cast<long>(ByteAt(bytes, size, at) << 8 | ByteAt(bytes, size, at + 1)) - 2;
    at += 2;
    while (remaining > 0 && at < size) {
        size_t codes = 0;
        for (size_t i = 0; i < 16; ++i) codes += ByteAt(bytes, size, at + 1 + i);
        if (codes > kMaxCodes) return false;
        at += 17 + codes;
        remaining -= static_cast<long>(17 + codes);
    }
    return true;
}

}  // namespace

bool JpegHuffmanTablesFit(const uint8_t* bytes, size_t size)
{
    for (size_t at = 0; at + 1 < size; ++at)
        if (bytes[at] == 0xFF && bytes[at + 1] == 0xC4 && !SegmentFits(bytes, size, at + 2)) return false;
    return true;
}

}  // namespace GX
