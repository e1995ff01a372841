// The batch import: every chosen model file straight into a library part with its
// textures, under one process window and one message log, without touching the editor's
// active scene.
#include <ctime>

#include "LIB_ArchiCad/UIContext.h"
#include "Src/Globals.h"
#include "Src/ItemTreeQueries.h"
#include "Src/OpenCommands.h"
#include "Src/OverwriteOrRename.h"
#include "Src/ProgressWindow.h"
#include "Src/ScopedCriticalSection.h"
#include "foundation/Paths.h"
#include "import/MessageLog.h"
#include "import/SceneDocument.h"
#include "libpart/LibraryPartWriter.h"
#include "libpart/te3d/Scene.h"
#include "t3d/Texture.h"
#include "view/Snapshot.h"
#include "vulkan/scene/ActiveScene.h"
#include "vulkan/scene/DeviceLock.h"

namespace plugin {

namespace {

std::string PhaseText(size_t count, const std::string& path)
{
    return std::to_string(count) + "   " + tutil::FileName(path, false);
}

void WritePart(te3d::Scene& scene)
{
    std::vector<t3d::Texture*> textures;
    for (t3d::Item* item : t3d::GetTextureChildren(&scene)) textures.push_back(static_cast<t3d::Texture*>(item));
    const PartFolderSettings& folders = Globals::Instance().partFolders;
    LibraryPartWriter::WriteTextures(scene, folders, textures, true, &ui::AskOverwriteOrRename);
    API_LibPart part;
    LibraryPartWriter::CreateLibraryObject(scene, part, folders);
}

}  // namespace

void CmdBatchImport()
{
    const std::vector<std::string> files = ChooseImportFile(true);
    if (files.empty()) return;
    ProgressWindow progress;
    progress.Open("Tessaline - Batch Import", static_cast<int32_t>(files.size()), PhaseText(files.size(), files[0]));

    SceneDocument& document = Globals::Instance().Document();
    MessageLog log;
    {
        ScopedCriticalSection hold(&tgl::DeviceLock());
        tegl::ActiveSceneRecord& device = tegl::MainActiveScene();
        t3d::Scene* remembered = device.activeScene;
        for (size_t i = 0; i < files.size(); ++i) {
            if (ProgressWindow::Cancelled()) break;
            if (i > 0) progress.NextPhase(PhaseText(files.size(), files[i]));
            tutil::Guid loaderGuid;
            bool alreadyOpen = false;
            float seconds = 0;
            te3d::Scene* scene =
                document.ImportFile(files[i], true, loaderGuid, log, alreadyOpen, seconds, true, std::string());
            if (!scene) continue;
            tegl::SetActiveScene(device, scene);
            document.CheckAll(scene);
            const auto size = static_cast<uint32_t>(Globals::Instance().thumbnailBrowserSize);
            tegl::TVView::RenderSnapshotFitted(*scene, size, size, 0xFFFFFFFF);
            WritePart(*scene);
            document.CloseScene(scene);
        }
        tegl::SetActiveScene(device, remembered);
    }
    progress.Close();
    archiCad::ui::UIContext::Get().AlertType3("Tessaline - Batch Import", "Batch Import Finished.", "", "OK");
}

}  // namespace plugin
