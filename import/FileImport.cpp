// One model file into a new scene: the loader chosen by GUID or extension, driven
// through open, count, load and close under the host's process window, and timed.
#include "import/FileImport.h"

#include <memory>

#include "foundation/FileNames.h"
#include "foundation/Files.h"
#include "foundation/NumberText.h"
#include "foundation/Paths.h"
#include "import/Loader.h"
#include "import/LoaderPlugins.h"
#include "import/LoaderRegistry.h"
#include "import/MessageLog.h"
#include "import/SceneDocument.h"
#include "import/SceneOperations.h"
#include "libpart/te3d/LibraryObject.h"
#include "libpart/te3d/Scene.h"
#include "libpart/te3d/TextureImages.h"
#include "platform/host/AddOnInterface.h"
#include "platform/win/WinThreads.h"
#include "t3d/CoordConversion.h"

// Turns a path into a filled scene and hands back a raw pointer. ImportFile picks a loader record,
// may answer with a scene that is already loaded, and otherwise builds a fresh scene that the
// loader fills through a callback table. The unit and orientation that Load reports go through
// StoreUnits into the scene's coordinate conversion, so that component must exist before loading.
// The flag below is shared by nested imports: whoever sets it opens the process window and also
// closes it.
bool importProgressOpen = false;

namespace {

// Presets that tell that the loader left a value alone.
constexpr double kPresetScale = -1000.0;
constexpr int16_t kPresetOrientation = -100;

void OpenProcessWindow(const std::string& title, int32_t phases)
{
    ACAPI_Interface(APIIo_InitProcessWindowID, const_cast<std::string*>(&title), &phases);
}

void NextProcessPhase(const std::string& text, int32_t maximum)
{
    ACAPI_Interface(APIIo_SetNextProcessPhaseID, const_cast<std::string*>(&text), &maximum);
}

void CloseProcessWindow()
{
    // Clearing the flag here lets the next import open a window of its own; without it, later
    // imports would run with their progress disabled.
    importProgressOpen = false;
    ACAPI_Interface(APIIo_CloseProcessWindowID, nullptr, nullptr);
}

// A preset that came back unchanged must not reach the scene: a negative scale would
// mirror and shrink the model, and -100 is no orientation. The file's own unit (scale 1)
// and the conversion's orientation stay instead, as with every loader run.
void StoreUnits(te3d::Scene& scene, double scale, int16_t orientation)
{
    t3d::CoordConversion* conversion = FindCoordConversion(scene);
    if (!conversion) return;
    // The exact comparison works because an untouched preset is still the same double. A reported
    // 0.001 is stored as it is, while -1000 becomes 1.
    conversion->scale = scale == kPresetScale ? 1.0 : scale;
    if (orientation != kPresetOrientation) conversion->orient = orientation;
}

}  // namespace

te3d::Scene* SceneDocument::ImportFile(const std::string& path, bool forceNew, tutil::Guid& loaderGuid, MessageLog& log,
                                       bool& alreadyOpen, float& seconds, bool withProgress,
                                       const std::string& picturePath)
{
    seconds = 0;
    alreadyOpen = false;
    const std::string normalized = tutil::NormalizePath(path, true, false);
    const std::string extension = tutil::FileExtension(normalized);

    // The requested GUID is tried first, and the extension alone decides when that finds nothing.
    // The caller's GUID is then overwritten with the loader actually used, or cleared when there
    // is none.
    const LoaderRecord* record = loaders ? loaders->FindByGuid(loaderGuid, extension) : nullptr;
    if (!record && loaders) record = loaders->FindForExtension(extension);
    if (!record) {
        loaderGuid = {};
        return nullptr;
    }
    loaderGuid = record->guid;
    if (!forceNew) {
        // The comparison relies on filePath holding a normalized path, which is how this method
        // stores it after a load. The scene returned here is one the document already lists, not a
        // new one.
        for (te3d::Scene* scene : selectedScenes) {
            if (scene->filePath == normalized) {
                alreadyOpen = true;
                return scene;
            }
        }
    }

    auto scene = std::make_unique<te3d::Scene>();
    // A record with a factory makes its own loader; one without is served by the plugin wrapper
    // built from the record.
    std::unique_ptr<Loader> loader(record->create ? record->create() : new Loader_Plugin(*record));
    if (!loader) return nullptr;

    // The table given to the loader points at this local state and at the caller's log, so its
    // callbacks are meant for use during this call.
    LoaderProgressState progress;
    LoaderCallbackTable table{};
    LoaderCallbackTable::Fill(table);
    table.progress.state = &progress;
    table.log.log = &log;
    loader->callbacks = table;

    if (te3d::LibraryObject* libraryObject = AddLibraryObject(*scene)) libraryObject->ApplyDefaults(LibraryDefaults());
    AddCoordConversion(*scene);
    scene->SetName("Unknown");
    scene->loaderGuid = record->guid;
    const std::string sceneName = tutil::FileName(normalized, true);

    // Only an import that opened the process window itself shows progress in it.
    const win::clock_t start = win::clock();
    bool ownWindow = false;
    if (withProgress && !importProgressOpen) {
        ownWindow = true;
        importProgressOpen = true;
        OpenProcessWindow("Tessaline - Import", 2);
        NextProcessPhase("Opening file...", 100);
        progress.scale = 1.0f;
    }
    progress.disabled = !ownWindow;

    if (!loader->Open(normalized, scene.get())) {
        if (ownWindow) CloseProcessWindow();
        log.Add(logError, "The " + record->name + " loader was not able to open the file!", logNotOpened);
        return nullptr;
    }

    // Count comes after a successful Open and sets the maximum of the second phase.
    const int32_t count = loader->Count();
    if (ownWindow) {
        NextProcessPhase("Loading data...", count);
        progress.position = 0;
        progress.lastPercent = 0;
        // One item's share of 100 percent: 250 items give 0.4 each. A count of zero gives 0
        // instead of a division by zero.
        progress.scale = count > 0 ? 100.0f / static_cast<float>(count) : 0.0f;
    }
    double scale = kPresetScale;
    int16_t orientation = kPresetOrientation;
    loader->Load(&scale, &orientation);
    StoreUnits(*scene, scale, orientation);
    loader->Close();

    scene->filePath = normalized;
    // The name is set after Load, so the file name replaces both "Unknown" and whatever name the
    // loader gave.
    scene->SetName(sceneName);
    scene->SetId(sceneName);
    if (withProgress) {
        // The list takes the raw pointer while the unique_ptr still owns the scene. No return may
        // be added between here and the release, or the list would keep a dangling pointer.
        selectedScenes.push_back(scene.get());
        NoteEditorScenes();
    }
    if (!picturePath.empty() && tutil::FileCanBeOpened(picturePath))
        te3d::LoadFileViaHost(scene->snapshot, picturePath, false);

    const win::clock_t end = win::clock();
    if (ownWindow) CloseProcessWindow();
    // The clock counts milliseconds, so a difference of 2500 is reported as 2.5 seconds.
    seconds = static_cast<float>((end - start) / 1000.0);
    if (withProgress)
        MessageLog::LogGlobal("Import time: " + tutil::FloatToText(seconds) + " sec - \"" + sceneName + "\"");
    return scene.release();
}

namespace LibraryObjectName {

bool Check(SceneDocument& document) { return Check(document.ActiveScene()); }

bool Check(te3d::Scene* scene)
{
    if (!scene) return false;
    // The check gets a copy, so a refused name leaves the scene as it was.
    std::string name = scene->GetName();
    if (!FileNames::CheckCharacters("The name of the Library Object will be the name of the saved file too, so "
                                    "only file system compatible characters are allowed",
                                    name, true))
        return false;
    scene->SetName(name);
    return true;
}

}  // namespace LibraryObjectName
