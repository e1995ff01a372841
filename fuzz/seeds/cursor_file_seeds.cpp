// Seeds of cursor_file: the shipped move cursor, and small cursors of every depth the
// reader takes (1, 4, 8, 24 and 32 bits per pixel), each with an AND mask.
#include <cstdint>
#include <string>

#include "fuzz/seeds/SeedFiles.h"

namespace {

void Put(std::string& bytes, uint32_t value, size_t size)
{
    for (size_t i = 0; i < size; ++i) bytes.push_back(static_cast<char>(value >> (8 * i)));
}

// One image of 3 x 2 at the depth, its pixels counting up, the hotspot at (1, 1).
std::string Cursor(uint32_t bitCount)
{
    const uint32_t width = 3, height = 2;
    const uint32_t colourRow = (width * bitCount + 31) / 32 * 4, maskRow = 4;
    const uint32_t palette = bitCount <= 8 ? (1u << bitCount) : 0;
    std::string image;
    Put(image, 40, 4);
    Put(image, width, 4);
    Put(image, 2 * height, 4);
    Put(image, 1, 2);
    Put(image, bitCount, 2);
    image.append(24, '\0');
    for (uint32_t i = 0; i < palette; ++i) Put(image, i * 0x010305u, 4);
    for (uint32_t i = 0; i < colourRow * height; ++i) image.push_back(static_cast<char>(i * 37));
    for (uint32_t i = 0; i < maskRow * height; ++i) image.push_back(static_cast<char>(i % 2 ? 0xA0 : 0x40));
    std::string file;
    Put(file, 0, 2);
    Put(file, 2, 2);
    Put(file, 1, 2);
    file.push_back(static_cast<char>(width));
    file.push_back(static_cast<char>(height));
    Put(file, 0, 2);
    Put(file, 1, 2);
    Put(file, 1, 2);
    Put(file, static_cast<uint32_t>(image.size()), 4);
    Put(file, 22, 4);
    return file + image;
}

}  // namespace

int main(int argc, char** argv)
{
    const auto folder = tslfuzz::SeedFolder(argc, argv);
    std::ifstream shipped(TSL_MOVE_CURSOR, std::ios::binary);
    if (!shipped) {
        std::fprintf(stderr, "missing %s\n", TSL_MOVE_CURSOR);
        return 1;
    }
    tslfuzz::WriteSeed(folder, "move.cur", std::string(std::istreambuf_iterator<char>(shipped), {}));
    for (const uint32_t bits : {1u, 4u, 8u, 24u, 32u})
        tslfuzz::WriteSeed(folder, "depth" + std::to_string(bits) + ".cur", Cursor(bits));
    return 0;
}
