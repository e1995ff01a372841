// Queries on any item for the export classes: its settings record and its direct
// locator and material components. Kind tests follow replacements.
#pragma once

#include <vector>

namespace t3d {
class Item;
class Locator;
class Material;
}  // namespace t3d

namespace te3d {

class LibraryObject;

// The first component that is a kind of LibraryObject; null when there is none.
LibraryObject* FindLibraryObject(const t3d::Item* item);
std::vector<t3d::Locator*> GetLocatorChildren(const t3d::Item* item);
std::vector<t3d::Material*> GetMaterialChildren(const t3d::Item* item);

}  // namespace te3d
