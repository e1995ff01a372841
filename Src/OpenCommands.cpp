// Opening a model file in the editor, the import file choice, activation of a scene and
// the editor palette.
#include "Src/OpenCommands.h"

#include <algorithm>
#include <climits>
#include <filesystem>

#include "LIB_ArchiCad/UIContext.h"
#include "Src/Globals.h"
#include "Src/PaletteGuids.h"
#include "Src/ScopedCriticalSection.h"
#include "foundation/ErrorReport.h"
#include "foundation/Paths.h"
#include "foundation/TextTransforms.h"
#include "import/LoaderRegistry.h"
#include "import/MessageLog.h"
#include "import/SceneDocument.h"
#include "import/SingleSelection.h"
#include "libpart/GdlHandler.h"
#include "libpart/GdlSceneCache.h"
#include "libpart/te3d/Scene.h"
#include "platform/dg/DGFileDialogs.h"
#include "platform/host/HostRecords.h"
#include "view/Snapshot.h"
#include "vulkan/scene/ActiveScene.h"
#include "vulkan/scene/DeviceLock.h"

namespace plugin {

namespace {

// Brings a model file, the host's elements or a library part into the editor. Each path gets a
// scene from the scene document, makes it current through ActivateScene, posts a camera event
// where the view has to be fitted, and ends in ShowEditorWindow. A failed file import instead
// reports the first logged error and closes the scene. The document and the renderer each keep
// their own active scene, and ActivateScene is what sets both.
void Post(const char* name) { archiCad::ui::UIContext::Get().PostEvent(name, nullptr, nullptr, false, 0); }

bool OpensAsFile(const std::string& path)
{
    std::error_code code;
    // The overload with an error code does not throw; a path that cannot be examined counts as no
    // file. Nothing is opened here, despite the name.
    return !path.empty() && std::filesystem::is_regular_file(path, code);
}

}  // namespace

std::vector<std::string> ChooseImportFile(bool multiple)
{
    std::vector<DGTypePopupItem> filters;
    std::string all;
    for (const ExtensionEntry& entry : Globals::Instance().Loaders().Entries()) {
        const std::string extension = tutil::ToLower(entry.extension);
        filters.push_back({GS::UniString::FromUtf8(entry.description + " (*." + extension + ")"),
                           GS::UniString::FromUtf8(extension), 0});
        // The extensions are joined without a leading separator: "fbx" and then "obj" give
        // "fbx;obj".
        all += (all.empty() ? "" : ";") + extension;
    }
    // The combined filter can be built only after the loop, yet it has to head the list.
    filters.insert(filters.begin(),
                   DGTypePopupItem{GS::UniString::FromUtf8("All Formats"), GS::UniString::FromUtf8(all), 0});
    const GS::UniString title = GS::UniString::FromUtf8("Tessaline - Import");
    // The count parameter is 16 bits wide, so the size is capped before the cast.
    const int16_t count = static_cast<int16_t>(std::min<size_t>(filters.size(), INT16_MAX));
    std::vector<IO::Location> chosen;
    // This object works by its lifetime and must be declared before the dialog is opened; it lasts
    // until the function returns.
    tgl::ModalQuestionScope question;
    if (multiple) {
        DGGetOpenFile(&chosen, count, filters.data(), nullptr, title, 0);
    } else if (IO::Location one; DGGetOpenFile(&one, count, filters.data(), nullptr, title, 0)) {
        chosen.push_back(one);
    }
    std::vector<std::string> paths;
    for (const IO::Location& location : chosen) paths.push_back(location.ToPath().ToUtf8());
    return paths;
}

// A null scene is passed on to the document and the renderer; only the final selection is skipped.
void ActivateScene(te3d::Scene* scene)
{
    SceneDocument& document = Globals::Instance().Document();
    // Activating the scene that is already active keeps the selection of its items. On a change,
    // the previous scene is deselected while the document still names it.
    if (scene != document.ActiveScene()) {
        if (te3d::Scene* active = document.ActiveScene()) active->DeselectAll();
        document.SetActiveScene(scene);
    }
    {
        // The lock covers only the change of the renderer's scene and is released at the end of
        // this block, before the selection is set.
        ScopedCriticalSection hold(&tgl::DeviceLock());
        tegl::SetActiveScene(tegl::MainActiveScene(), scene);
    }
    if (scene) scene->SetSelected(true);
}

std::string ImportErrorDetails(int32_t code, const std::string& text)
{
    // A text from the loader takes precedence over the wording for the code.
    if (!text.empty()) return text;
    switch (code) {
    case logNewerFormat:
        return "The file was saved with a newer version of the format handler!\n"
               "This Loader uses an earlier version which can not handle it!";
    case logLibraryMissing: return "Missing DLL file!";
    case logLibraryNotLoadable: return "Can not Load the DLL file!";
    case logWrongFormat: return "The format of this 3d file is wrong!";
    default: return "UNKNOWN error";
    }
}

bool OpenFileInEditor(const std::string& path, const std::string& thumbnailPath)
{
    SceneDocument& document = Globals::Instance().Document();
    MessageLog log;
    tutil::Guid loaderGuid;
    bool alreadyOpen = false;
    float seconds = 0;
    te3d::Scene* scene = document.ImportFile(path, false, loaderGuid, log, alreadyOpen, seconds, true, thumbnailPath);
    archiCad::ui::UIContext& ui = archiCad::ui::UIContext::Get();
    // A scene alone is not success: with even one logged error the code goes on to the report and
    // closes the scene.
    if (scene && log.counts[logError] == 0) {
        ActivateScene(scene);
        // A file that was already open is only activated again, without another check or version
        // warning.
        if (!alreadyOpen) {
            document.CheckAll(scene);
            bool newer = false;
            // The error count is zero here, so this code can only have been logged at a lower
            // level. Logged as an error, it ends in the failure report instead.
            for (const LogMessage& message : log.messages) newer = newer || message.code == logNewerFormat;
            if (newer)
                ui.AlertType2("Tessaline - File Load",
                              "The import/export library which created this 3D file is newer than the one in "
                              "Tessaline.",
                              "The opened model can be incomplete!", "OK");
        }
        tegl::TVView::RenderItemSnapshot(*scene, true);
        scene->thumbnailPath = thumbnailPath;
        // The preview is rendered only when the thumbnail file does not exist, and the browser is
        // told only if rendering succeeded. CmdOpenFile passes an empty path, so its files take
        // this way each time.
        if (!OpensAsFile(thumbnailPath) && tegl::TVView::RenderItemPreview(*scene, true))
            Post("thumbnail_browser_changed");
        Post("camera_fitToAll");
        ShowEditorWindow(true);
        return true;
    }

    int32_t code = 0;
    std::string text;
    for (const LogMessage& message : log.messages) {
        // Messages of lower levels are passed over and the first error ends the search. If there
        // is none, the code stays 0 and the text empty.
        if (message.level != logError) continue;
        code = message.code;
        text = message.text;
        break;
    }
    // ImportFile received loaderGuid to fill in; if no loader is found for it, the report uses a
    // placeholder name.
    const LoaderRecord* loader = Globals::Instance().Loaders().FindByGuid(loaderGuid, std::string());
    const std::string loaderName = loader ? loader->name : "<Can not find loader>";
    tutil::ShowErrorReport("While loading the file \"" + tutil::FileName(path, true) + "\" the loader module \"" +
                               loaderName + "\" returned with error:",
                           ImportErrorDetails(code, text));
    document.CloseScene(scene);
    return false;
}

bool CmdOpenFile()
{
    const std::vector<std::string> chosen = ChooseImportFile(false);
    // The test for an empty list must come first, since front() needs an element.
    return !chosen.empty() && OpenFileInEditor(chosen.front(), std::string());
}

void CmdImportFromHost()
{
    te3d::Scene* scene = Globals::Instance().Document().ImportHostElements();
    if (!scene) return;
    ActivateScene(scene);
    tegl::TVView::RenderItemSnapshot(*scene, true);
    Post("camera_fitToAll");
    ShowEditorWindow(true);
}

bool OpenLibraryPartInEditor(te3d::Scene* storedScene, API_Element element)
{
    SceneDocument& document = Globals::Instance().Document();
    te3d::Scene* scene = document.SceneForHostObject(storedScene, element, false);
    if (!scene) return false;
    // This must be read before ActivateScene, which makes the scene the active one. Reopening the
    // same scene therefore leaves the camera as it is.
    const bool changed = scene != document.ActiveScene();
    ActivateScene(scene);
    if (changed) Post("camera_fitToAll");
    ShowEditorWindow(true);
    return true;
}

// Returns null without a handler. The key and the element are filled by the selection query, so
// they mean nothing to a caller that gets null.
lib::GDLSceneCache* SelectedPartEntry(std::string& key, API_Element& element)
{
    lib::TessalineGDLHandler* handler = Globals::Instance().bridge.gdlHandler;
    return handler ? static_cast<lib::GDLSceneCache*>(HostSelection::GetSingleSelectedGuid(*handler, key, element))
                   : nullptr;
}

bool CmdEditSelectedPart()
{
    std::string key;
    API_Element element;
    lib::GDLSceneCache* entry = SelectedPartEntry(key, element);
    // An entry without a stored scene counts as nothing to edit. The editor menu relies on the
    // false result to open the editor without a part.
    return entry && entry->scene && OpenLibraryPartInEditor(entry->scene, element);
}

void* ShowEditorWindow(bool wait)
{
    archiCad::ui::UIContext::Get().OpenPaletteByName("Tessaline", nullptr);
    // The host builds a palette's items before its opening returns: there is nothing to wait for.
    (void)wait;
    // The palette is opened by name but looked up by its GUID, so the two must belong to the same
    // palette.
    return archiCad::ui::UIContext::Get().FindDialog(kMainPaletteGuid);
}

void ShowV1ModeUnavailable()
{
    // The context held by the globals is preferred; the shared one serves when none is set.
    archiCad::ui::UIContext* ui = Globals::Instance().uiContext;
    if (!ui) ui = &archiCad::ui::UIContext::Get();
    ui->AlertType1("Tessaline - Error", "V1 mode was not built into the plugin!", "", "OK");
}

}  // namespace plugin
