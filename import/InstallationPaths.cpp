// Paths inside the installation folder.
#include "import/InstallationPaths.h"

#include "foundation/Paths.h"
#include "view/services/AssetsFolder.h"

namespace plugin {

namespace {

// Builds each path from the installation folder, which is asked for anew on every call, by joining
// fixed subfolder and file names to it; whether the result exists is not checked.
std::string InstallationFolder()
{
    std::string folder;
    GetAssetsFolder(folder);
    return folder;
}

}  // namespace

std::string PluginsFolder() { return tutil::JoinPath(InstallationFolder(), "plugins"); }

std::string PreviewAssetPath(const std::string& fileName)
{
    return tutil::JoinPath(tutil::JoinPath(InstallationFolder(), "assets/preview"), fileName);
}

std::string PreviewScenePath() { return PreviewAssetPath("sphere.fbx"); }

}  // namespace plugin
