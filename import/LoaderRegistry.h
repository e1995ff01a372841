// The loader records and the extension table built from them: per file extension, the
// loaders in the order in which they are offered (the default loader first, then by
// priority, then in registration order). The default loader of an extension is kept
// in the preference formats_defaultLoaders.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "foundation/Guid.h"

class Loader;

// Its layout is part of the plug-in interface. The texts are not copied.
struct LoaderFormat {
    const char* extension;    // without dot, any case; null counts as empty
    const char* description;
    int32_t priority;         // lower first; 0 marks the recommended loader
};
static_assert(sizeof(LoaderFormat) == 24);

struct LoaderRecord {
    std::string name;
    std::string version;
    std::string description;
    tutil::Guid guid;  // zero when the registration's text did not parse
    std::vector<LoaderFormat> formats;
    Loader* (*create)() = nullptr;  // set for built-in loaders

    // The first format of that extension, compared in upper case; or null.
    const LoaderFormat* FindFormat(const std::string& extension) const;
};

struct ExtensionEntry {
    std::string extension;    // as its first loader's format gives it
    std::string description;
    std::vector<const LoaderRecord*> loaders;
};

class LoaderRegistry {
public:
    // Start-up: registers the built-in loader and builds the extension table.
    void LoadAll();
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
    std::deque<LoaderRecord> records;   // registration order; stable addresses
    std::vector<ExtensionEntry> entries;
};
