// Kind tests of the scene items the item pages show: the class or one derived from it.
#pragma once

namespace t3d {

class Item;

bool IsScene(const Item* item);      // t3d::Scene
bool IsTe3dScene(const Item* item);  // te3d::Scene
bool IsCamera(const Item* item);
bool IsACImportGroup(const Item* item);

}  // namespace t3d
