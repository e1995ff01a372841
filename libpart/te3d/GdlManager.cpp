// The GDL manager's entry map and its base operations.
#include "libpart/te3d/GdlManager.h"

namespace archiCad::lib::gdl {

// Keeps one cache entry per name and hands out plain pointers to entries the map owns. Find,
// Remove, Clear and Invalidate each hold requestLock while they touch the map, and an entry's
// Release runs before its deletion. The base hooks do nothing or return true, leaving the real
// work to derived classes.
void GDLCache::Load(const std::string&, int32_t, const GdlRequest&) {}
void GDLCache::Update(const std::string&, int32_t, const GdlRequest&) {}
void GDLCache::Refresh(const std::string&, int32_t, const GdlRequest&) {}
void GDLCache::Release() {}

GDLManager::~GDLManager() { Clear(); }

void GDLManager::ParametersAffectGeometry(const std::vector<int32_t>&, bool&, bool&) {}
bool GDLManager::OnParameterChange(const std::string&) { return true; }
bool GDLManager::Output2D(bool) { return true; }
bool GDLManager::Output3D(bool) { return true; }
std::unique_ptr<GDLCache> GDLManager::CreateCache() { return std::make_unique<GDLCache>(); }

GDLCache* GDLManager::Find(const std::string& name, bool create)
{
    requestLock.Lock();
    GDLCache* entry = nullptr;
    const auto it = entries.find(name);
    if (it != entries.end()) {
        entry = it->second.get();
    } else if (create) {
        std::unique_ptr<GDLCache> made = CreateCache();
        // The plain pointer is taken before the move empties the unique_ptr.
        entry = made.get();
        if (made != nullptr) entries.emplace(name, std::move(made));
    }
    requestLock.Unlock();
    return entry;
}

void GDLManager::Remove(const std::string& name)
{
    requestLock.Lock();
    const auto it = entries.find(name);
    if (it != entries.end()) {
        // Moved out first so that the entry outlives its map node: it is still needed for the
        // comparison with current and for Release.
        const std::unique_ptr<GDLCache> entry = std::move(it->second);
        entries.erase(it);
        if (current == entry.get()) current = nullptr;
        entry->Release();
    }
    requestLock.Unlock();
}

void GDLManager::Clear()
{
    requestLock.Lock();
    for (auto& [name, entry] : entries) {
        entry->Release();
        entry.reset();
    }
    entries.clear();
    current = nullptr;
    requestLock.Unlock();
}

void GDLManager::Invalidate(const std::string& name)
{
    requestLock.Lock();
    for (auto& [key, entry] : entries) {
        // Matches the file last used, not the map key, so several entries may be marked.
        if (entry->lastFileName == name) entry->reload = entry->rebuild = true;
    }
    requestLock.Unlock();
}

}  // namespace archiCad::lib::gdl
