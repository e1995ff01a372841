// Queries over the scene graph for the editor commands.
#include "Src/ItemTreeQueries.h"

#include "libpart/te3d/Material.h"
#include "libpart/te3d/Mesh.h"
#include "libpart/te3d/Texture.h"
#include "t3d/Geometry.h"
#include "t3d/Locator.h"
#include "t3d/Scene.h"
#include "t3d/Slot.h"

namespace t3d {

namespace {

using KindTest = bool (*)(const Item*);

// A scene's component list holds all its items flat, so only scenes are entered.
void CollectSelected(Item* item, bool includeSelf, KindTest test, std::vector<Item*>& out)
{
    // The item is tested before its components, so a qualifying scene precedes its own contents in
    // the result.
    if (includeSelf && item->IsSelected() && test(item)) out.push_back(item);
    for (std::size_t i = 0; i < item->ComponentCount(); ++i) {
        Item* component = item->Component(i);
        // This test comes before the selection is read, so components that are not ItemX are left
        // out whatever the kind test would say.
        if (!Item::IsKind(ItemX::StaticClassInfo(), component)) continue;
        // A nested scene is entered even when it is not selected itself. Its selection is not
        // passed down either: an unselected item inside a selected scene is not collected.
        if (Item::IsKind(Scene::StaticClassInfo(), component))
            CollectSelected(component, true, test, out);
        else if (component->IsSelected() && test(component))
            out.push_back(component);
    }
}

}  // namespace

bool IsLocator(const Item* item) { return Item::IsKind(Locator::StaticClassInfo(), item); }

// Inside this namespace the plain name means t3d::Material; the te3d class has its own test below.
bool IsMaterial(const Item* item) { return Item::IsKind(Material::StaticClassInfo(), item); }

bool IsTexture(const Item* item) { return Item::IsKind(Texture::StaticClassInfo(), item); }

bool IsTe3dMaterial(const Item* item) { return Item::IsKind(te3d::Material::StaticClassInfo(), item); }

bool IsTe3dTexture(const Item* item) { return Item::IsKind(te3d::Texture::StaticClassInfo(), item); }

// A null item gives an empty list. The check belongs here because CollectSelected dereferences the
// item at once.
std::vector<Item*> CollectSelectedLocators(Item* item, bool includeSelf)
{
    std::vector<Item*> out;
    if (item) CollectSelected(item, includeSelf, &IsLocator, out);
    return out;
}

std::vector<Item*> CollectSelectedMaterials(Item* item, bool includeSelf)
{
    std::vector<Item*> out;
    if (item) CollectSelected(item, includeSelf, &IsMaterial, out);
    return out;
}

std::vector<Item*> CollectSelectedTextures(Item* item, bool includeSelf)
{
    std::vector<Item*> out;
    if (item) CollectSelected(item, includeSelf, &IsTexture, out);
    return out;
}

std::set<Item*> CollectSelectedMeshes(Item* scene)
{
    std::set<Item*> meshes;
    // The scene itself is left out, so selecting only the scene yields no meshes. Two selected
    // locators linked to one mesh add it once, and the set orders meshes by address, not by
    // visiting order.
    for (Item* locator : CollectSelectedLocators(scene, false)) {
        // The cast holds because, with the scene itself excluded, every collected item has passed
        // the ItemX test.
        for (Geometry* geometry : static_cast<ItemX*>(locator)->GetLinkedGeometries("Geometry"))
            if (Item::IsKind(te3d::Mesh::StaticClassInfo(), geometry)) meshes.insert(geometry);
    }
    return meshes;
}

std::vector<Item*> GetTextureChildren(const Item* item)
{
    std::vector<Item*> out;
    if (!item) return out;
    for (std::size_t i = 0; i < item->ComponentCount(); ++i)
        if (IsTexture(item->Component(i))) out.push_back(item->Component(i));
    return out;
}

// A null item and an item without a "children" slot both give an empty list. Linked items that are
// not locators are skipped.
std::vector<Item*> GetSubLocators(const ItemX* item)
{
    std::vector<Item*> out;
    const DestSlot* children = item ? item->FindDestSlot("children") : nullptr;
    if (!children) return out;
    for (std::size_t i = 0; i < children->ComponentCount(); ++i) {
        ItemX* linked = children->LinkedItem(i);
        if (IsLocator(linked)) out.push_back(linked);
    }
    return out;
}

}  // namespace t3d
