// The cache entry of one library part: the stored scene the host draws, looked up by
// the part's name in the scene document, and the preparation of its display copies.
//
// Lock order, everywhere: the manager's request lock, then a scene's 2D output lock,
// then its 3D output lock. SceneOutputLocks takes both scene locks in that order.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "libpart/te3d/GdlManager.h"

namespace te3d {
class Scene;
}

namespace lib {

// How entries reach the scene document, which lives above this subsystem: installed when
// the document is created. Until then no scene is found.
struct GdlSceneSource {
    // An open scene of that name, else the scene read from that part's data section; null when neither.
    te3d::Scene* (*findSceneByName)(const std::string& name, int32_t libraryPartIndex) = nullptr;
    void (*closeScene)(te3d::Scene* scene) = nullptr;
};
void InstallGdlSceneSource(const GdlSceneSource& source);

// Both output locks of a scene for the lifetime of the object, 2D first.
class SceneOutputLocks {
public:
    explicit SceneOutputLocks(te3d::Scene& scene);
    ~SceneOutputLocks();
    SceneOutputLocks(const SceneOutputLocks&) = delete;
    SceneOutputLocks& operator=(const SceneOutputLocks&) = delete;

private:
    te3d::Scene& scene_;
};

class GDLSceneCache : public archiCad::lib::gdl::GDLCache {
public:
    // The level is the handler's, which outlives its entries.
    explicit GDLSceneCache(const std::atomic<int16_t>& hostDetailLevel) : hostDetailLevel_(hostDetailLevel) {}

    void Load(const std::string& fileName, int32_t libraryPartIndex, const GdlRequest& request) override;
    void Update(const std::string& fileName, int32_t libraryPartIndex, const GdlRequest& request) override;
    void Refresh(const std::string& fileName, int32_t libraryPartIndex, const GdlRequest& request) override;
    void Release() override;

    // Rebuilds the host display copy of every mesh that a shown locator carries, for the
    // host's detail level.
    static void BuildGeometry(te3d::Scene& scene, int hostDetailLevel);

    te3d::Scene* scene = nullptr;  // owned by the scene document

private:
    const std::atomic<int16_t>& hostDetailLevel_;
};

}  // namespace lib
