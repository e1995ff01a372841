// Builds TGA file bytes in the tests, so no binary fixture is needed.
#pragma once

#include <cstdint>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

namespace t3d::testing {

inline std::vector<std::uint8_t> TgaHeader(std::uint8_t type, std::uint16_t width, std::uint16_t height,
                                           std::uint8_t depthBits, std::uint8_t idLength = 0)
{
    std::vector<std::uint8_t> h(18, 0);
    h[0] = idLength;
    h[2] = type;
    h[12] = static_cast<std::uint8_t>(width);
    h[13] = static_cast<std::uint8_t>(width >> 8);
    h[14] = static_cast<std::uint8_t>(height);
    h[15] = static_cast<std::uint8_t>(height >> 8);
    h[16] = depthBits;
    return h;
}

inline std::vector<std::uint8_t> TgaFile(std::vector<std::uint8_t> header, std::initializer_list<std::uint8_t> body)
{
    header.insert(header.end(), body);
    return header;
}

inline void WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace t3d::testing
