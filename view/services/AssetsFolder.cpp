// Finding the installation folder once.
#include "view/services/AssetsFolder.h"

#include <mutex>

#include "foundation/Files.h"
#include "foundation/KnownFolders.h"
#include "foundation/Paths.h"

namespace {

// A development build's module lies in a subsystem folder of a build folder at the top
// of the source tree, which holds the assets.
constexpr const char* kDevelopmentFolder = "..\\..";

bool HoldsInstallation(const std::string& folder)
{
    return tutil::FolderExists(tutil::JoinPath(folder, "assets")) ||
           tutil::FolderExists(tutil::JoinPath(folder, "plugins"));
}

std::string FindAssetsFolder()
{
    const std::string moduleFolder = tutil::ModuleFolder();
    if (HoldsInstallation(moduleFolder)) return moduleFolder;
    const std::string development =
        tutil::NormalizePath(tutil::JoinPath(moduleFolder, kDevelopmentFolder), true, false);
    return tutil::FolderExists(development) ? development : moduleFolder;
}

}  // namespace

void GetAssetsFolder(std::string& folder)
{
    static std::once_flag once;
    static std::string found;
    std::call_once(once, [] { found = FindAssetsFolder(); });
    folder = found;
}
