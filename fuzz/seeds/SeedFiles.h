// Shared by the seed programs: the seed folder named on the command line, seeds written
// into it, and fixture files of tests/data read or copied there.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace tslfuzz {

// The folder named by the program's one argument, created when missing; a wrong call
// ends the program with its usage.
inline std::filesystem::path SeedFolder(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <seed folder>\n", argc > 0 ? argv[0] : "seeds");
        std::exit(2);
    }
    std::filesystem::create_directories(argv[1]);
    return argv[1];
}

// Writes one seed; a seed that cannot be written ends the program, as the corpus would
// silently miss it.
inline void WriteSeed(const std::filesystem::path& folder, const std::string& name, const std::string& bytes)
{
    std::ofstream out(folder / name, std::ios::binary);
    out << bytes;
    if (!out.flush()) {
        std::fprintf(stderr, "cannot write %s\n", (folder / name).c_str());
        std::exit(1);
    }
}

inline void WriteSeed(const std::filesystem::path& folder, const std::string& name, const std::vector<uint8_t>& bytes)
{
    WriteSeed(folder, name, std::string(bytes.begin(), bytes.end()));
}

// The bytes of a fixture under tests/data; a missing fixture ends the program.
inline std::string ReadFixture(const std::string& relative)
{
    const std::filesystem::path path = std::filesystem::path(TSL_TEST_DATA) / relative;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "missing fixture %s\n", path.c_str());
        std::exit(1);
    }
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The stb_image_write callback that appends to a std::string.
inline void AppendToString(void* context, void* data, int size)
{
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
}

}  // namespace tslfuzz
