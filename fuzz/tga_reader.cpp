// Fuzz target of the TGA reader: any bytes must be decoded or refused without
// reading or writing out of bounds, and a decoded image must match its header.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "t3d/TgaImage.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    t3d::TgaImage tga;
    if (tga.Decode(data, size) == t3d::TgaStatus::Ok) {
        const std::size_t expected = static_cast<std::size_t>(tga.width) * static_cast<std::size_t>(tga.height) * 4;
        if (tga.pixels.size() != expected) {
            std::abort();
        }
    } else if (!tga.pixels.empty() || tga.width != 0 || tga.height != 0) {
        std::abort();
    }
    return 0;
}
