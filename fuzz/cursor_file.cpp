// Fuzz target of the cursor file reader: any bytes must be read or refused without reading
// or writing out of bounds, and a read image must hold its pixels and its hotspot.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/win/WinCursorFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::vector<unsigned char> bytes(data, data + size);
    win::CursorImage image;
    if (win::ReadCursorImage(bytes, image) != win::CursorFileResult::ok) return 0;
    if (image.width == 0 || image.width > 256 || image.height == 0 || image.height > 256) std::abort();
    if (image.pixels.size() != static_cast<std::size_t>(image.width) * image.height) std::abort();
    if (image.hotspotX >= image.width || image.hotspotY >= image.height) std::abort();
    for (const uint32_t pixel : image.pixels) {
        const uint32_t alpha = pixel >> 24;
        if (alpha != 0 && alpha != 255) std::abort();
        if (alpha == 0 && pixel != 0) std::abort();
    }
    return 0;
}
