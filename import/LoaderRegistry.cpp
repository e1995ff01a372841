// The loader registry and its extension table.
#include "import/LoaderRegistry.h"

#include "foundation/DeveloperSwitches.h"
#include "foundation/InstallationFolders.h"
#include "foundation/StringSplit.h"
#include "foundation/TextTransforms.h"
#include "import/LoaderAssimp.h"

namespace {

// Keeps the loader records and derives from them, per file extension, the ordered list of loaders.
// Records are only ever appended, while the extension table is rebuilt from scratch after changes.
// The table holds pointers to the records, and its order depends on the default loaders read from
// the preference text. Lookups compare extensions in upper case, so "obj" and "OBJ" find the same
// entry.
std::string Text(const char* text) { return text ? text : ""; }

}  // namespace

const LoaderFormat* LoaderRecord::FindFormat(const std::string& extension) const
{
    const std::string wanted = tutil::ToUpper(extension);
    for (const LoaderFormat& format : formats)
        if (tutil::ToUpper(Text(format.extension)) == wanted) return &format;
    return nullptr;
}

// Plug-ins are registered ahead of the built-in loader, so at equal priority theirs come first.
// The table is built last because registering does not update it.
void LoaderRegistry::LoadAll()
{
    ScanPlugins(tutil::PluginsFolder());
    RegisterLoader(LoaderAssimp::MakeRecord(GetDebugLevel()));
    RebuildExtensionTable();
}

// Until the next rebuild the record can be found by GUID but not yet by extension.
void LoaderRegistry::RegisterLoader(LoaderRecord record) { records.push_back(std::move(record)); }

// Inserts each record's formats one by one into the list for their extension. The default loader
// goes to the front; another goes before the first loader with a higher priority number, or to the
// end. With priorities 0 and 2 listed, a new 1 lands between them, while a new 2 goes last, which
// keeps registration order among equals.
void LoaderRegistry::RebuildExtensionTable()
{
    entries.clear();
    for (const LoaderRecord& record : records) {
        for (const LoaderFormat& format : record.formats) {
            const std::string extension = Text(format.extension);
            const tutil::Guid preferred = GetDefaultLoader(extension);
            // The lookup is const for outside callers; the entry itself belongs to this object's
            // own vector, so it may be changed here.
            auto* entry = const_cast<ExtensionEntry*>(FindExtensionEntry(extension));
            if (!entry) {
                entries.push_back({extension, Text(format.description), {&record}});
                continue;
            }
            // The zero GUID is no default: a loader whose GUID text did not parse has it.
            const bool hasDefault = !preferred.IsNull();
            size_t j = 0;
            if (!hasDefault || record.guid != preferred) {
                j = entry->loaders.size();
                for (size_t i = 0; i < entry->loaders.size(); ++i) {
                    const LoaderRecord* other = entry->loaders[i];
                    // The default loader is passed over, so nothing is placed ahead of it,
                    // whatever its priority number.
                    if (hasDefault && other->guid == preferred) continue;
                    const LoaderFormat* otherFormat = other->FindFormat(extension);
                    if (otherFormat && format.priority < otherFormat->priority) {
                        j = i;
                        break;
                    }
                }
            }
            entry->loaders.insert(entry->loaders.begin() + static_cast<std::ptrdiff_t>(j), &record);
            // A new front loader also determines the spelling and description shown for the
            // extension.
            if (j == 0) {
                entry->extension = extension;
                entry->description = Text(format.description);
            }
        }
    }
}

const ExtensionEntry* LoaderRegistry::FindExtensionEntry(const std::string& extension) const
{
    const std::string wanted = tutil::ToUpper(extension);
    for (const ExtensionEntry& entry : entries)
        if (tutil::ToUpper(entry.extension) == wanted) return &entry;
    return nullptr;
}

// The front loader is the default one if set and registered for the extension, otherwise the one
// with the lowest priority number. Null means that no loader handles the extension.
const LoaderRecord* LoaderRegistry::FindForExtension(const std::string& extension) const
{
    const ExtensionEntry* entry = FindExtensionEntry(extension);
    return entry && !entry->loaders.empty() ? entry->loaders.front() : nullptr;
}

const LoaderRecord* LoaderRegistry::FindByGuid(const tutil::Guid& guid, const std::string& extension) const
{
    for (const LoaderRecord& record : records) {
        if (record.guid != guid) continue;
        // The first record with the GUID decides; later ones are not tried if it lacks the
        // extension.
        if (!extension.empty() && !record.FindFormat(extension)) return nullptr;
        return &record;
    }
    return nullptr;
}

int32_t LoaderRegistry::CountLoadersForExtension(const std::string& extension) const
{
    const ExtensionEntry* entry = FindExtensionEntry(extension);
    return entry ? static_cast<int32_t>(entry->loaders.size()) : 0;
}

tutil::Guid LoaderRegistry::GetDefaultLoader(const std::string& extension) const
{
    const std::string wanted = tutil::ToUpper(extension);
    const std::vector<std::string> fields = tutil::Split(*defaultLoaders, "|", true);
    // Fields alternate between extension and GUID text. In "OBJ|A|FBX|B", asking for "fbx" matches
    // field 2 and parses field 3. A last field without a partner is ignored.
    for (size_t i = 0; i + 1 < fields.size(); i += 2)
        if (fields[i] == wanted) return tutil::GuidFromString(fields[i + 1]);
    return {};
}

void LoaderRegistry::SetDefaultLoader(const std::string& extension, const tutil::Guid& guid)
{
    const std::string wanted = tutil::ToUpper(extension);
    std::string& setting = *defaultLoaders;
    // The pairs are split off before the text is cleared, since setting refers to the preference
    // itself.
    const std::vector<std::string> fields = tutil::Split(setting, "|", true);
    setting.clear();
    auto append = [&setting](const std::string& field, const std::string& guidText) {
        if (!setting.empty()) setting += "|";
        setting += field + "|" + guidText;
    };
    bool found = false;
    // Rewrites the pairs in their old order. Setting OBJ to C turns "OBJ|A|FBX|B" into
    // "OBJ|C|FBX|B".
    for (size_t i = 0; i + 1 < fields.size(); i += 2) {
        std::string guidText = fields[i + 1];
        if (fields[i] == wanted) {
            found = true;
            // Skipping the append drops the pair, and found is already true, so it is not added
            // again below.
            if (guid.IsNull()) continue;
            guidText = tutil::GuidToString(guid);
        }
        append(fields[i], guidText);
    }
    if (!found) append(wanted, tutil::GuidToString(guid));
    // The default loader affects the order of each list, so the table must follow the changed
    // preference.
    RebuildExtensionTable();
}
