// The corpus folder of a seed program: its one argument, made when missing, and the
// seed files written into it.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace seeds {

// The folder named by the program's one argument, made when missing; empty (with the
// reason on stderr) when there is none or it cannot be made.
inline std::string Folder(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <corpus folder>\n", argc > 0 ? argv[0] : "seeds");
        return {};
    }
    std::error_code code;
    std::filesystem::create_directories(argv[1], code);
    if (!std::filesystem::is_directory(argv[1])) {
        std::fprintf(stderr, "%s: cannot make the folder %s\n", argv[0], argv[1]);
        return {};
    }
    return argv[1];
}

// False (with the reason on stderr) when the file cannot be written whole.
inline bool Write(const std::string& folder, const std::string& name, const std::vector<uint8_t>& bytes)
{
    const std::string path = (std::filesystem::path(folder) / name).string();
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) std::fprintf(stderr, "cannot write the seed %s\n", path.c_str());
    return static_cast<bool>(out);
}

inline bool Write(const std::string& folder, const std::string& name, const std::string& text)
{
    return Write(folder, name, std::vector<uint8_t>(text.begin(), text.end()));
}

}  // namespace seeds
