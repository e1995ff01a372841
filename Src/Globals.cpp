// The global state object, its registration and its preference schema.
#include "Src/Globals.h"

#include "Src/SceneCommandsInstall.h"
#include "foundation/UserInterface.h"
#include "import/LoaderRegistry.h"
#include "import/SceneDocument.h"
#include "libpart/GdlHandler.h"
#include "tclass/MemberOffset.h"
#include "view/Snapshot.h"
#include "vulkan/MainDevice.h"

namespace plugin {

namespace {

// In the member order of displayModeGuids.
constexpr const char* kDisplayModeGuids[8] = {
    "1F4A9B30-C2D5-4E67-8A19-5B3C7D2E6F04", "2B6C0D19-E4A7-4F35-9D28-1A7E5C3B9F60",
    "3D8E2F47-A6B9-4C50-8E37-2C9F6A1D4B75", "4E9F3A52-B7C0-4D61-9F48-3D0A7B2E5C86",
    "5F0A4B63-C8D1-4D72-8A59-4E1B8C3F6D97", "6A1B5C74-D8F2-4F83-9B6A-5F2C9D4A7E08",
    "7B2C6D85-EAF3-4094-8C7B-603DAE5B8F19", "8C3D7E96-FB04-41A5-9D8C-714EBF6C9A2B",
};

}  // namespace

// Offsets of the preferences inside the grouped members.
#define TSL_DEFAULTS_OFFSET(member) \
    (TCLASS_OFFSET(Globals, libraryDefaults) + offsetof(te3d::LibraryObjectDefaults, member))
// Adds the place of partFolders in Globals to the place of the field in PartFolderSettings, so a
// nested preference can be registered like a direct member.
#define TSL_FOLDERS_OFFSET(member) (TCLASS_OFFSET(Globals, partFolders) + offsetof(PartFolderSettings, member))

Globals::Globals()
{
    // Slot i takes text i, so the third text ends up at index 2, which is kFloor. The texts, the
    // slots and DisplayModeSlot have to keep one common order.
    for (int i = 0; i < 8; ++i) displayModeGuids[i] = tutil::GuidFromString(kDisplayModeGuids[i]);
}

Globals::~Globals()
{
    // Done first, while all members still exist: it empties the bridge's handler fields and
    // uninstalls the scene look-up, which itself goes through Instance(). Without a document it
    // returns at once.
    StopDocument();
    // The device and the display modes the snapshots draw in go with the global state.
    tegl::Snapshots() = {};
    RemoveSceneCommands();
    // Only CreateSubsystems sets uiContext, so destroying an object made by Create leaves the
    // installed interface alone. The context is the framework's static one and is not deleted
    // here.
    if (uiContext) tutil::InstallUserInterface(nullptr);
}

// The map's operator[] does the inserting. Map nodes do not move, so the returned reference stays
// valid while icons are added under other ids.
DG::Icon& Globals::FindIcon(int16_t resourceId) { return icons[resourceId]; }

Globals& Globals::Instance()
{
    // The constructor must not call Instance(), as re-entering the initialisation of a local
    // static is undefined.
    static Globals instance;
    return instance;
}

// Describes each preference by name, kind and byte offset, so that generic code can reach it in
// any Globals object. The Add call has to fit the declared member: AddInt16Var for int16_t,
// AddInt32Var for int32_t, AddBoolVar for the one-byte bool and uint8_t flags.
Globals::Dress::Dress()
{
    name = "Globals";
    const tclass::EnumTable selectionModes = {{"item", "Item", ""},
                                              {"material", "Material", ""},
                                              {"vert", "Vertex", ""},
                                              {"edge", "Edge", ""},
                                              {"poly", "Polygon", ""}};
    const tclass::EnumTable detailLevels = {{"full", " Full", "detail::high"},
                                            {"simplified", " Simplified", "detail::middle"},
                                            {"schematic", " Schematic", "detail::low"}};
    // The rows stand in the order of the values that ChooseHostSelectionAction switches on. The
    // default 2 is "pet" and leads to the pop-up; 3 is "pet_open", which opens the editor if its
    // palette is open and the pop-up otherwise. Moving a row would part the name from the
    // behaviour.
    const tclass::EnumTable selectedInACEvents = {{"disabled", " Disabled", ""},
                                                  {"disabled_open", " Disabled | Open", ""},
                                                  {"pet", " Pet", ""},
                                                  {"pet_open", " Pet | Open", ""},
                                                  {"open", " Open", ""}};
    const tclass::EnumTable updateChecks = {
        {"enabled", "Enabled", ""}, {"onlyMainVersion", "Only Main Versions", ""}, {"disabled", "Disabled", ""}};
    const tclass::EnumTable libraryPlaces = {{"embedded", "use Embedded", ""}, {"custom", "use Custom Folder", ""}};
    // "embedded" is the second row here but the first in libraryPlaces, so a number taken from
    // saveTextureTo does not mean the same in saveLibTo.
    const tclass::EnumTable texturePlaces = {
        {"importFolder", "to Import folder", ""}, {"embedded", "to Embedded", ""}, {"custom", "to Custom Folder", ""}};

    // The toolbar tells the selection mode from the other settings by this index.
    AddEnumMember("selectionMode", TCLASS_OFFSET(Globals, selectionMode), selectionModes)->key = 0;
    AddEnumMember("detailLevelTS", TCLASS_OFFSET(Globals, detailLevelTS), detailLevels);
    // Kept as a plain number, without the name table that detailLevelTS gets. StartDocument hands
    // it to the GDL handler as its starting host detail level.
    AddInt16Var("detailLevelAC", TCLASS_OFFSET(Globals, detailLevelAC));
    AddBoolVar("isACSmoothingSimulated", TCLASS_OFFSET(Globals, isACSmoothingSimulated));
    AddEnumMember("selectedInACEvent", TCLASS_OFFSET(Globals, selectedInACEvent), selectedInACEvents);
    // StartUp copies this into the editor's view settings, after the preferences have been read.
    AddInt32Var("triangleWarningAt", TCLASS_OFFSET(Globals, triangleWarningAt));
    // The offset is that of the first of three consecutive floats, so the members registered this
    // way must stay float[3].
    AddFloat3Var("colorOf3DViewBackground", TCLASS_OFFSET(Globals, colorOf3DViewBackground));
    AddFloat3Var("colorOfFloorViewBackground", TCLASS_OFFSET(Globals, colorOfFloorViewBackground));
    AddFloat3Var("colorOfSelection", TCLASS_OFFSET(Globals, colorOfSelection));
    AddFloat3Var("colorOfSelectionChild", TCLASS_OFFSET(Globals, colorOfSelectionChild));
    AddFloat3Var("colorOfHighlight", TCLASS_OFFSET(Globals, colorOfHighlight));
    AddFloat3Var("colorOfWire", TCLASS_OFFSET(Globals, colorOfWire));
    AddFloat3Var("colorOfVertexId", TCLASS_OFFSET(Globals, colorOfVertexId));
    AddFloat3Var("colorOfEdgeId", TCLASS_OFFSET(Globals, colorOfEdgeId));
    AddFloat3Var("colorOfToolGuide", TCLASS_OFFSET(Globals, colorOfToolGuide));
    AddFloat3Var("colorOfToolText", TCLASS_OFFSET(Globals, colorOfToolText));
    AddBoolVar("isDockingON_browser", TCLASS_OFFSET(Globals, isDockingON_browser));
    AddBoolVar("isDockingON_tessaline", TCLASS_OFFSET(Globals, isDockingON_tessaline));
    AddInt32Var("thumbnailBrowserSize", TCLASS_OFFSET(Globals, thumbnailBrowserSize));
    AddInt32Var("thumbnailPreviewSize", TCLASS_OFFSET(Globals, thumbnailPreviewSize));
    AddInt32Var("thumbnailFloorSize", TCLASS_OFFSET(Globals, thumbnailFloorSize));
    AddInt16Var("layoutMode", TCLASS_OFFSET(Globals, layoutMode));
    AddEnumMember("autoCheckUpdate", TCLASS_OFFSET(Globals, autoCheckUpdate), updateChecks);
    AddStringVar("lastSkippedUpdate", TCLASS_OFFSET(Globals, lastSkippedUpdate));
    AddStringVar("formats_defaultLoaders", TCLASS_OFFSET(Globals, formats_defaultLoaders));
    // The scene document holds a pointer to libraryDefaults, so values written through these
    // offsets reach it without a copy.
    AddEnumMember("defaultLibSaveMode", TSL_DEFAULTS_OFFSET(saveMode), te3d::SaveModeNames());
    AddStringVar("defaultLibAuthor", TSL_DEFAULTS_OFFSET(author));
    AddStringVar("defaultLibDescription", TSL_DEFAULTS_OFFSET(description));
    AddEnumMember("saveLibTo", TSL_FOLDERS_OFFSET(saveLibTo), libraryPlaces);
    AddStringVar("saveLibCustomFolder", TSL_FOLDERS_OFFSET(saveLibCustomFolder));
    AddBoolVar("saveLibHasSubFolder", TSL_FOLDERS_OFFSET(saveLibHasSubFolder));
    // StartUp puts a default into this and saveTextureSubFolder before it reads the preferences;
    // setting them afterwards would overwrite what the user stored.
    AddStringVar("saveLibSubFolder", TSL_FOLDERS_OFFSET(saveLibSubFolder));
    AddEnumMember("saveTextureTo", TSL_FOLDERS_OFFSET(saveTextureTo), texturePlaces);
    AddStringVar("saveTextureCustomFolder", TSL_FOLDERS_OFFSET(saveTextureCustomFolder));
    AddBoolVar("saveTextureHasSubFolder", TSL_FOLDERS_OFFSET(saveTextureHasSubFolder));
    AddStringVar("saveTextureSubFolder", TSL_FOLDERS_OFFSET(saveTextureSubFolder));
    AddBoolVar("setAndActivateObjectTool", TCLASS_OFFSET(Globals, setAndActivateObjectTool));
    AddBoolVar("importTextures", TCLASS_OFFSET(Globals, importTextures));
    AddStringVar("materialNamingRule", TCLASS_OFFSET(Globals, materialNamingRule));
    AddBoolVar("autoAssignCreatedMaterials", TCLASS_OFFSET(Globals, autoAssignCreatedMaterials));
    AddBoolVar("varrowen_removeACMaterials", TCLASS_OFFSET(Globals, varrowen_removeACMaterials));
    AddBoolVar("varrowen_GDLdescsFromFile", TCLASS_OFFSET(Globals, varrowen_GDLdescsFromFile));
    AddBoolVar("varrowen_importMaterialsToAC", TCLASS_OFFSET(Globals, varrowen_importMaterialsToAC));
    AddBoolVar("varrowen_savePLN", TCLASS_OFFSET(Globals, varrowen_savePLN));
    AddStringVar("varrowen_changePostfixTo", TCLASS_OFFSET(Globals, varrowen_changePostfixTo));
}

tclass::ClassInfo& Globals::StaticClassInfo()
{
    // A local static exists from the first call, whatever the order in which other statics are
    // initialised, and gives all Globals objects the same record.
    static tclass::ClassInfo record;
    return record;
}

void Globals::RegisterClass()
{
    // Fills the shared record with the class name, the member description and the factory.
    // GetClassInfo hands out that same record, so this has to run before anything relies on its
    // contents.
    tclass::ClassInfo::RegisterUnder(StaticClassInfo(), nullptr, "Globals", "", 0, new Dress, false, &Create);
}

// Makes an object separate from Instance(), with default preferences and no subsystems. It comes
// from a plain new, so whoever receives it has to see to its deletion.
tclass::Class* Globals::Create() { return new Globals; }

}  // namespace plugin
