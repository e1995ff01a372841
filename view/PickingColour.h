// The colour a widget paints an id in during the picking pass: the id's bytes, least
// significant first, as red, green, blue and alpha over 255, drawn without blending. The
// picking target is R8G8B8A8_UNORM cleared to 0, so a pixel read back as a little-endian
// word is the id again, and 0 is the background.
#pragma once

#include <array>
#include <cstdint>

namespace tegl {

inline std::array<float, 4> PickingColour(uint32_t id)
{
    std::array<float, 4> colour{};
    for (int byte = 0; byte < 4; ++byte) colour[byte] = static_cast<float>((id >> (8 * byte)) & 0xFFu) / 255.0f;
    return colour;
}

}  // namespace tegl
