// The off-screen pictures' settings from the global state: the device, the picture sizes of
// the preferences, the display modes of the table, and the material preview's scene.
#include <algorithm>
#include <string>

#include "Src/Globals.h"
#include "foundation/ErrorLog.h"
#include "import/SceneDocument.h"
#include "libpart/te3d/MaterialPreview.h"
#include "view/Snapshot.h"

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
