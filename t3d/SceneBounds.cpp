// The bounding box of a scene: the boxes of the geometries its visible locators show,
// each in the locator's world frame, merged with the boxes of nested scenes.
#include "t3d/Geometry.h"
#include "t3d/ItemX.h"
#include "t3d/Locator.h"
#include "t3d/Scene.h"

namespace t3d {

namespace {

// The box of the first geometry shown by the locator that has one, in its world frame.
Box LocatorBox(const Locator& locator) {
    Box box;
    for (const Geometry* geometry : locator.GetLinkedGeometries("Geometry")) {
        Box own;
        if (geometry->GetBounds(own)) {
            box = own;
            break;
        }
    }
    if (!box.IsEmpty()) {
        tvect::TransformBox(locator.WorldMatrix(), box.min, box.max);
    }
    return box;
}

}  // namespace

bool ItemX::ComputeBoundingBox(bool includeHidden, int selectedOnly, int byMaterial) {
    if (!IsKind(Scene::StaticClassInfo(), this)) {
        return false;
    }
    Box& bounds = static_cast<Scene*>(this)->bounds;
    bounds.Clear();
    bool found = false;
    for (Item* entry : components) {
        if (entry == nullptr || (!includeHidden && !entry->IsVisible()) ||
            !IsKind(Locator::StaticClassInfo(), entry)) {
            continue;
        }
        Box box;
        if (IsKind(Scene::StaticClassInfo(), entry)) {
            auto* nested = static_cast<Scene*>(entry);
            const bool onlySelected = selectedOnly == 1 && !nested->IsSelected();
            if (!nested->ComputeBoundingBox(includeHidden, onlySelected ? 1 : 0, onlySelected ? byMaterial : 0)) {
                continue;
            }
            box = nested->bounds;  // a nested scene's box is taken as it is
        } else if (selectedOnly == 1 && byMaterial == 1) {
            // Selection by material reads the polygons of the linked meshes, which the
            // mesh layer provides; until then it finds nothing.
            continue;
        } else if (selectedOnly == 1 && !entry->IsSelected()) {
            continue;
        } else {
            box = LocatorBox(*static_cast<const Locator*>(entry));
        }
        if (!box.IsEmpty()) {
            found = true;
            bounds.Merge(box);
        }
    }
    return found;
}

}  // namespace t3d
