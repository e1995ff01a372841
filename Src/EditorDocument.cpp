// Owner of the scene document, the loader registry and the GDL handler.
#include "Src/EditorDocument.h"

#include <memory>

#include "Src/services/Globals.h"
#include "import/LoaderRegistry.h"
#include "import/SceneDocument.h"
#include "libpart/GdlHandler.h"
#include "libpart/GdlOutputCallback.h"
#include "libpart/GdlSceneCache.h"

namespace plugin {

namespace {

// Bundles the loader registry, the scene document and the GDL handler in one heap object whose
// presence marks the editor document as started. Starting fills the registry, points the document
// at it and only then publishes the scene look-up and the handler; stopping withdraws both before
// it deletes anything. Members are destroyed in reverse order, so the document goes before the
// registry it points to.
struct EditorState {
    LoaderRegistry loaders;
    SceneDocument document;
    lib::TessalineGDLHandler gdlHandler;
};

std::unique_ptr<EditorState> state;

te3d::Scene* FindSceneByName(const std::string& name, int32_t libraryPartIndex)
{
    return state ? state->document.FindSceneByName(name, libraryPartIndex) : nullptr;
}

}  // namespace

void StartEditorDocument()
{
    if (state) return;
    state = std::make_unique<EditorState>();
    state->loaders.LoadAll();
    state->document.loaders = &state->loaders;
    // The library scenes stay open for the next request; the document closes them.
    lib::InstallGdlSceneSource({&FindSceneByName, nullptr});
    Bridge& bridge = Globals::Instance().bridge;
    bridge.gdlHandler = &state->gdlHandler;
    bridge.gdlOutputEntry = reinterpret_cast<const void*>(&GdlOutputCallback);
}

void StopEditorDocument()
{
    if (!state) return;
    Bridge& bridge = Globals::Instance().bridge;
    bridge.gdlHandler = nullptr;
    bridge.gdlOutputEntry = nullptr;
    lib::InstallGdlSceneSource({});
    // Cache entries refer to scenes of the document, so they are dropped while it still exists.
    state->gdlHandler.Clear();
    state.reset();
}

SceneDocument& EditorDocument() { return state->document; }
LoaderRegistry& EditorLoaders() { return state->loaders; }

}  // namespace plugin
