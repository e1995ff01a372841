// Loader plug-ins: the scan of the "plugins" folder, the registration function the
// plug-ins call, unloading, and the loader that forwards to a plug-in's functions.
#include "import/LoaderPlugins.h"

#include "foundation/ErrorReport.h"
#include "foundation/Folders.h"
#include "foundation/Paths.h"
#include "platform/host/ModuleLibrary.h"

namespace {

// Finds plug-in modules, lets each register its loaders, and later forwards an import to the
// functions registered. ScanPlugins puts the registry and the current module into the shared scan
// state and calls pluginMain, which calls back into RegisterPluginLoader. That function turns the
// arguments into a record and notes the module as in use. Loader_Plugin then calls through the
// record's function pointers, so the modules must stay loaded until the last such loader is done.
const char* const kPluginsUnavailable = "Some file formats may be unavailable.";

// The scan's state while a plug-in's pluginMain runs; registrations arrive only then.
struct ScanState {
    LoaderRegistry* registry = nullptr;
    host::Module* module = nullptr;
    // Reset before each file. If it is still false after pluginMain, the module is given up.
    bool registered = false;
};
// One object serves all registries, so two scans must not overlap.
ScanState scan;

std::string Text(const char* text) { return text ? text : ""; }

}  // namespace

// Frees the modules, so loaders made from plug-in records must be finished by then.
LoaderRegistry::~LoaderRegistry() { UnloadPlugins(); }

void LoaderRegistry::ScanPlugins(const std::string& pluginsFolder)
{
    scan.registry = this;
    for (const std::string& folder : tutil::ListFolder(pluginsFolder, "*", true, false, true)) {
        const std::string folderPath = tutil::JoinPath(pluginsFolder, folder);
        for (const std::string& file : tutil::ListFolder(folderPath, "*.tsp", true, true, false)) {
            scan.module = host::LoadModule(tutil::JoinPath(folderPath, file));
            scan.registered = false;
            if (!scan.module) {
                tutil::ShowErrorReport("Can not load the Tessaline Loader plugin\n\n" + file, kPluginsUnavailable);
                continue;
            }
            auto main = reinterpret_cast<LoaderPluginMain>(host::ModuleFunction(scan.module, "pluginMain"));
            if (main) {
                // The registration function is static because a plain C function pointer carries
                // no object; it finds its registry through the scan state.
                LoaderPluginHost pluginHost{&LoaderRegistry::RegisterPluginLoader};
                main(&pluginHost);
            }
            // Covers a module without the pluginMain export as well as one whose pluginMain
            // registered nothing. No record points into it, so it can be freed at once.
            if (!scan.registered) {
                tutil::ShowErrorReport("Can not register the Tessaline Loader plugin\n\n" + file, kPluginsUnavailable);
                host::FreeModule(scan.module);
            }
        }
    }
    // Clearing the state makes any later registration call return early without effect.
    scan = {};
}

bool LoaderRegistry::RegisterPluginLoader(const char* name, const char* version, const char* description,
                                          const char* guidText, LoaderPluginOpen fnOpen, LoaderPluginCount fnCount,
                                          LoaderPluginLoad fnLoad, LoaderPluginClose fnClose, uint64_t formatCount,
                                          const LoaderFormat* formats)
{
    // Outside a scan there is no module that could keep the functions loaded.
    LoaderRegistry* registry = scan.registry;
    if (!registry || !scan.module) return true;
    LoaderRecord record;
    record.name = Text(name);
    record.version = Text(version);
    record.description = Text(description);
    record.guid = tutil::GuidFromString(Text(guidText));
    // The format texts are copied so that no record points into a module once it is freed.
    for (uint64_t i = 0; formats && i < formatCount; ++i) {
        // Adding to the end of a deque does not move its elements, so the c_str pointers stored in
        // the formats stay valid as further texts arrive.
        const std::string& extension = registry->formatTexts.emplace_back(Text(formats[i].extension));
        const std::string& formatDescription = registry->formatTexts.emplace_back(Text(formats[i].description));
        record.formats.push_back({extension.c_str(), formatDescription.c_str(), formats[i].priority});
    }
    record.fnOpen = fnOpen;
    record.fnCount = fnCount;
    record.fnLoad = fnLoad;
    record.fnClose = fnClose;
    registry->RegisterLoader(std::move(record));
    // A module that registers several loaders is still held once in the set, and so is freed once.
    registry->modules.insert(scan.module);
    scan.registered = true;
    return true;
}

void LoaderRegistry::UnloadPlugins()
{
    for (host::Module* module : modules) host::FreeModule(module);
    // Emptying the set keeps the destructor from freeing the modules again after an explicit call.
    modules.clear();
}

bool Loader_Plugin::Open(const std::string& path, te3d::Scene* scene)
{
    // A plug-in without an open function counts as failing to open. The handle's address is passed
    // so that the plug-in can store its own pointer there.
    return record.fnOpen && record.fnOpen(&callbacks, &handle, path.c_str(), scene);
}

// The count function is optional, and without it the file counts as having one part to load.
int32_t Loader_Plugin::Count() { return record.fnCount ? record.fnCount(handle) : 1; }

bool Loader_Plugin::Load(double* scale, int16_t* orientation)
{
    return record.fnLoad && record.fnLoad(handle, scale, orientation);
}

void Loader_Plugin::Close()
{
    // The handle keeps its value afterwards, so this is to be called once per successful Open.
    if (record.fnClose) record.fnClose(handle);
}
