// The start of the global state in the host: the subsystems it creates and owns.
#include <algorithm>
#include <string>

#include "LIB_ArchiCad/UIContext.h"
#include "Src/Globals.h"
#include "Src/PreferencesFile.h"
#include "foundation/ErrorLog.h"
#include "foundation/UserInterface.h"
#include "import/SceneDocument.h"
#include "libpart/FloorView.h"
#include "libpart/te3d/MaterialPreview.h"
#include "view/Snapshot.h"
#include "vulkan/MainDevice.h"

namespace plugin {

namespace {

// The document's material preview scene; one that cannot be read is named in the error log.
te3d::Scene* DocumentPreviewScene()
{
    SceneDocument* document = Globals::Instance().sceneDocument.get();
    if (!document) return nullptr;
    te3d::Scene* scene = document->GetPreviewScene();
    if (!scene) {
        const std::string what =
            "the material preview scene \"" + document->PreviewScenePath() + "\" could not be read";
        tutil::LogError("Material preview", what.c_str());
    }
    return scene;
}

}  // namespace

void Globals::StartUp()
{
    partFolders.saveLibSubFolder = "%LibObjectName%";
    partFolders.saveTextureSubFolder = "Texture";
    materialNamingRule = "%LibObjectName%_%MaterialName%";
    CreateSubsystems();
    BuildDisplayModes();
    BuildIconTable();
    CheckInstallation();
    // Values stored in the file win over the naming defaults just set.
    ReadPreferences(*this);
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
    // An unwritable bridge file only leaves the GDL extension without the add-on.
    bridge.Publish();
}

void Globals::InstallSnapshots(tegl::TVulkan* device)
{
    tegl::SnapshotSettings& snapshots = tegl::Snapshots();
    snapshots.device = device;
    snapshots.previewSize = static_cast<uint32_t>(std::max(thumbnailPreviewSize, 1));
    snapshots.browserSize = static_cast<uint32_t>(std::max(thumbnailBrowserSize, 1));
    snapshots.floorSize = static_cast<uint32_t>(std::max(thumbnailFloorSize, 1));
    snapshots.thumbnail = FindViewDisplayMode(displayModeGuids[kThumbnail]);
    snapshots.thumbnailFloor = FindViewDisplayMode(displayModeGuids[kThumbnailFloor]);
    snapshots.edgeIds = FindViewDisplayMode(displayModeGuids[kEdgeIds]);
    snapshots.floorNoContour = FindViewDisplayMode(displayModeGuids[kFloorNoContour]);
    te3d::InstallMaterialPreview({&DocumentPreviewScene, &tegl::TVView::RenderSnapshotFitted});
}

}  // namespace plugin
