// The batch import: every chosen model file straight into a library part with its
// textures, under one process window and one message log, without touching the editor's
// active scene; at the end one box that names every file not written and why.
#include <optional>

#include "LIB_ArchiCad/UIContext.h"
#include "Src/BatchPartNames.h"
#include "Src/BatchReport.h"
#include "Src/Globals.h"
#include "Src/ItemTreeQueries.h"
#include "Src/OpenCommands.h"
#include "Src/OverwriteOrRename.h"
#include "Src/ProgressWindow.h"
#include "Src/ScopedCriticalSection.h"
#include "foundation/Paths.h"
#include "import/MessageLog.h"
#include "import/SceneDocument.h"
#include "libpart/GdlHandler.h"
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

// Every question asked while a file is imported and written names that file.
class QuestionSubject {
public:
    explicit QuestionSubject(const std::string& path) { archiCad::ui::UIContext::Get().SetQuestionSubject(path); }
    ~QuestionSubject() { archiCad::ui::UIContext::Get().SetQuestionSubject({}); }
    QuestionSubject(const QuestionSubject&) = delete;
    QuestionSubject& operator=(const QuestionSubject&) = delete;
};

// After a part was written: the GDL handler's entries of it look its scene up and prepare
// it again on their next request, whether keyed by the part's name or by their last file
// name. Without such an entry the host does not draw the part, and the batch keeps no
// scene for it; the first request reads it from the part, so that a batch of many models
// does not hold them all.
void AfterPartWritten(SceneDocument& document, const std::string& name)
{
    lib::TessalineGDLHandler* handler = Globals::Instance().bridge.gdlHandler;
    // No request runs meanwhile, as none may meet the scene being closed.
    std::optional<tutil::ScopedLock> hold;
    if (handler) hold.emplace(handler->requestLock);
    bool drawn = false;
    if (handler) {
        for (auto& [key, entry] : handler->entries) {
            if (key != name && tutil::FileName(entry->lastFileName, true) != name) continue;
            entry->reload = entry->rebuild = true;
            drawn = true;
        }
    }
    if (!drawn) document.CloseScene(document.FindSceneByName(name, 0));
}

// Why the scene's part or one of its texture files was not written; empty when all were.
std::string WritePart(te3d::Scene& scene, SceneDocument& document)
{
    std::vector<t3d::Texture*> textures;
    for (t3d::Item* item : t3d::GetTextureChildren(&scene)) textures.push_back(static_cast<t3d::Texture*>(item));
    const PartFolderSettings& folders = Globals::Instance().partFolders;
    std::vector<std::string> texturesNotWritten;
    LibraryPartWriter::WriteTextures(scene, folders, textures, true, &ui::AskOverwriteOrRename, &texturesNotWritten);
    API_LibPart part;
    const bool written =
        LibraryPartWriter::CreateLibraryObject(scene, part, folders, Globals::Instance().detailLevelAC, &document);
    AfterPartWritten(document, scene.GetName());
    std::string reason = written ? std::string() : "The library part could not be written.";
    for (const std::string& name : texturesNotWritten)
        reason += (reason.empty() ? "" : " ") + std::string("The texture file \"") + name + "\" could not be written.";
    return reason;
}

// One file into a part, or into the report with the reason it gave none. Runs under the
// device lock; the device shows the file's scene while it is checked and drawn.
void ImportOne(const std::string& path, SceneDocument& document, MessageLog& log, BatchPartNames& names,
               BatchReport& report)
{
    const size_t firstMessage = log.messages.size();
    tutil::Guid loaderGuid;
    bool alreadyOpen = false;
    float seconds = 0;
    te3d::Scene* scene = document.ImportFile(path, true, loaderGuid, log, alreadyOpen, seconds, true, std::string());
    if (!scene || ImportLoggedError(log, firstMessage)) {
        report.NotWritten(path, ImportFailureReason(log, firstMessage, !loaderGuid.IsNull()));
    } else if (!HasPolygons(*scene)) {
        report.NotWritten(path, "The model has no polygons.");
    } else if (const std::string name = scene->GetName(); !names.Choose(*scene)) {
        report.NotWritten(path, "Skipped: a library part named \"" + name + "\" is already in the library.");
    } else {
        tegl::SetActiveScene(tegl::MainActiveScene(), scene);
        document.CheckAll(scene);
        tegl::TVView::RenderItemSnapshot(*scene, true);
        if (const std::string reason = WritePart(*scene, document); !reason.empty()) report.NotWritten(path, reason);
    }
    document.CloseScene(scene);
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
    BatchReport report;
    BatchPartNames names(Globals::Instance().partFolders, &ui::AskOverwriteOrRename, files.size() > 1);
    {
        ScopedCriticalSection hold(&tgl::DeviceLock());
        tegl::ActiveSceneRecord& device = tegl::MainActiveScene();
        t3d::Scene* remembered = device.activeScene;
        for (size_t i = 0; i < files.size(); ++i) {
            if (ProgressWindow::Cancelled()) {
                for (; i < files.size(); ++i) report.NotWritten(files[i], "The batch import was cancelled.");
                break;
            }
            if (i > 0) progress.NextPhase(PhaseText(files.size(), files[i]));
            const QuestionSubject subject(files[i]);
            ImportOne(files[i], document, log, names, report);
        }
        tegl::SetActiveScene(device, remembered);
    }
    progress.Close();
    archiCad::ui::UIContext::Get().AlertType3("Tessaline - Batch Import", "Batch Import Finished.",
                                              report.Text(files.size()), "OK");
}

}  // namespace plugin
