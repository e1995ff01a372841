// Seeds of tga_reader: the checker texture of the fixtures, and TGA pictures written by
// stb_image_write in every depth it writes, plain and run-length encoded, beside grey
// ones marked true-colour (the reader's one-byte depth) and a picture cut short.
#include <stb/stb_image_write.h>

#include <string>
#include <vector>

#include "fuzz/seeds/SeedFiles.h"

namespace {

// A small picture of `channels` bytes per pixel with runs and single pixels both.
std::string Tga(int width, int height, int channels, bool rle)
{
    std::vector<unsigned char> pixels(static_cast<size_t>(width) * height * channels);
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<unsigned char>(i < pixels.size() / 2 ? 40 : i * 37);
    stbi_write_tga_with_rle = rle ? 1 : 0;
    std::string tga;
    stbi_write_tga_to_func(&tslfuzz::AppendToString, &tga, width, height, channels, pixels.data());
    return tga;
}

}  // namespace

int main(int argc, char** argv)
{
    const auto folder = tslfuzz::SeedFolder(argc, argv);
    tslfuzz::WriteSeed(folder, "checker.tga", tslfuzz::ReadFixture("models/checker.tga"));
    for (const bool rle : {false, true}) {
        const std::string kind = rle ? "rle" : "plain";
        tslfuzz::WriteSeed(folder, kind + "-rgb.tga", Tga(5, 3, 3, rle));
        tslfuzz::WriteSeed(folder, kind + "-rgba.tga", Tga(4, 4, 4, rle));
        std::string grey = Tga(3, 2, 1, rle);
        tslfuzz::WriteSeed(folder, kind + "-grey.tga", grey);
        grey[2] = rle ? 10 : 2;  // stb marks grey pictures type 3 or 11
        tslfuzz::WriteSeed(folder, kind + "-grey-as-true-colour.tga", grey);
    }
    const std::string whole = Tga(6, 6, 3, false);
    tslfuzz::WriteSeed(folder, "cut-short.tga", whole.substr(0, whole.size() / 2));
    return 0;
}
