// The start of the global state in the host: the subsystems it creates and owns.
#include <memory>

#include "LIB_ArchiCad/LayoutSourceFolder.h"
#include "LIB_ArchiCad/UIContext.h"
#include "Src/Globals.h"
#include "Src/PreferencesFile.h"
#include "Src/SceneCommandsInstall.h"
#include "Src/SettingsFile.h"
#include "foundation/InstallationFolders.h"
#include "foundation/UserInterface.h"
#include "libpart/FloorView.h"
#include "view/TVView.h"
#include "view/ViewDisplayMode.h"
#include "vulkan/MainDevice.h"

namespace plugin {

void Globals::StartUp()
{
    partFolders.saveLibSubFolder = "%LibObjectName%";
    partFolders.saveTextureSubFolder = "Texture";
    materialNamingRule = "%LibObjectName%_%MaterialName%";
    // Before anything looks for the installation's folders or a page reads its layout.
    const Settings settings = ReadSettings();
    tutil::SetDevelopmentFolder(settings.developmentFolder);
    archiCad::ui::SetLayoutSourceFolder(settings.layoutSourceFolder);
    CreateSubsystems();
    InstallShellFacts(settings.pixelTestFolder);
    BuildDisplayModes();
    InstallViewSettings();
    BuildIconTable();
    CheckInstallation();
    // Values stored in the file win over the naming defaults just set.
    ReadPreferences(*this);
    ReportParentSteps(*this);
    tegl::EditorViewSettings().triangleWarningAt = triangleWarningAt;
    // After the preferences, whose picture sizes the snapshots take.
    InstallSnapshots(vulkan.get());
}

void Globals::CreateSubsystems()
{
    // Created once; a second start of the same library keeps them.
    if (uiContext) return;
    uiContext = &archiCad::ui::UIContext::Get();
    // The lower layers ask and report through it.
    tutil::InstallUserInterface(uiContext);
    vulkan = std::make_unique<tegl::TVulkan>();
    lib::InstallFloorView(&tegl::TVView::RenderItemThumbnail);
    InstallSceneCommands();
    // An unwritable bridge file only leaves the GDL extension without the add-on.
    bridge.Publish();
}

}  // namespace plugin
