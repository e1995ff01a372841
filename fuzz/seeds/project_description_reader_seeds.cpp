// Seeds of project_description_reader: the project descriptions of the fixtures.
#include <filesystem>

#include "fuzz/seeds/SeedFiles.h"

// Copies each .txt entry of the projects test folder into the seed folder under its own name;
// subfolders are not entered, and the extension must be lower case.
int main(int argc, char** argv)
{
    const auto folder = tslfuzz::SeedFolder(argc, argv);
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(TSL_TEST_DATA) / "projects"))
        if (entry.path().extension() == ".txt")
            tslfuzz::WriteSeed(folder, entry.path().filename().string(),
                               tslfuzz::ReadFixture("projects/" + entry.path().filename().string()));
    return 0;
}
