// The toolbar's control actions: the bound settings (selection mode, detail level, smoothing
// simulation, layout mode), undo and redo with their lists, the slot commands and the
// buttons that run by name.
#include <vector>

#include "LIB_ArchiCad/UIContext.h"
#include "LIB_ArchiCad/UIDialog.h"
#include "LIB_ArchiCad/UIView.h"
#include "Src/Globals.h"
#include "Src/OpenCommands.h"
#include "Src/PageOptions.h"
#include "Src/PaletteGuids.h"
#include "Src/WebLinks.h"
#include "import/HostElementImport.h"
#include "import/SceneDocument.h"
#include "libpart/GdlSceneCache.h"
#include "libpart/te3d/Mesh.h"
#include "libpart/te3d/Scene.h"
#include "vulkan/scene/DeviceLock.h"

namespace ui {

namespace {

// Null for a control with no binding; OnControlAction then falls back to the control's idName.
const tclass::Dress* BoundMember(const archiCad::ui::UIControl& control) { return control.GetBinding().descriptor; }

// Tells a bound setting from one of the toolbar's own slots by the class name of the bound object.
// The key alone can't: 0 is both kSlotUIEditor and the selection mode's index.
bool BoundToGlobals(const archiCad::ui::UIControl& control)
{
    const archiCad::ui::Binding binding = control.GetBinding();
    const tclass::Class* object = binding.First();
    const tclass::ClassInfo* info = object ? object->GetClassInfo() : nullptr;
    // A true answer also promises a non-null descriptor, which OnGlobalsChanged dereferences
    // without checking.
    return binding.descriptor && info && info->name == "Globals";
}

// The split button's value: the 1-based number of the chosen entry.
uint32_t ChosenEntry(const archiCad::ui::UIControl& control)
{
    // Without a dialog item there is no list to ask, and 0 makes the caller do nothing.
    if (control.itemId == 0) return 0;
    const int32_t value = DGGetItemValLong(control.DialogId(), control.itemId);
    // A negative value must not reach the cast, which would turn it into a huge step count.
    return value > 0 ? static_cast<uint32_t>(value) : 0;
}

}  // namespace

te3d::Scene* PageOptions::ActiveScene() { return plugin::Globals::Instance().ActiveScene(); }

// Called at the end of the create and update commands, also when the part could not be written.
void PageOptions::PostChangeEvents()
{
    archiCad::ui::UIContext& context = archiCad::ui::UIContext::Get();
    context.PostEvent("item_selectionChanged", this, nullptr, false, 0);
    context.PostEvent("itemValueChanged", this, nullptr, false, 0);
}

// The order of the tests matters: settings first, because their keys overlap the slot keys, then
// undo and redo by name, then the slots, and last the commands by name.
void PageOptions::OnControlAction(archiCad::ui::UIControl& control, int16_t message, DGMessageData, bool&)
{
    if (BoundToGlobals(control)) return OnGlobalsChanged(control);
    plugin::UndoStack& undo = plugin::Globals::Instance().UndoStack;
    if (control.idName == "doUndo" || control.idName == "doRedo") {
        uint32_t count = 0;
        if (message == kClickMessage) count = 1;
        // The lists are numbered from 1 with the nearest step first, so an entry's number is its
        // step count: choosing "3 | ..." in the undo list calls Undo(3), while a click on the main
        // part calls Undo(1).
        if (message == kChangeMessage) count = ChosenEntry(control);
        if (count == 0) return;
        return control.idName == "doUndo" ? undo.Undo(count) : undo.Redo(count);
    }
    const tclass::Dress* slot = BoundMember(control);
    // No slot has key -1, so an unbound control reaches the default case and runs by its idName.
    // Slots 3 to 5 end there too, and RunCommand ignores names it does not know.
    switch (slot ? slot->key : int16_t{-1}) {
    case kSlotUIEditor: return archiCad::ui::UIContext::Get().OpenPaletteByName("uiEdit", nullptr);
    case kSlotPreferences: return archiCad::ui::UIContext::Get().OpenPaletteByName("preferences", nullptr);
    case kSlotHelp: return WebLinks::OpenManualPage();
    case kSlotCreate: return CreateLibraryObject();
    case kSlotUpdate: return UpdateLibraryObject();
    case kSlotMenu: return ShowMenu();
    default: return RunCommand(control.idName);
    }
}

void PageOptions::OnGlobalsChanged(archiCad::ui::UIControl& control)
{
    archiCad::ui::UIContext& context = archiCad::ui::UIContext::Get();
    const tclass::Dress* member = BoundMember(control);
    const std::string& name = member->name;
    // The selection mode is the one member of the settings with binding index 0.
    if (member->key == 0) {
        if (!ActiveScene()) return;
        context.PostEvent("item_selectionChanged", this, nullptr, false, 0);
        // The sender is this page, so that OnMessage skips the event and does not refresh the
        // toolbar for its own change.
        context.PostEvent("tsSelectionModeChanged", this, nullptr, false, 0);
    } else if (name == "detailLevelTS") {
        te3d::Scene* scene = ActiveScene();
        if (!scene) return;
        {
            // The view threads draw from the buffers released here.
            tutil::ScopedLock lock(tgl::DeviceLock());
            // Components that are not meshes are passed over by the cast.
            for (t3d::Item* item : scene->components)
                if (auto* mesh = dynamic_cast<te3d::Mesh*>(item))
                    for (te3d::DisplayBufferSet& set : mesh->displaySets) te3d::Mesh::ReleaseDisplayBuffers(set);
        }
        // Posted after the inner block has ended, so the device lock is no longer held by this
        // method.
        context.PostEvent("tsDetailLevelChanged", this, nullptr, false, 0);
    } else if (name == "isACSmoothingSimulated") {
        context.PostEvent("itemValueChanged", this, nullptr, false, 0);
    } else if (name == "layoutMode") {
        ApplyLayoutMode();
    }
}

void PageOptions::ApplyLayoutMode()
{
    bool right = false, small = false;
    // Mode 0 shows both views, 1 only "right", 2 neither; another value leaves the palette as it
    // is.
    switch (plugin::Globals::Instance().layoutMode) {
    case 0: right = small = true; break;
    case 1: right = true; break;
    case 2: break;
    default: return;
    }
    // Both views are set whatever the first one answered.
    const bool rightChanged = SetPaletteViewVisible("right", right);
    const bool smallChanged = SetPaletteViewVisible("smallGLs", small);
    // One rebuild serves both changes, and none happens when the views already match the mode.
    if ((rightChanged || smallChanged) && hostView) hostView->Owner().Rebuild();
}

// Searches from the root view of the whole hosting dialog, so it reaches views outside this
// toolbar. It only sets the flag; the caller has to rebuild the dialog for the change to show.
bool PageOptions::SetPaletteViewVisible(const std::string& viewName, bool visible)
{
    if (!hostView) return false;
    archiCad::ui::UIView* view = hostView->Owner().rootView.FindByIdName(viewName);
    if (!view || view->isVisible == visible) return false;
    view->isVisible = visible;
    return true;
}

// Shared by the toolbar's buttons and ShowMenu, so a name has to match both the control's idName
// and the menu command, as "open" does. An unknown name does nothing.
void PageOptions::RunCommand(const std::string& name)
{
    if (name == "open") {
        plugin::CmdOpenFile();
    } else if (name == "importAC") {
        ImportHostGeometry();
    } else if (name == "editSelectedTessalinePart") {
        std::string key;
        API_Element element;
        // The call also fills in the element, which goes to the editor along with the cached
        // scene; with no entry nothing opens.
        if (lib::GDLSceneCache* entry = plugin::SelectedPartEntry(key, element))
            plugin::OpenLibraryPartInEditor(entry->scene, element);
    } else if (name == "closeScene") {
        if (te3d::Scene* scene = ActiveScene()) plugin::Globals::Instance().Document().CloseScene(scene);
    } else if (name == "createLib") {
        CreateLibraryObject();
    } else if (name == "updateLib") {
        UpdateLibraryObject();
    } else if (name == "about") {
        archiCad::ui::UIContext::Get().OpenPaletteByName("about", nullptr);
    } else if (name == "close") {
        // The palette may not be found, and then there is nothing to close.
        if (archiCad::ui::UIDialog* palette = archiCad::ui::UIContext::Get().FindDialog(plugin::kMainPaletteGuid))
            palette->Close();
    }
}

void PageOptions::ImportHostGeometry()
{
    te3d::Scene* scene = ActiveScene();
    if (!scene) return;
    ImportOptions options(scene);
    ImportHostSelection(options);
    // Posted without looking at the import's outcome. OnMessage answers this name with
    // UpdateButtons(true).
    archiCad::ui::UIContext::Get().PostEvent("sceneA_changed", nullptr, nullptr, false, 0);
}

}  // namespace ui
