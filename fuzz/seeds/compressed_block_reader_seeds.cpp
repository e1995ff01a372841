// Seeds of the compressed-block reader: blocks the foundation compressor made of empty,
// short, repetitive and varied bytes, and of a plain mesh block.
#include <cstdio>
#include <string>
#include <vector>

#include "foundation/CompressedBlock.h"
#include "fuzz/seeds/SeedFiles.h"
#include "t3d/MeshBlock.h"
#include "t3d/MeshData.h"

// Collects named inputs in memory first, then compresses each one with LzmaCompress and writes the
// result under its name plus ".lzma". An input that cannot be compressed ends the program with
// status 1, and seeds written before it stay in the folder.
int main(int argc, char** argv)
{
    const std::filesystem::path folder = tslfuzz::SeedFolder(argc, argv);
    std::vector<std::pair<std::string, std::vector<uint8_t>>> inputs;
    inputs.emplace_back("empty", std::vector<uint8_t>{});
    const std::string text = "the quick brown fox jumps over the lazy dog";
    inputs.emplace_back("text", std::vector<uint8_t>(text.begin(), text.end()));
    inputs.emplace_back("repeated", std::vector<uint8_t>(4096, 'a'));
    std::vector<uint8_t> varied(2048);
    // The fixed start value gives the same 2048 bytes on each run, so the seed is reproducible.
    // Bits 16 to 23 of the state are kept because the lowest bits of such a generator, wrapping at
    // 32 bits, repeat after very short periods.
    uint32_t state = 12345;
    for (uint8_t& byte : varied) {
        state = state * 1103515245u + 12345u;
        byte = static_cast<uint8_t>(state >> 16);
    }
    inputs.emplace_back("varied", varied);
    t3d::MeshData box;
    box.AddBox({0, 0, 0}, {1, 2, 3}, 0);
    std::vector<uint8_t> plain;
    t3d::WritePlainMeshBlock(box, plain);
    inputs.emplace_back("mesh-block", plain);

    for (const auto& [name, bytes] : inputs) {
        std::vector<uint8_t> block;
        if (!tutil::LzmaCompress(bytes, block)) {
            std::fprintf(stderr, "%s cannot be compressed\n", name.c_str());
            return 1;
        }
        tslfuzz::WriteSeed(folder, name + ".lzma", block);
    }
    return 0;
}
