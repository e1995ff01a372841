// Seeds of model_loader: each model of the fixtures and of the shipped samples whose
// extension the built-in loader registers, behind the byte that picks that extension.
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>

#include "fuzz/ModelLoaderFormats.h"
#include "fuzz/seeds/SeedFiles.h"

namespace {

// The byte that picks the file's extension, or -1 when the table does not hold it.
int ExtensionByte(const std::filesystem::path& file)
{
    std::string extension = file.extension().string();
    if (extension.empty()) return -1;
    extension.erase(0, 1);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (size_t i = 0; i < tslfuzz::kModelExtensionCount; ++i)
        if (extension == tslfuzz::kModelExtensions[i]) return static_cast<int>(i);
    return -1;
}

void SeedModels(const std::filesystem::path& folder, const std::string& fixtureFolder, const std::string& prefix)
{
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(TSL_TEST_DATA) / fixtureFolder)) {
        const int byte = ExtensionByte(entry.path());
        if (byte < 0) continue;
        const std::string file = entry.path().filename().string();
        tslfuzz::WriteSeed(folder, prefix + file,
                           std::string(1, static_cast<char>(byte)) + tslfuzz::ReadFixture(fixtureFolder + "/" + file));
    }
}

}  // namespace

int main(int argc, char** argv)
{
    const auto folder = tslfuzz::SeedFolder(argc, argv);
    SeedModels(folder, "models", "fixture-");
    SeedModels(folder, "../../resources/samples", "sample-");
    return 0;
}
