// The GDL manager: the cache entries of the library parts the host draws, keyed by
// name, and the state of the request being answered. The handler derives from it.
#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/Mutex.h"
#include "libpart/te3d/GdlArguments.h"
#include "platform/host/GdlOutput.h"

namespace archiCad::lib::gdl {

class GDLCache {
public:
    GDLCache() = default;
    GDLCache(const GDLCache&) = delete;
    GDLCache& operator=(const GDLCache&) = delete;
    virtual void Load(const std::string& fileName, int32_t libraryPartIndex, const GdlRequest& request);
    virtual void Update(const std::string& fileName, int32_t libraryPartIndex, const GdlRequest& request);
    virtual void Refresh(const std::string& fileName, int32_t libraryPartIndex, const GdlRequest& request);
    virtual void Release();
    virtual ~GDLCache() = default;

    bool reload = true;                       // the scene must be looked up again
    bool rebuild = true;                      // its geometry must be prepared again
    std::vector<GdlParameterValue> snapshot;  // as of the last request that changed it
    std::string lastFileName;
};

class GDLManager {
public:
    GDLManager() = default;
    GDLManager(const GDLManager&) = delete;
    GDLManager& operator=(const GDLManager&) = delete;
    virtual ~GDLManager();

    virtual void ParametersAffectGeometry(const std::vector<int32_t>& changed, bool& reload, bool& rebuild);
    virtual bool OnParameterChange(const std::string& name);
    virtual bool Output2D(bool flag);
    virtual bool Output3D(bool flag);
    virtual std::unique_ptr<GDLCache> CreateCache();

    // The entry of exactly that name; made with CreateCache when absent and `create` is set.
    GDLCache* Find(const std::string& name, bool create);
    void Remove(const std::string& name);
    // Releases and deletes every entry.
    void Clear();
    // Marks every entry whose last request named that file for reload and rebuild.
    void Invalidate(const std::string& fileName);

    // Requests are served one at a time: requestLock guards the entry map and the request
    // state below. It is taken before any scene's output locks (libpart/GdlSceneCache.h).
    tutil::Mutex requestLock;
    std::map<std::string, std::unique_ptr<GDLCache>> entries;

    std::atomic<bool> force{false};  // set by the UI thread around a host rebuild

    // The request being answered, written by GdlOutputCallback.
    const GDLOutputInterface* output = nullptr;
    const TRANMAT* transformation = nullptr;
    std::string fileName;
    int32_t scriptType = 0;
    int32_t context = 0;
    GDLCache* current = nullptr;    // one of the entries
    int16_t requestValues[6] = {};  // request values 1 to 6
    int32_t libraryPartIndex = -1;
    GdlRequest request;
};

}  // namespace archiCad::lib::gdl
