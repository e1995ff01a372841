// The installation check and the add-on's start-up call of it.
#include "Src/InstallationCheck.h"

#include "LIB_ArchiCad/UIContext.h"
#include "Src/Globals.h"
#include "Src/HostVersion.h"
#include "foundation/Files.h"
#include "foundation/InstallationFolders.h"
#include "foundation/Paths.h"

namespace plugin {

namespace {

// Looks on disk for the parts the add-on needs and shows one alert for each that is missing,
// without returning a result or stopping the start. Globals::CheckInstallation supplies the two
// folders, CheckInstallationOf runs the tests in order and Report puts each message together. The
// preview scene is tested only when "assets" exists, so a missing folder gives one alert, not two.
constexpr const char* kTitle = "Tessaline - Plugin installation error";
constexpr const char* kFixAndRestart = "Please fix your Tessaline installation and restart Archicad!\n \n";

// The closing text follows the quoted name directly, so it has to bring its own punctuation.
void Report(const std::string& opening, const std::string& name, const std::string& closing,
            const std::string& consequence)
{
    archiCad::ui::UIContext::Get().AlertType1(kTitle, opening + "\"" + name + "\"" + closing,
                                              kFixAndRestart + consequence, "OK");
}

}  // namespace

void CheckInstallationOf(const std::string& moduleFolder, const std::string& installationFolder)
{
    // Host number 26000 divided by 1000 gives 26, hence "tessaline_GDL_26.gdx".
    const std::string extension = "tessaline_GDL_" + std::to_string(ThisHostVersion().number / 1000) + ".gdx";
    const std::string extensionPath = tutil::JoinPath(moduleFolder, extension);
    // The extension may be a folder or a file; the alert needs both tests to fail.
    if (!tutil::FolderExists(extensionPath) && !tutil::FileCanBeOpened(extensionPath))
        Report("Tessaline can not find its GDL plugin file ", extension,
               ".\nIt should be in the Tessaline plugin folder.",
               "Tessaline will run but it won't be able to show the Tessaline models inside the Archicad 3D Window.");
    if (!tutil::FolderExists(tutil::JoinPath(installationFolder, "plugins")))
        Report("Tessaline can not find its sub-folder ", "plugins", ".",
               "Tessaline will run but won't recognize any 3d file format.");
    if (tutil::FolderExists(tutil::JoinPath(installationFolder, "assets"))) {
        if (!tutil::FileCanBeOpened(tutil::JoinPath(installationFolder, "assets/preview/sphere.fbx")))
            Report("Tessaline can not find its material preview scene ", "sphere.fbx", ".",
                   "Tessaline will run but material preview won't work.");
    } else {
        Report("Tessaline can not find its plugin sub-folder ", "assets", ".",
               "Tessaline will run but without some file format loaders.");
    }
}

void Globals::CheckInstallation()
{
    std::string installation;
    // Despite the function's name, the result is used as the parent folder in which "assets" is
    // looked up.
    tutil::GetAssetsFolder(installation);
    CheckInstallationOf(tutil::ModuleFolder(), installation);
}

}  // namespace plugin
