// t3d::Image: the pixel record of textures, snapshots and pictures, with the few
// operations that build one (margins, resampling, GPU read-back, TGA files).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace t3d {

struct Image {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    // width x height x channels bytes, rows one after another, channels in R, G, B, A
    // order; empty when the image is.
    std::vector<std::uint8_t> pixels;
    std::uint8_t channels = 0;  // 1, 3 or 4; 0 when empty
    std::uint8_t sampleBits = 8;

    // Empties the image for reuse (keeps sampleBits); always returns false.
    bool Free();

    // The source framed by margins filled with `colour` (red, green, blue, alpha in 0..1).
    void AssignWithMargins(const Image& source, std::uint32_t left, std::uint32_t right, std::uint32_t top,
                           std::uint32_t bottom, const std::array<float, 4>& colour);

    // The source resampled to newWidth x newHeight by nearest sample.
    void AssignResized(const Image& source, std::uint32_t newWidth, std::uint32_t newHeight);

    // An image from h rows of `stride` bytes of 4-byte pixels (alpha in byte 3). With
    // crop, only the smallest window holding every pixel of non-zero alpha is kept;
    // with reverseRows, the rows are turned upside down.
    void FromPixels(const std::uint8_t* source, std::size_t stride, std::uint32_t w, std::uint32_t h, bool crop,
                    bool reverseRows);

    // Reads a TGA file into an image without pixels; false leaves the image unchanged.
    bool LoadFile(const std::string& path);
};

}  // namespace t3d
