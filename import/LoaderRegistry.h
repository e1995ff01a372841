// The loader records and the extension table built from them: per file extension, the
// loaders in the order in which they are offered (the default loader first, then by
// priority, then in registration order). The default loader of an extension is kept
// in the preference formats_defaultLoaders, which the registry's owner hands it.
#pragma once

#include <cstdint>
#include <deque>
#include <set>
#include <string>
#include <vector>

#include "foundation/Guid.h"
#include "import/LoaderPluginInterface.h"

class Loader;

namespace host {
struct Module;
}

struct LoaderRecord {
    std::string name;
    std::string version;
    std::string description;
    tutil::Guid guid;  // zero when the registration's text did not parse
    std::vector<LoaderFormat> formats;
    // A plug-in loader's functions; null for built-in loaders.
    LoaderPluginOpen fnOpen = nullptr;
    LoaderPluginCount fnCount = nullptr;
    LoaderPluginLoad fnLoad = nullptr;
    LoaderPluginClose fnClose = nullptr;
    Loader* (*create)() = nullptr;  // set for built-in loaders

    // The first format of that extension, compared in upper case; or null.
    const LoaderFormat* FindFormat(const std::string& extension) const;
};

struct ExtensionEntry {
    std::string extension;  // as its first loader's format gives it
    std::string description;
    std::vector<const LoaderRecord*> loaders;
};

class LoaderRegistry {
public:
    // Keeps the default loaders in a text of its own.
    LoaderRegistry() = default;
    // Reads and rewrites the default loaders in the owner's preference: "|"-joined pairs
    // of upper-case extension and GUID text. The text must outlive the registry.
    explicit LoaderRegistry(std::string& defaultLoadersPreference) : defaultLoaders(&defaultLoadersPreference) {}
    ~LoaderRegistry();
    LoaderRegistry(const LoaderRegistry&) = delete;
    LoaderRegistry& operator=(const LoaderRegistry&) = delete;

    // Start-up: loads the plug-ins, registers the built-in loader and builds the
    // extension table.
    void LoadAll();
    // Loads every "*.tsp" file one level below the folder, sorted without regard to
    // case; each must register its loaders from its pluginMain. Failures are reported.
    void ScanPlugins(const std::string& pluginsFolder);
    // The registration function handed to plug-ins; valid only while a scan calls a
    // plug-in's pluginMain. Copies the texts, including the format texts.
    static bool RegisterPluginLoader(const char* name, const char* version, const char* description,
                                     const char* guidText, LoaderPluginOpen fnOpen, LoaderPluginCount fnCount,
                                     LoaderPluginLoad fnLoad, LoaderPluginClose fnClose, uint64_t formatCount,
                                     const LoaderFormat* formats);
    // Frees the plug-in modules; their records stay, but nothing may call them after.
    void UnloadPlugins();
    size_t ModuleCount() const { return modules.size(); }
    // Appends a record; the table is rebuilt by the caller's next RebuildExtensionTable.
    void RegisterLoader(LoaderRecord record);
    void RebuildExtensionTable();

    const ExtensionEntry* FindExtensionEntry(const std::string& extension) const;
    const LoaderRecord* FindForExtension(const std::string& extension) const;
    // Null when no record has the GUID, or when it does not handle a non-empty extension.
    const LoaderRecord* FindByGuid(const tutil::Guid& guid, const std::string& extension) const;
    int32_t CountLoadersForExtension(const std::string& extension) const;

    // The preferred loader of the extension, or the zero GUID.
    tutil::Guid GetDefaultLoader(const std::string& extension) const;
    // The zero GUID removes the preference. Rewrites the preference and rebuilds the table.
    void SetDefaultLoader(const std::string& extension, const tutil::Guid& guid);

    const std::deque<LoaderRecord>& Records() const { return records; }
    const std::vector<ExtensionEntry>& Entries() const { return entries; }

private:
    std::string ownDefaultLoaders;
    std::string* defaultLoaders = &ownDefaultLoaders;
    std::set<host::Module*> modules;      // the loaded plug-ins, each once
    std::deque<std::string> formatTexts;  // plug-in format texts; stable addresses
    std::deque<LoaderRecord> records;     // registration order; stable addresses
    std::vector<ExtensionEntry> entries;
};
