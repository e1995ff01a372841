// Test helper: a valid 1x1 PNG whose bytes differ by tag (its one pixel is coloured from
// the tag), for tests whose files must be pictures the host decodes.
#pragma once

#include <stb/stb_image_write.h>

#include <cstdint>
#include <string>

namespace tsltest {

inline std::string TinyPng(const std::string& tag)
{
    uint32_t hash = 2166136261u;
    for (unsigned char c : tag) hash = (hash ^ c) * 16777619u;
    const unsigned char pixel[3] = {static_cast<unsigned char>(hash), static_cast<unsigned char>(hash >> 8),
                                    static_cast<unsigned char>(hash >> 16)};
    std::string png;
    stbi_write_png_to_func(
        [](void* context, void* data, int size) {
            static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
        },
        &png, 1, 1, 3, pixel, 3);
    return png;
}

}  // namespace tsltest
