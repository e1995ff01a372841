// PNG chunk lengths against the length of the file.
#include "platform/gx/PngChunks.h"

namespace GX {

// Walks a PNG's chunks from just after the 8-byte signature, stepping over header, data and check
// value until IEND or the end of the bytes.
bool PngChunksFit(const uint8_t* bytes, size_t size)
{
    constexpr size_t kSignature = 8, kHeader = 8, kCheckValue = 4;
    size_t at = kSignature;
    while (at < size) {
        if (size - at < kHeader) return false;
        const uint32_t length = static_cast<uint32_t>(bytes[at]) << 24 | static_cast<uint32_t>(bytes[at + 1]) << 16 |
                                static_cast<uint32_t>(bytes[at + 2]) << 8 | bytes[at + 3];
        const bool end = bytes[at + 4] == 'I' && bytes[at + 5] == 'E' && bytes[at + 6] == 'N' && bytes[at + 7] == 'D';
        if (end) return true;
        // Summed in 64 bits, since a length of 0xFFFFFFFF plus 4 would wrap to 3 in 32 bits and
        // pass.
        if (size - at - kHeader < static_cast<uint64_t>(length) + kCheckValue) return false;
        at += kHeader + length + kCheckValue;
    }
    return true;
}

}  // namespace GX
