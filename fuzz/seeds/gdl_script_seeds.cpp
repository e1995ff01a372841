// Seeds of gdl_script: every script the writer's golden files hold, each once with OPEN
// refused (the scripts' fallback) and once with it answered, as the script type it is.
#include <string>

#include "fuzz/seeds/SeedFiles.h"

int main(int argc, char** argv)
{
    const std::filesystem::path folder = tslfuzz::SeedFolder(argc, argv);
    // Option bits: 1 OPEN answers; bits 1-2 the script type (0 parameter, 1 2D, 2 3D).
    const struct {
        const char* file;
        char type;
    } scripts[] = {{"parameters.gdl", 0}, {"2d.gdl", 1}, {"3d.gdl", 2}};
    for (const char* mode : {"tessaline", "gdl", "gdl+tessaline"})
        for (const auto& script : scripts) {
            const std::string text = tslfuzz::ReadFixture(std::string("libpart/") + mode + "/" + script.file);
            for (char opens : {0, 1}) {
                const std::string name = std::string(mode) + "-" + script.file + (opens ? "-open" : "-fallback");
                tslfuzz::WriteSeed(folder, name, std::string(1, static_cast<char>(opens | script.type << 1)) + text);
            }
        }
    return 0;
}
