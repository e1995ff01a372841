// The start of the global state in the host: the subsystems it creates and owns.
#include "LIB_ArchiCad/UIContext.h"
#include "Src/PreferencesFile.h"
#include "Src/services/Globals.h"
#include "vulkan/MainDevice.h"

namespace plugin {

namespace {

void ReleaseSubsystems(Globals& globals)
{
    delete globals.vulkan;
    globals.vulkan = nullptr;
}

}  // namespace

void Globals::StartUp()
{
    materialNamingRule = "%LibObjectName%_%MaterialName%";
    saveLibSubFolder = "%LibObjectName%";
    saveTextureSubFolder = "Texture";
    CreateSubsystems();
    BuildDisplayModes();
    BuildIconTable();
    // Values stored in the file win over the naming defaults just set.
    ReadPreferences(*this);
}

void Globals::CreateSubsystems()
{
    // Created once; a second start of the same library keeps them.
    if (uiContext) return;
    uiContext = &archiCad::ui::UIContext::Get();
    releaseSubsystems = &ReleaseSubsystems;
    vulkan = new tegl::TVulkan;
    // An unwritable bridge file only leaves the GDL extension without the add-on.
    bridge.Publish();
}

}  // namespace plugin
