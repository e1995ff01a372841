// Seeds of the library part container: the parts the library-part writer saves through
// the stand-in host for the small scenes, and containers built in code (none, empty
// sections, one type under two sub-identifiers, a large section).
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "Src/ClassRegistration.h"
#include "Src/achost/HostText.h"
#include "fuzz/FuzzScenes.h"
#include "fuzz/seeds/SeedFiles.h"
#include "libpart/LibraryPartWriter.h"
#include "platform/host/AddOnInterface.h"
#include "platform/standin/HostProject.h"
#include "platform/standin/LibraryPartFile.h"
#include "platform/standin/StandInHost.h"
#include "tclass/ClassInfo.h"
#include "tests/common/TempFolder.h"

namespace {

std::vector<host::LibraryPartFile> BuiltContainers()
{
    std::vector<host::LibraryPartFile> files(4);
    files[1].sections.push_back({HostCode("TEXT"), 0, {}});
    files[2].sections.push_back({HostCode("PARD"), 0, {1, 2, 3, 4}});
    files[2].sections.push_back({HostCode("PARD"), 1, {5}});
    files[2].sections.push_back({HostCode("3DSC"), 0, {'P', 'E', 'N', ' ', '1'}});
    files[3].sections.push_back({HostCode("tscu"), -1, std::vector<uint8_t>(1000, 0x5A)});
    return files;
}

// The parts the writer saves into an embedded library in a temporary folder; a scene
// whose part is not saved is named on stderr.
std::vector<std::pair<std::string, std::vector<uint8_t>>> WrittenParts()
{
    plugin::RegisterClasses();
    tclass::ClassInfo::NumberAll(0, 0);
    tsltest::TempFolder temp;
    host::StandInHost::Get().Reset();
    host::StandInHost::Get().Install();
    host::HostProject& project = host::HostProject::Get();
    project.libraries.push_back({achost::LocationFromPath(temp.Path("Embedded"))});
    project.embeddedLibrary = 0;
    std::filesystem::create_directories(temp.Host() + "/Embedded");
    PartFolderSettings folders;
    folders.saveLibSubFolder = "%LibObjectName%";
    folders.saveTextureTo = 1;

    std::vector<std::pair<std::string, std::vector<uint8_t>>> parts;
    for (fuzzscenes::NamedScene& named : fuzzscenes::Scenes()) {
        API_LibPart record;
        const std::string path = temp.Host() + "/Embedded/" + named.first + "/" + named.first + ".tlp";
        host::LibraryPartFile part;
        if (!LibraryPartWriter::CreateLibraryObject(*named.second, record, folders, 0, nullptr) || !part.Read(path)) {
            std::fprintf(stderr, "the part of %s was not written\n", named.first.c_str());
            continue;
        }
        parts.emplace_back(named.first, part.ToBytes());
    }
    host::StandInHost::Get().Uninstall();
    host::StandInHost::Get().Reset();
    return parts;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::filesystem::path folder = tslfuzz::SeedFolder(argc, argv);
    const std::vector<host::LibraryPartFile> built = BuiltContainers();
    for (size_t i = 0; i < built.size(); ++i)
        tslfuzz::WriteSeed(folder, "built-" + std::to_string(i) + ".tlp", built[i].ToBytes());
    for (const auto& [name, bytes] : WrittenParts()) tslfuzz::WriteSeed(folder, name + ".tlp", bytes);
    return 0;
}
