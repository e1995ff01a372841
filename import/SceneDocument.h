// SceneDocument: the owner of every scene of the running add-on. The open-scene list holds
// the scenes read from library parts (those the GDL handler draws for the host), the
// selected-scene list the scenes open in the editor, and one further slot the material
// preview scene. The active scene is one of the editor scenes, referred to, not owned.
//
// Locks, always taken in this order: the device lock (the scene lock of the views), then
// openScenesLock. The GDL threads look scenes up by name while the UI thread edits the
// lists, so every access to the open-scene list holds openScenesLock; the selected-scene
// list, the preview slot and the active scene belong to the UI thread.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "foundation/Guid.h"
#include "foundation/Mutex.h"
#include "libpart/te3d/LibraryObject.h"

struct API_Element;
class LoaderRegistry;
class MessageLog;

namespace te3d {
class Scene;
}

class SceneDocument {
public:
    // Made on the UI thread, which it remembers.
    SceneDocument();
    ~SceneDocument();  // deletes the scenes it still holds, without events
    SceneDocument(const SceneDocument&) = delete;
    SceneDocument& operator=(const SceneDocument&) = delete;

    te3d::Scene* ActiveScene() const { return activeScene; }
    // Under the device lock; then posts "sceneA_changed".
    void SetActiveScene(te3d::Scene* scene);
    // Clears the active scene and the device's active scene when they are this scene,
    // then deletes it; the lists are not touched. None does nothing.
    void DestroyScene(te3d::Scene* scene);
    // DestroyScene, then the scene leaves the list that held it (the editor scenes are
    // searched first); a closed library scene is no editor scene's source any more.
    void CloseScene(te3d::Scene* scene);
    // Closes groups of scenes under the device lock; includingActive false keeps the
    // active scene as the one editor scene.
    void SelectScenes(bool closeEditorScenes, bool closeLibraryScenes, bool includingActive, bool closePreview);

    // The first open-list scene of exactly that name; else, with an index other than 0,
    // the scene read from that library part (which joins the open-scene list) with the
    // part's preview picture. Any thread; off the UI thread a newer part's warning goes
    // to the global log, as no alert may be shown there.
    te3d::Scene* FindSceneByName(const std::string& name, int32_t libInd);
    // The editor scene copied from a library scene for a placed object: unless forceNew,
    // the one made earlier from the same library scene. None for no library scene.
    te3d::Scene* SceneForHostObject(te3d::Scene* libraryScene, const API_Element& element, bool forceNew);
    // After a library part was written from the edited scene: the open-list scene of its
    // name, refilled under its two output locks and marked for the GDL handler to prepare
    // again, or a new one; it becomes the source of an edited scene that had none.
    te3d::Scene* FindOrAddSceneForItem(te3d::Scene* edited);
    // The scene that material previews are drawn with, imported on first use; a failed
    // import is tried again on the next call.
    te3d::Scene* GetPreviewScene();
    // The file it is imported from: previewScenePath, else the installation's preview scene.
    std::string PreviewScenePath() const;

    // One model file as a new scene (defined with the file import). `loaderGuid` selects
    // the loader when it handles the file's extension and comes back as the loader used
    // (zero when none was found). Without forceNew an editor scene of the same file is
    // returned with alreadyOpen set. withProgress shows the process window, logs the
    // time and keeps the scene among the editor scenes.
    te3d::Scene* ImportFile(const std::string& path, bool forceNew, tutil::Guid& loaderGuid, MessageLog& log,
                            bool& alreadyOpen, float& seconds, bool withProgress, const std::string& picturePath);
    // The host selection as a new editor scene; none without a usable selection.
    te3d::Scene* ImportHostElements();
    // The post-import checks of a newly imported scene (defined with the checks).
    void CheckAll(te3d::Scene* scene);

    // The lists as they are now, oldest first.
    std::vector<te3d::Scene*> OpenScenes() const;
    const std::vector<te3d::Scene*>& SelectedScenes() const { return selectedScenes; }
    // The sizes of the two lists, for any thread (the view's developer panel asks while
    // drawing): the editor count as of the last change of the list, the library count
    // under openScenesLock.
    uint64_t EditorSceneCount() const { return editorSceneCount.load(std::memory_order_relaxed); }
    uint64_t LibrarySceneCount() const;
    te3d::Scene* PreviewScene() const { return previewScene; }

    // The loaders that imports choose from; set by the owner once the registry exists.
    LoaderRegistry* loaders = nullptr;
    // What new scenes' library-object settings start with: the owner's preferences, which
    // outlive the document; null gives the built-in defaults.
    const te3d::LibraryObjectDefaults* libraryDefaults = nullptr;
    const te3d::LibraryObjectDefaults& LibraryDefaults() const;
    // The preview scene's file when it is not the installation's.
    std::string previewScenePath;

private:
    bool OnUiThread() const { return std::this_thread::get_id() == uiThread; }
    // After every change of selectedScenes.
    void NoteEditorScenes() { editorSceneCount.store(selectedScenes.size(), std::memory_order_relaxed); }

    mutable tutil::Mutex openScenesLock;  // guards openScenes
    std::vector<te3d::Scene*> openScenes;
    std::vector<te3d::Scene*> selectedScenes;
    std::atomic<uint64_t> editorSceneCount{0};
    te3d::Scene* previewScene = nullptr;
    te3d::Scene* activeScene = nullptr;
    std::thread::id uiThread;
    // The user chose to skip the newer-version warnings of stored scenes for this session.
    bool skipNewerSceneWarnings = false;
};
