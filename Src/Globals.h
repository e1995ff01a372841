// plugin::Globals: the add-on's one global state object. Its reflected members are the
// preferences, saved and read in the text object format; the rest is the state that
// lives as long as the library.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Src/Bridge.h"
#include "Src/DisplayMode.h"
#include "Src/DragRecord.h"
#include "Src/UndoStack.h"
#include "foundation/Guid.h"
#include "libpart/LibraryPartWriter.h"
#include "libpart/te3d/LibraryObject.h"
#include "platform/dg/DGIcon.h"
#include "tclass/Class.h"
#include "tclass/VarDress.h"

class LoaderRegistry;
class SceneDocument;
namespace te3d {
class Scene;
}
namespace archiCad::ui {
class UIContext;
}
namespace lib {
class TessalineGDLHandler;
}
namespace tegl {
class TVulkan;
}

namespace plugin {

class Globals : public tclass::Class {
public:
    Globals();
    ~Globals() override;

    const tclass::ClassInfo* GetClassInfo() const override { return &StaticClassInfo(); }

    // The static instance, constructed on first use and living until unload.
    static Globals& Instance();

    // Dialog resource ids: a word, then eight pairs with both halves equal. Pair 6 is
    // the page of the object settings panel, pair 7 that of the Info Box panel.
    struct ResourceIds {
        int32_t word = 0;
        int16_t pairs[8][2] = {{3500, 3500}, {3501, 3501}, {3502, 3502}, {3505, 3505},
                               {3506, 3506}, {3507, 3507}, {3600, 3600}, {3601, 3601}};
    };
    ResourceIds resourceIds;
    std::map<int16_t, DG::Icon> icons;  // the add-on's resource icons by id
    Bridge bridge;

    // Preferences (the Dress lists them; defaults are the constructor's, but for the
    // three naming templates, which StartUp sets).
    int16_t selectedInACEvent = 2;
    int32_t triangleWarningAt = 100000;
    bool isDockingON_browser = true;
    bool isDockingON_tessaline = false;
    float colorOf3DViewBackground[3] = {0.9f, 0.9f, 0.9f};
    float colorOfFloorViewBackground[3] = {1.0f, 1.0f, 1.0f};
    float colorOfSelection[3] = {0.7f, 1.0f, 0.3f};
    float colorOfSelectionChild[3] = {0.35f, 0.45f, 0.35f};
    float colorOfHighlight[3] = {0.3f, 0.6f, 1.0f};
    float colorOfWire[3] = {0.2f, 0.2f, 0.2f};
    float colorOfVertexId[3] = {0.0f, 1.0f, 0.0f};
    float colorOfEdgeId[3] = {0.0f, 0.0f, 1.0f};
    float colorOfToolGuide[3] = {0.75f, 0.75f, 0.75f};
    float colorOfToolText[3] = {0.3f, 0.5f, 1.0f};
    int16_t selectionMode = 0;
    int16_t detailLevelTS = 0;
    int16_t detailLevelAC = 0;  // 0 full, 1 simplified, 2 schematic
    uint8_t isACSmoothingSimulated = 0;
    int32_t thumbnailBrowserSize = 300;
    int32_t thumbnailPreviewSize = 450;
    int32_t thumbnailFloorSize = 1000;
    int16_t layoutMode = 0;
    int16_t autoCheckUpdate = 0;
    std::string lastSkippedUpdate;

    // Not saved: the display modes, in the member order "Shaded", "Depth (Debug)",
    // "Floor", "Floor no Contour (Debug)", "EdgeIDs (Debug)", "Thumbnail (Debug)",
    // "Thumbnail Floor (Debug)", "ScanIds (Debug)".
    enum DisplayModeSlot { kShaded, kDepth, kFloor, kFloorNoContour, kEdgeIds, kThumbnail, kThumbnailFloor, kScanIds };
    tutil::Guid displayModeGuids[8];
    std::vector<DisplayMode> displayModes;
    uint64_t standardDisplayModeCount = 0;  // the modes offered to users come first
    // What the renderer draws with: one record per display mode, in the list's order.
    std::vector<tegl::ViewDisplayMode> viewDisplayModes;

    // Preferences.
    // Default loader per file extension: "|"-joined pairs of upper-case extension and
    // GUID text; read and written only by the loader registry.
    std::string formats_defaultLoaders;
    // defaultLibSaveMode, defaultLibAuthor, defaultLibDescription: what a new scene's
    // library-object settings start with.
    te3d::LibraryObjectDefaults libraryDefaults;
    // saveLibTo to saveTextureSubFolder: where parts and their textures are written.
    PartFolderSettings partFolders;
    uint8_t setAndActivateObjectTool = 1;
    uint8_t importTextures = 1;
    std::string materialNamingRule = "%LibObjectName%_%MaterialName%";
    uint8_t autoAssignCreatedMaterials = 1;
    uint8_t varrowen_removeACMaterials = 1;
    uint8_t varrowen_GDLdescsFromFile = 1;
    uint8_t varrowen_importMaterialsToAC = 1;
    uint8_t varrowen_savePLN = 1;
    std::string varrowen_changePostfixTo;

    // Not saved: the subsystems created at start, null before (a factory-made object
    // never has any). The UI context is the UI framework's own static one; the rest are
    // owned here and go, the document first, with the static instance at unload.
    archiCad::ui::UIContext* uiContext = nullptr;
    std::unique_ptr<tegl::TVulkan> vulkan;
    // The editor's one scene document with its loader registry, and the GDL handler that
    // answers the host's scripts from the document's scenes (made by StartDocument).
    std::unique_ptr<LoaderRegistry> loaders;
    std::unique_ptr<SceneDocument> sceneDocument;
    std::unique_ptr<lib::TessalineGDLHandler> gdlHandler;

    // Not saved: the drag that the item list started, empty outside one.
    DragRecord dragRecord;

    // Not saved: the editor's undo history, the ring of the recorded commands.
    plugin::UndoStack UndoStack;
    // Not saved: the seconds spent asking the update server, summed over the checks.
    float updateCheckSeconds = 0;

    // Start of the add-on in the host: naming defaults, subsystems, display modes, icon
    // table, installation check, preferences read again (defined with the add-on's start-up).
    void StartUp();
    void CreateSubsystems();
    // Loads the loaders, makes the document, installs its scene look-up for the GDL
    // handler and puts the handler into the bridge record. A second start keeps what
    // exists.
    void StartDocument();
    // Takes the handler out of the bridge record and deletes the scenes. UI thread.
    void StopDocument();
    // Valid between StartDocument and StopDocument.
    SceneDocument& Document() { return *sceneDocument; }
    // The document's active scene; null before the document starts and while no scene is active.
    te3d::Scene* ActiveScene() const;
    LoaderRegistry& Loaders() { return *loaders; }
    void BuildDisplayModes();
    // The first display mode whose GUID equals the given one, all 16 bytes compared, and
    // the renderer's record of it; null when there is none.
    const DisplayMode* FindDisplayMode(const tutil::Guid& guid) const;
    const tegl::ViewDisplayMode* FindViewDisplayMode(const tutil::Guid& guid) const;
    // The views draw with the display modes and read the drag record of this object.
    void InstallViewSettings();
    // Off-screen pictures are drawn on the device, at the picture sizes of the preferences
    // and in the display modes of the list; the material preview draws the document's
    // preview scene through them.
    void InstallSnapshots(tegl::TVulkan* device);
    void BuildIconTable();
    // Tells the user, one error alert each, which parts of the installation beside the
    // add-on are missing: the GDL extension, "plugins", "assets" or the preview scene.
    void CheckInstallation();
    // The icon stored under the id; an empty one is stored there first when absent.
    DG::Icon& FindIcon(int16_t resourceId);
    // Stores the level, hands it to the GDL handler and moves the check mark of the
    // "Detail Level (AC)" submenu; with redraw the host regenerates the placed parts. The host's answer, 0 without
    // redraw.
    int32_t SetDetailLevelAC(int16_t level, bool redraw);

    struct Dress : tclass::ClassDress {
        Dress();
    };

    static tclass::ClassInfo& StaticClassInfo();
    static void RegisterClass();
    static tclass::Class* Create();
};

}  // namespace plugin
