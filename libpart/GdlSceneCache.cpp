// Finding a part's stored scene and preparing its display copies for the host.
#include "libpart/GdlSceneCache.h"

#include <set>

#include "foundation/Paths.h"
#include "libpart/te3d/ItemQueries.h"
#include "libpart/te3d/Mesh.h"
#include "libpart/te3d/Scene.h"
#include "t3d/Locator.h"

namespace lib {

namespace {

GdlSceneSource installedSource;

te3d::Scene* FindScene(const std::string& fileName, int32_t libraryPartIndex)
{
    if (installedSource.findSceneByName == nullptr) return nullptr;
    return installedSource.findSceneByName(tutil::FileName(fileName, true), libraryPartIndex);
}

// The locator and every locator above it are visible. A damaged scene whose parent links
// form a cycle ends the walk after as many steps as the scene has locators.
bool ShownWithParents(const t3d::Locator* locator, size_t limit)
{
    for (size_t steps = 0; locator != nullptr; ++steps) {
        if (!locator->IsVisible() || steps > limit) return false;
        locator = locator->FindLinkedLocator("parent");
    }
    return true;
}

}  // namespace

void InstallGdlSceneSource(const GdlSceneSource& source) { installedSource = source; }

SceneOutputLocks::SceneOutputLocks(te3d::Scene& scene) : scene_(scene)
{
    scene_.output2DLock.Lock();
    scene_.output3DLock.Lock();
}

SceneOutputLocks::~SceneOutputLocks()
{
    scene_.output3DLock.Unlock();
    scene_.output2DLock.Unlock();
}

void GDLSceneCache::Load(const std::string& fileName, int32_t libraryPartIndex, const GdlRequest& request)
{
    scene = FindScene(fileName, libraryPartIndex);
    if (scene == nullptr) return;
    if (rebuild) Update(fileName, libraryPartIndex, request);
    reload = false;
}

void GDLSceneCache::Update(const std::string& fileName, int32_t libraryPartIndex, const GdlRequest&)
{
    scene = FindScene(fileName, libraryPartIndex);
    if (scene == nullptr) return;
    {
        // The flag is read under the locks too: the scene document clears it under them.
        SceneOutputLocks locks(*scene);
        if (!scene->gdlPrepared) {
            BuildGeometry(*scene, hostDetailLevel_.load());
            scene->gdlPrepared = true;
        }
    }
    rebuild = false;
}

void GDLSceneCache::Refresh(const std::string& fileName, int32_t libraryPartIndex, const GdlRequest& request)
{
    if (rebuild) Update(fileName, libraryPartIndex, request);
}

void GDLSceneCache::Release()
{
    if (scene != nullptr && installedSource.closeScene != nullptr) installedSource.closeScene(scene);
    scene = nullptr;
}

void GDLSceneCache::BuildGeometry(te3d::Scene& scene, int hostDetailLevel)
{
    const std::vector<t3d::Locator*> locators = te3d::GetLocatorChildren(&scene);
    std::set<te3d::Mesh*> meshes;
    for (const t3d::Locator* locator : locators) {
        if (!ShownWithParents(locator, locators.size())) continue;
        for (t3d::Geometry* geometry : locator->GetLinkedGeometries("Geometry")) {
            if (!t3d::Item::IsKind(te3d::Mesh::StaticClassInfo(), geometry)) continue;
            auto* mesh = static_cast<te3d::Mesh*>(geometry);
            if (mesh->data.polygonCount > 0) meshes.insert(mesh);
        }
    }
    for (te3d::Mesh* mesh : meshes) mesh->RebuildForHostDetailLevel(hostDetailLevel);
}

}  // namespace lib
