// The editor's scene document with its loader registry, and the GDL handler that answers
// the host's scripts from the document's scenes.
#include <algorithm>
#include <vector>

#include "Src/Globals.h"
#include "import/LoaderRegistry.h"
#include "import/SceneDocument.h"
#include "libpart/GdlHandler.h"
#include "libpart/GdlOutputCallback.h"
#include "libpart/GdlSceneCache.h"

namespace plugin {

namespace {

te3d::Scene* FindSceneByName(const std::string& name, int32_t libraryPartIndex)
{
    SceneDocument* document = Globals::Instance().sceneDocument.get();
    return document ? document->FindSceneByName(name, libraryPartIndex) : nullptr;
}

// A dropped cache entry's scene leaves the open-scene list. Two entries (by file name and
// by GUID) may hold one scene: only the first drop closes it.
void CloseLibraryScene(te3d::Scene* scene)
{
    SceneDocument* document = Globals::Instance().sceneDocument.get();
    if (!document) return;
    const std::vector<te3d::Scene*> open = document->OpenScenes();
    if (std::find(open.begin(), open.end(), scene) != open.end()) document->CloseScene(scene);
}

}  // namespace

void Globals::StartDocument()
{
    if (sceneDocument) return;
    loaders = std::make_unique<LoaderRegistry>(formats_defaultLoaders);
    loaders->LoadAll();
    sceneDocument = std::make_unique<SceneDocument>();
    sceneDocument->loaders = loaders.get();
    sceneDocument->libraryDefaults = &libraryDefaults;
    gdlHandler = std::make_unique<lib::TessalineGDLHandler>();
    gdlHandler->hostDetailLevel = detailLevelAC;
    lib::InstallGdlSceneSource({&FindSceneByName, &CloseLibraryScene});
    bridge.gdlHandler = gdlHandler.get();
    bridge.gdlOutputEntry = reinterpret_cast<const void*>(&GdlOutputCallback);
}

void Globals::StopDocument()
{
    if (!sceneDocument) return;
    bridge.gdlHandler = nullptr;
    bridge.gdlOutputEntry = nullptr;
    lib::InstallGdlSceneSource({});
    gdlHandler->Clear();
    gdlHandler.reset();
    sceneDocument.reset();
    loaders.reset();
}

te3d::Scene* Globals::ActiveScene() const { return sceneDocument ? sceneDocument->ActiveScene() : nullptr; }

}  // namespace plugin
