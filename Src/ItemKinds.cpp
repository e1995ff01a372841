// Kind tests by class number.
#include "Src/ItemKinds.h"

#include "libpart/te3d/ACImportGroup.h"
#include "libpart/te3d/Scene.h"
#include "t3d/Camera.h"
#include "t3d/Scene.h"

namespace t3d {

// Each test hands one class's static info and the item to Item::IsKind; the two scene tests differ
// only in the class's namespace, t3d or te3d.
bool IsScene(const Item* item) { return Item::IsKind(Scene::StaticClassInfo(), item); }
bool IsTe3dScene(const Item* item) { return Item::IsKind(te3d::Scene::StaticClassInfo(), item); }
bool IsCamera(const Item* item) { return Item::IsKind(Camera::StaticClassInfo(), item); }
bool IsACImportGroup(const Item* item) { return Item::IsKind(te3d::ACImportGroup::StaticClassInfo(), item); }

}  // namespace t3d
