// Read-only queries of the editor commands over a scene: kind tests, the selected
// locators, materials and textures (nested scenes included), the meshes below the
// selected locators, a scene's textures and a locator's child locators.
#pragma once

#include <set>
#include <vector>

namespace t3d {

class Item;
class ItemX;
class Locator;
class Material;
class Texture;

bool IsLocator(const Item* item);  // scenes and cameras included
bool IsMaterial(const Item* item);
bool IsTexture(const Item* item);
bool IsTe3dMaterial(const Item* item);
bool IsTe3dTexture(const Item* item);

// The selected items of the kind in visiting order; a scene among the components is
// searched too. With includeSelf the item itself counts when it qualifies.
std::vector<Item*> CollectSelectedLocators(Item* item, bool includeSelf);
std::vector<Item*> CollectSelectedMaterials(Item* item, bool includeSelf);
std::vector<Item*> CollectSelectedTextures(Item* item, bool includeSelf);
// The export meshes linked to the "Geometry" slots of the scene's selected locators, each once.
std::set<Item*> CollectSelectedMeshes(Item* scene);
// The components that are textures, selected or not, without descending.
std::vector<Item*> GetTextureChildren(const Item* item);
// One level: the locators linked to the item's "children" slot, in link order.
std::vector<Item*> GetSubLocators(const ItemX* item);

}  // namespace t3d
