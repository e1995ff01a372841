// The item tree's context menu and its commands. The device lock is held for the whole
// call; the menu and the file dialogs release it while they wait for the user.
#include "Src/SceneTreeMenu.h"

#include <algorithm>

#include "LIB_ArchiCad/MenuSet.h"
#include "LIB_ArchiCad/UIContext.h"
#include "Src/DeleteCommands.h"
#include "Src/Globals.h"
#include "Src/ItemTreeQueries.h"
#include "Src/OpenCommands.h"
#include "Src/ScopedCriticalSection.h"
#include "foundation/Paths.h"
#include "import/LoaderCallbackTable.h"
#include "import/SceneDocument.h"
#include "import/SceneOperations.h"
#include "libpart/te3d/ItemQueries.h"
#include "libpart/te3d/Material.h"
#include "libpart/te3d/Scene.h"
#include "t3d/Locator.h"
#include "t3d/Mesh.h"
#include "t3d/Texture.h"
#include "t3d/TexturePlacement.h"
#include "vulkan/scene/DeviceLock.h"

namespace {

// ContextMenu fills an Entries object through BuildMenu, shows the menu and compares the returned
// command with each entry to pick one handler. The first selected item alone decides which entries
// appear, while the handlers work on the whole selection or on the active scene. Handlers that
// change items or selection then post named UI events so that the views follow. This filter serves
// the file dialog of AddTextures.
constexpr const char* kTextureFilter =
    "Images|bmp;dib;rle;gif;jpg;jpeg;jpe;jfif;exif;png;tif;tiff;tga;lwi|IMG|BMP|bmp|BMP|DIB|dib|DIB|RLE|rle|RLE|GIF|"
    "gif|GIF|JPG|jpg|JPG|JPEG|jpeg|JPEG|JPE|jpe|JPE|JFIF|jfif|JFIF|EXIF|exif|EXIF|PNG|png|PNG|TIF|tif|TIF|TIFF|tiff|"
    "TIFF|TGA|tga|TGA|LWI|lwi|LWI";

void Post(const char* name) { archiCad::ui::UIContext::Get().PostEvent(name, nullptr, nullptr, false, 0); }

// Made anew for each menu, so command numbers from an earlier menu cannot match a later choice.
struct Entries {
    ContextMenuEntry closeScene{"Close Scene", -1, {}};
    ContextMenuEntry groupToLocator{"Group to Locator", -1, {}};
    ContextMenuEntry rename{"Rename item", -1, {}};
    ContextMenuEntry remove{"Delete item(s)", -1, {}};
    ContextMenuEntry allMeshes{"All Meshes", -1, {}};
    ContextMenuEntry allMaterials{"All Materials", -1, {}};
    ContextMenuEntry addTexture{"Add Texture", -1, {}};
};

// An item of another kind adds nothing, which leaves all the entries without a command.
void BuildMenu(archiCad::ui::MenuSet& menu, Entries& entries, const t3d::Item* first)
{
    if (t3d::Item::IsKind(t3d::Scene::StaticClassInfo(), first)) {
        entries.closeScene.AddTo(menu, false, true);
    } else if (t3d::IsLocator(first)) {
        menu.AddPopup("Select");
        entries.allMeshes.AddTo(menu, false, true);
        entries.allMaterials.AddTo(menu, false, true);
        menu.EndPopup();
        menu.AddSeparator();
        entries.groupToLocator.AddTo(menu, false, true);
        menu.AddSeparator();
        entries.rename.AddTo(menu, false, true);
        entries.remove.AddTo(menu, false, true);
    } else if (t3d::IsTe3dMaterial(first)) {
        // Offered only if the first material has no texture. The others in the selection are not
        // looked at here, so AddTextures tests each one again.
        if (!static_cast<const t3d::Material*>(first)->GetTexture(false)) {
            entries.addTexture.AddTo(menu, false, true);
            menu.AddSeparator();
        }
        entries.rename.AddTo(menu, false, true);
        entries.remove.AddTo(menu, false, true);
    } else if (t3d::IsTe3dTexture(first)) {
        entries.rename.AddTo(menu, false, true);
        entries.remove.AddTo(menu, false, true);
    }
}

// Only scenes open in the editor are closed: a nested scene belongs to its parent scene.
// Every kind is tested before anything is closed, as closing deletes the scene's items.
void CloseScenes(const std::vector<t3d::Item*>& selected)
{
    SceneDocument& document = plugin::Globals::Instance().Document();
    std::vector<te3d::Scene*> closing;
    for (t3d::Item* item : selected) {
        if (!t3d::Item::IsKind(te3d::Scene::StaticClassInfo(), item)) continue;
        auto* scene = static_cast<te3d::Scene*>(item);
        const std::vector<te3d::Scene*>& open = document.SelectedScenes();
        if (std::find(open.begin(), open.end(), scene) == open.end()) continue;
        // A scene listed twice in the selection is kept once; a second close would work on a
        // pointer to a scene already deleted.
        if (std::find(closing.begin(), closing.end(), scene) == closing.end()) closing.push_back(scene);
    }
    for (te3d::Scene* scene : closing) {
        document.CloseScene(scene);
        // Runs after each close, not once at the end, because the scene made active here may be
        // the next to go. With A, B and C open and A and B chosen, closing A can make B active,
        // and closing B then makes C active.
        if (!document.ActiveScene() && !document.SelectedScenes().empty())
            plugin::ActivateScene(document.SelectedScenes().front());
    }
    // No scene is left to activate, so the redraw is asked for here.
    if (!document.ActiveScene()) Post("gview_needRedraw");
}

// The walk starts at the locator itself, so a locator counts as its own ancestor. A null locator
// gives false, and so does a chain in which the candidate is not met within 4096 steps.
bool IsAncestor(const t3d::ItemX* candidate, const t3d::Locator* locator)
{
    // Bounded, as damaged links could form a circle.
    for (size_t depth = 0; locator && depth < 4096; ++depth, locator = locator->GetParent())
        if (locator == candidate) return true;
    return false;
}

// The selected locators move under one new locator, made under the parent of the first
// of them. A locator that is an ancestor of that new locator stays where it is, since
// moving it would close a circle of parents.
void GroupToLocator(te3d::Scene& scene)
{
    const LoaderCallbackTable& entries = LoaderCallbackTable::Entries();
    t3d::Locator* group = nullptr;
    for (t3d::Locator* locator : te3d::GetLocatorChildren(&scene)) {
        if (!locator->IsSelected()) continue;
        t3d::Locator* parent = locator->GetParent();
        // A locator without a parent has no link to move and no place to hang the group under, so
        // it is passed over.
        if (!parent) continue;
        if (!group) {
            // Made only when the first movable locator is found, so a selection without one leaves
            // no empty group behind. If it cannot be made, nothing has been moved yet.
            group = scene.AddLocator(std::string(), "New Locator");
            if (!group) return;
            entries.LinkChild(parent, group);
        }
        // Take A as the parent of B, both selected, with B met first: the group is made under A
        // and B moves into it. When A comes up it is an ancestor of the group and stays.
        if (IsAncestor(locator, group)) continue;
        // The old link goes before the new one is made, so the locator does not hang under two
        // parents.
        parent->RemoveChildLink(locator);
        entries.LinkChild(group, locator);
    }
    Post("item_added");
}

void SelectAllMeshes(te3d::Scene& scene)
{
    scene.DeselectAll();
    // A mesh is selected through the locators that use it: one mesh shared by three locators
    // selects all three.
    for (t3d::Mesh* mesh : CollectMeshes(scene))
        for (t3d::Locator* user : mesh->GetLocators()) user->SetSelected(true);
    Post("item_selectionChanged");
}

void SelectAllMaterials(te3d::Scene& scene)
{
    scene.DeselectAll();
    for (t3d::Material* material : te3d::GetMaterialChildren(&scene)) material->SetSelected(true);
    Post("item_selectionChanged");
}

void AddTextures(te3d::Scene& scene)
{
    archiCad::ui::UIContext& ui = archiCad::ui::UIContext::Get();
    for (te3d::Material* material : CollectMaterials(scene)) {
        if (!material->IsSelected() || material->GetTexture(false)) continue;
        std::string path;
        // The dialog opens once for each selected material without a texture. Cancelling skips
        // that material only, and the loop goes on to the next.
        if (!ui.ShowOpenDialog("Open Texture file", kTextureFilter, path)) continue;
        // A placement the material already has is used before a new one is added.
        t3d::TexturePlacement* placement = material->FindSlotOfChannel();
        if (!placement) placement = material->AddTexturePlacement();
        if (!placement) continue;
        t3d::Texture* texture = scene.FindOrAddTexture("image", tutil::FileName(path, false), path);
        if (!texture) continue;
        t3d::ItemX::LinkSlots(placement, "TexturePlacement", texture, "Texture");
        material->InvalidatePreview();
    }
    Post("item_added");
    Post("gview_needRedraw");
}

// The delete commands take no arguments and find the selected items themselves; the first item
// only picks which command runs. The kinds are exclusive branches, so in a mixed selection just
// one command is called.
void DeleteByKind(const t3d::Item* first)
{
    if (t3d::IsTe3dMaterial(first))
        CmdDeleteSelectedMaterials();
    else if (t3d::IsTe3dTexture(first))
        CmdDeleteSelectedTextures();
    else if (t3d::IsLocator(first))
        CmdDeleteSelectedItems();
}

}  // namespace

void ContextMenuEntry::AddTo(archiCad::ui::MenuSet& menu, bool checked, bool enabled)
{
    // The number must be read before AddCommand, so that the entry and the menu hold the same
    // text. If the next number is 5, the command is "5", and Matches looks for "5" in what PopupAt
    // returns.
    command = std::to_string(menu.NextCommandNumber());
    menu.AddCommand(command, text, checked, enabled, icon);
}

namespace SceneTree {

void ContextMenu(int16_t x, int16_t y, const std::vector<t3d::Item*>& selected, bool& rename)
{
    rename = false;
    if (selected.empty()) return;
    ScopedCriticalSection hold(&tgl::DeviceLock());
    const t3d::Item* first = selected.front();
    Entries entries;
    archiCad::ui::MenuSet menu;
    BuildMenu(menu, entries, first);
    const std::string chosen = menu.PopupAt(x, y, true);
    if (chosen.empty()) return;

    // Read after the menu has closed, since the device lock is released while it waits and the
    // active scene may change in that time. Close, rename and delete are tested ahead of the null
    // check because they do not use this pointer.
    te3d::Scene* active = plugin::Globals::Instance().Document().ActiveScene();
    if (entries.closeScene.Matches(chosen)) {
        CloseScenes(selected);
    } else if (entries.rename.Matches(chosen)) {
        rename = true;
    } else if (entries.remove.Matches(chosen)) {
        DeleteByKind(first);
    } else if (!active) {
        return;  // the remaining entries work on the active scene
    } else if (entries.groupToLocator.Matches(chosen)) {
        GroupToLocator(*active);
    } else if (entries.allMeshes.Matches(chosen)) {
        SelectAllMeshes(*active);
    } else if (entries.allMaterials.Matches(chosen)) {
        SelectAllMaterials(*active);
    } else if (entries.addTexture.Matches(chosen)) {
        AddTextures(*active);
    }
}

}  // namespace SceneTree
