// Seeds of image_decoder: small PNG, JPEG, BMP and TGA pictures written by stb_image_write
// in each channel count, the tests' tiny PNG, a 1 x 1 GIF, the checker texture of the
// fixtures, and two PNM files that the host refuses by their signature (a 16-bit one
// whose header once made stb_image read past the end of its buffer, and a plain one).
#include <stb/stb_image_write.h>

#include <string>
#include <vector>

#include "fuzz/seeds/SeedFiles.h"
#include "tests/common/TinyPng.h"

namespace {

std::vector<unsigned char> Pixels(int width, int height, int channels)
{
    std::vector<unsigned char> pixels(static_cast<size_t>(width) * height * channels);
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<unsigned char>(i * 53 + 7);
    return pixels;
}

}  // namespace

int main(int argc, char** argv)
{
    const auto folder = tslfuzz::SeedFolder(argc, argv);
    constexpr int width = 5, height = 3;
    for (int channels = 1; channels <= 4; ++channels) {
        const std::vector<unsigned char> pixels = Pixels(width, height, channels);
        const std::string suffix = std::to_string(channels) + "ch";
        std::string png, jpeg, bmp, tga, tgaRle;
        stbi_write_png_to_func(&tslfuzz::AppendToString, &png, width, height, channels, pixels.data(),
                               width * channels);
        stbi_write_jpg_to_func(&tslfuzz::AppendToString, &jpeg, width, height, channels, pixels.data(), 80);
        stbi_write_bmp_to_func(&tslfuzz::AppendToString, &bmp, width, height, channels, pixels.data());
        stbi_write_tga_with_rle = 0;
        stbi_write_tga_to_func(&tslfuzz::AppendToString, &tga, width, height, channels, pixels.data());
        stbi_write_tga_with_rle = 1;
        stbi_write_tga_to_func(&tslfuzz::AppendToString, &tgaRle, width, height, channels, pixels.data());
        tslfuzz::WriteSeed(folder, suffix + ".png", png);
        tslfuzz::WriteSeed(folder, suffix + ".jpg", jpeg);
        tslfuzz::WriteSeed(folder, suffix + ".bmp", bmp);
        tslfuzz::WriteSeed(folder, suffix + ".tga", tga);
        tslfuzz::WriteSeed(folder, suffix + "-rle.tga", tgaRle);
    }
    tslfuzz::WriteSeed(folder, "tiny.png", tsltest::TinyPng("seed"));
    // 1 x 1: a two-colour table (red, black) and one pixel of colour 0.
    tslfuzz::WriteSeed(folder, "red.gif",
                       std::string("GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\x00\x00\x00\x00\x00"
                                   "\x2c\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00\x3b",
                                   35));
    tslfuzz::WriteSeed(folder, "checker.tga", tslfuzz::ReadFixture("models/checker.tga"));
    tslfuzz::WriteSeed(folder, "sixteen-bit.pnm", "P6\n26 544 544\n");
    tslfuzz::WriteSeed(folder, "plain.pnm", std::string("P6 1 1 255\n\xff\x00\x00", 14));
    return 0;
}
