// The scene document: its lists, the active scene and the scene operations of the editor.
#include "import/SceneDocument.h"

#include <algorithm>
#include <memory>

#include "foundation/InstallationFolders.h"
#include "foundation/UserInterface.h"
#include "import/HostElementImport.h"
#include "import/MessageLog.h"
#include "import/SceneOperations.h"
#include "import/SceneStream.h"
#include "libpart/te3d/Scene.h"
#include "libpart/te3d/TextureImages.h"
#include "platform/host/HostRecords.h"
#include "vulkan/scene/ActiveScene.h"
#include "vulkan/scene/DeviceLock.h"

namespace {

// The loader plug-in that reads the preview sphere; without it the extension decides.
constexpr const char* kPreviewLoaderGuid = "E21B7F40-8A6C-4C93-B5D2-71F0A4C8E36B";

void PostSceneChanged() { tutil::PostEvent("sceneA_changed"); }

bool Erase(std::vector<te3d::Scene*>& list, te3d::Scene* scene)
{
    auto found = std::find(list.begin(), list.end(), scene);
    if (found == list.end()) return false;
    list.erase(found);
    return true;
}

class DeviceLockHold {
public:
    DeviceLockHold() { tgl::DeviceLock().Lock(); }
    ~DeviceLockHold() { tgl::DeviceLock().Unlock(); }
    DeviceLockHold(const DeviceLockHold&) = delete;
    DeviceLockHold& operator=(const DeviceLockHold&) = delete;
};

}  // namespace

const te3d::LibraryObjectDefaults& SceneDocument::LibraryDefaults() const
{
    static const te3d::LibraryObjectDefaults builtIn;
    return libraryDefaults ? *libraryDefaults : builtIn;
}

SceneDocument::SceneDocument() : uiThread(std::this_thread::get_id()) {}

// The host's unload has closed the scenes already; what is left goes quietly, as the UI
// context may be gone by now.
SceneDocument::~SceneDocument()
{
    std::vector<te3d::Scene*> left = selectedScenes;
    left.insert(left.end(), openScenes.begin(), openScenes.end());
    if (previewScene) left.push_back(previewScene);
    tegl::ActiveSceneRecord& device = tegl::MainActiveScene();
    for (te3d::Scene* scene : left) {
        if (device.activeScene == scene) device.activeScene = nullptr;
        delete scene;
    }
}

void SceneDocument::SetActiveScene(te3d::Scene* scene)
{
    {
        DeviceLockHold hold;
        activeScene = scene;
    }
    PostSceneChanged();
}

void SceneDocument::DestroyScene(te3d::Scene* scene)
{
    if (!scene) return;
    if (scene == activeScene) {
        {
            DeviceLockHold hold;
            activeScene = nullptr;
        }
        PostSceneChanged();
    }
    {
        DeviceLockHold hold;
        tegl::ActiveSceneRecord& device = tegl::MainActiveScene();
        if (device.activeScene == scene) tegl::SetActiveScene(device, nullptr);
    }
    delete scene;
}

void SceneDocument::CloseScene(te3d::Scene* scene)
{
    if (!scene) return;
    DestroyScene(scene);
    if (Erase(selectedScenes, scene)) {
        NoteEditorScenes();
        return;
    }
    openScenesLock.Lock();
    const bool wasLibraryScene = Erase(openScenes, scene);
    openScenesLock.Unlock();
    // No editor scene keeps a source that is gone; a later scene at the same address is another.
    if (wasLibraryScene)
        for (te3d::Scene* editor : selectedScenes)
            if (editor->sourceScene == scene) editor->sourceScene = nullptr;
}

void SceneDocument::SelectScenes(bool closeEditorScenes, bool closeLibraryScenes, bool includingActive,
                                 bool closePreview)
{
    DeviceLockHold hold;
    if (closeEditorScenes) {
        te3d::Scene* kept = includingActive ? nullptr : activeScene;
        // DestroyScene may clear activeScene, so the list is emptied first.
        std::vector<te3d::Scene*> closing;
        closing.swap(selectedScenes);
        for (te3d::Scene* scene : closing)
            if (scene != kept) DestroyScene(scene);
        if (kept) selectedScenes.push_back(kept);
        NoteEditorScenes();
    }
    if (closeLibraryScenes) {
        std::vector<te3d::Scene*> closing;
        openScenesLock.Lock();
        closing.swap(openScenes);
        openScenesLock.Unlock();
        for (te3d::Scene* scene : closing) DestroyScene(scene);
        for (te3d::Scene* scene : selectedScenes) scene->sourceScene = nullptr;
    }
    if (closePreview && previewScene) {
        te3d::Scene* preview = previewScene;
        previewScene = nullptr;
        DestroyScene(preview);
    }
}

te3d::Scene* SceneDocument::FindSceneByName(const std::string& name, int32_t libInd)
{
    openScenesLock.Lock();
    te3d::Scene* found = nullptr;
    for (te3d::Scene* scene : openScenes) {
        if (scene->GetName() == name) {
            found = scene;
            break;
        }
    }
    // Read under the lock, so that two threads asking for the same part read it once.
    if (!found && libInd != 0) {
        found = SceneStream::ReadFromLibraryPart(openScenes, libInd, name, OnUiThread(), &skipNewerSceneWarnings);
        if (found) te3d::LoadHostPicture(found->snapshot, libInd);
    }
    openScenesLock.Unlock();
    return found;
}

te3d::Scene* SceneDocument::SceneForHostObject(te3d::Scene* libraryScene, const API_Element& element, bool forceNew)
{
    if (!libraryScene) return nullptr;
    DeviceLockHold hold;
    if (!forceNew) {
        for (te3d::Scene* scene : selectedScenes)
            if (scene->sourceScene == libraryScene) return scene;
    }
    auto scene = std::make_unique<te3d::Scene>();
    scene->CopyFrom(libraryScene, nullptr);
    scene->sourceScene = libraryScene;
    scene->hostElement = element;
    te3d::LoadHostPicture(scene->snapshot, element.libInd);
    scene->DeselectAll();
    scene->SetSelected(true);
    selectedScenes.push_back(scene.get());
    NoteEditorScenes();
    return scene.release();
}

te3d::Scene* SceneDocument::FindOrAddSceneForItem(te3d::Scene* edited)
{
    if (!edited) return nullptr;
    te3d::Scene* target = nullptr;
    bool refill = false;
    openScenesLock.Lock();
    // Also without a source scene: the part of that name was just written over, and a
    // second scene of the name would never be found, while the first served the old part.
    const std::string name = edited->GetName();
    for (te3d::Scene* scene : openScenes) {
        if (scene->GetName() == name) {
            target = scene;
            refill = true;
            break;
        }
    }
    if (!target) {
        target = new te3d::Scene;
        openScenes.push_back(target);
    }
    if (!refill || !edited->sourceScene) edited->sourceScene = target;
    openScenesLock.Unlock();

    // Only the UI thread removes open-list scenes, so the target stays while its output
    // locks are awaited.
    target->output2DLock.Lock();
    target->output3DLock.Lock();
    if (refill) {
        target->RemoveComponents(true, static_cast<size_t>(target->Kind()));
        ClearChildrenSlot(*target);
        target->SetId("");
    }
    target->CopyFrom(edited, nullptr);
    target->gdlPrepared = false;
    target->output2DLock.Unlock();
    target->output3DLock.Unlock();
    return target;
}

te3d::Scene* SceneDocument::GetPreviewScene()
{
    if (previewScene) return previewScene;
    tutil::Guid loaderGuid = tutil::GuidFromString(kPreviewLoaderGuid);
    MessageLog log;
    bool alreadyOpen = false;
    float seconds = 0;
    previewScene = ImportFile(PreviewScenePath(), true, loaderGuid, log, alreadyOpen, seconds, false, "");
    return previewScene;
}

std::string SceneDocument::PreviewScenePath() const
{
    return previewScenePath.empty() ? tutil::PreviewScenePath() : previewScenePath;
}

te3d::Scene* SceneDocument::ImportHostElements()
{
    te3d::Scene* scene = ::ImportHostElements(LibraryDefaults());
    if (scene) {
        selectedScenes.push_back(scene);
        NoteEditorScenes();
    }
    return scene;
}

std::vector<te3d::Scene*> SceneDocument::OpenScenes() const
{
    openScenesLock.Lock();
    std::vector<te3d::Scene*> copy = openScenes;
    openScenesLock.Unlock();
    return copy;
}

uint64_t SceneDocument::LibrarySceneCount() const
{
    openScenesLock.Lock();
    const uint64_t count = openScenes.size();
    openScenesLock.Unlock();
    return count;
}
