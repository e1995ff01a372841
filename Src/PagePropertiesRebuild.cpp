// The property page's selection: the object lists refilled from the active scene's selected
// items, the groups shown for what is selected, and the warnings of the textures, the
// triangulation and the save mode.
#include <algorithm>
#include <set>

#include "LIB_ArchiCad/controls/UIBindedControl.h"
#include "Src/Globals.h"
#include "Src/PageProperties.h"
#include "import/SceneDocument.h"
#include "libpart/te3d/LibraryObject.h"
#include "libpart/te3d/Material.h"
#include "libpart/te3d/Mesh.h"
#include "libpart/te3d/Scene.h"
#include "libpart/te3d/Texture.h"
#include "t3d/Schema.h"
#include "t3d/Slot.h"

namespace ui {

namespace {

// Gives null for a mode outside 0 to 2, and UpdateSaveModeWarning then leaves the label's text as
// it stands.
const char* SaveModeText(int16_t saveMode)
{
    switch (saveMode) {
    case 0: return "You need the Tessaline plugin to display the object in the ARCHICAD 3D window!";
    case 1:
        return "GDL mode doesn't store the extra Tessaline information. You can not re-edit the imported object after "
               "you close it in the Tessaline editor!";
    case 2:
        return "This mode provides all the benefits of the first two modes, but the size of the object data is the "
               "biggest.";
    default: return nullptr;
    }
}

}  // namespace

std::vector<t3d::Item*> PageProperties::CollectSelectedItems(t3d::Item* scene)
{
    std::vector<t3d::Item*> items;
    t3d::Schema::CollectItems(scene, items, true);
    return items;
}

// The lists are refilled first, because the warnings and previews further down ask for the first
// object or the list of a kind. With force true the host items are rebuilt even when no group or
// warning changed its visibility.
void PageProperties::Rebuild(bool force)
{
    // The entries stay and their lists are emptied, which drops the page's own instance too, so it
    // is added again before any early return.
    for (tclass::ObjectHandle& entry : bindables.entries)
        if (entry.objects) entry.objects->clear();
    bindables.AddInstance(this);

    // SetControlShown for the normal group stands left of the ||, so it runs whatever the root
    // group returned. The layout is redone just when one of them really changed, with the size
    // taken as right minus left and bottom minus top.
    const auto hideBoth = [this] {
        const bool rootChanged = SetControlShown("rollGroupRoot", false);
        if (SetControlShown("rollGroupNormal", false) || rootChanged) {
            const auto& size = root.rectangleCurrent;
            LayoutItems(static_cast<int16_t>(size[2] - size[0]), static_cast<int16_t>(size[3] - size[1]));
        }
    };
    te3d::Scene* scene = plugin::Globals::Instance().ActiveScene();
    if (!scene) return hideBoth();

    const std::vector<t3d::Item*> selected = CollectSelectedItems(scene);
    // A selected scene brings its items as components; each object is listed once all the
    // same, so that no action runs twice on it.
    std::set<t3d::Item*> listed;
    const auto add = [this, &listed](t3d::Item* item) {
        if (listed.insert(item).second) bindables.AddInstance(item);
    };
    te3d::Material* lastMaterial = nullptr;
    for (t3d::Item* item : selected) {
        add(item);
        for (size_t i = 0; i < item->ComponentCount(); ++i) {
            t3d::Item* component = item->Component(i);
            // A slot is never listed itself. Through a slot named "Geometry" the first linked item
            // is listed, so selecting an object also brings its geometry to the page; other slots
            // add nothing.
            if (t3d::Item::IsKind(t3d::DestSlot::StaticClassInfo(), component)) {
                auto* slot = static_cast<t3d::DestSlot*>(component);
                if (slot->NameIs("Geometry") && slot->LinkedItem(0)) add(slot->LinkedItem(0));
                continue;
            }
            add(component);
        }
        // Looks at the selected items, not their components, so a material reached through a
        // selected object doesn't set the material groups below. With several selected, the last
        // one decides.
        if (auto* material = dynamic_cast<te3d::Material*>(item)) lastMaterial = material;
    }
    if (selected.empty()) return hideBoth();

    // The |= operator evaluates its right side even when changed is already true, so each control
    // is set; a short-circuiting || would skip the later ones.
    bool changed = force;
    if (scene->IsSelected()) {
        changed |= SetControlShown("rollGroupRoot", true);
        changed |= SetControlShown("rollGroupNormal", false);
    } else {
        const plugin::Globals& globals = plugin::Globals::Instance();
        changed |= SetControlShown("rollGroupRoot", false);
        changed |= SetControlShown("rollGroupNormal", true);
        changed |= SetControlShown("rollGroupVertex", globals.selectionMode == 2);
        for (const char* name : {"rollGroupScene", "rollGroupMaterial", "rollGroupTexture", "rollGroupMesh",
                                 "rollGroupTransform", "rollGroupACImportGroup"})
            changed |= SetControlShownIfBound(name, true, true);
        // Level 1, for example, shows the simplified roll and hides the other two. A level outside
        // 0 to 2 leaves all three as they are.
        const int16_t level = globals.detailLevelTS;
        if (level >= 0 && level <= 2) {
            changed |= SetControlVisible("rollDetailLevelFull", level == 0);
            changed |= SetControlVisible("rollDetailLevelSimplified", level == 1);
            changed |= SetControlVisible("rollDetailLevelSchematic", level == 2);
        }
        if (lastMaterial) {
            // Type 1 is what CreateHostMaterials sets when it assigns a created attribute; any
            // other type shows the internal controls.
            const bool host = lastMaterial->type == 1;
            changed |= SetControlVisible("GROUP_MATTYPE_AC", host);
            changed |= SetControlVisible("GROUP_MATTYPE_INTERNAL", !host);
            changed |= SetControlVisible("material::importToAC", !host);
            changed |= SetControlVisible("GROUP_MATTEXTURE_PARAMS", !host);
        }
    }
    // Comes before RebuildItems so that a warning that appears or goes is part of the same
    // rebuild.
    changed |= UpdateWarnings();
    if (changed && hostView) RebuildItems();

    // From here on texts, values and pictures are written to the items, so this has to follow the
    // rebuild above.
    UpdateSaveModeWarning();
    RefreshBoundValues(true);
    UpdateMaterialPreview();
    UpdateScenePreview();
    UpdateTexturePreview();
}

bool PageProperties::UpdateWarnings()
{
    bool changed = false;
    if (const tclass::ObjectList* textures = ObjectsOf(t3d::Texture::StaticClassInfo())) {
        // One missing texture among those listed is enough to show the warning.
        const bool missing = std::any_of(textures->begin(), textures->end(), [](tclass::Class* object) {
            auto* texture = dynamic_cast<t3d::Texture*>(object);
            return texture && TextureIsMissing(*texture);
        });
        changed |= SetControlVisible("WARNING_noFile", missing);
    }
    if (auto* mesh = First<te3d::Mesh>(te3d::Mesh::StaticClassInfo())) {
        // Judges the first listed mesh alone: mode 2 warns at any limit, mode 0 just when the
        // planarity limit is below kPlanarityWarningLimit, and other modes don't warn.
        const bool warn =
            mesh->triangulation == 2 || (mesh->triangulation == 0 && mesh->planarityLimit < kPlanarityWarningLimit);
        changed |= SetControlVisible("WARNING_triangulation", warn);
    }
    return changed;
}

void PageProperties::UpdateSaveModeWarning()
{
    auto* object = First<te3d::LibraryObject>(te3d::LibraryObject::StaticClassInfo());
    archiCad::ui::UIBindedControl* label = FindBindedControl("SAVEMODE_WARNING");
    if (!object || !label) return;
    if (const char* text = SaveModeText(object->saveMode)) {
        // The text is kept in the label even when it has no host item yet (itemId 0); ApplyText
        // needs the item.
        label->text = text;
        if (label->itemId != 0) label->ApplyText(text);
    }
}

}  // namespace ui
