// Collecting the scene's meshes and cameras for the view's widgets.
#include "view/ViewWidgets.h"

#include "libpart/te3d/Mesh.h"
#include "t3d/Camera.h"
#include "t3d/ItemX.h"

namespace tegl {

namespace {

// Appends to the list without clearing it or looking for duplicates; a component comes before its
// own components.
template <class X>
void CollectKind(const t3d::Item* item, std::vector<X*>& list)
{
    if (!item) return;
    for (size_t i = 0; i < item->ComponentCount(); ++i) {
        t3d::Item* component = item->Component(i);
        if (!component) continue;
        if (t3d::Item::IsKind(X::StaticClassInfo(), component)) list.push_back(static_cast<X*>(component));
        if (!t3d::Item::IsKind(t3d::ItemX::StaticClassInfo(), component)) continue;
        // Tested after the component was listed: a linked mesh or camera is itself collected, but
        // what lies below it is not. A component without an owner is descended into like an owned
        // one.
        const t3d::ItemX* owner = component->GetOwner();
        if (owner == nullptr || owner == item) CollectKind(component, list);
    }
}

}  // namespace

void TVViewWidgets::DropSceneWidgets()
{
    // Lists and flags go together: an empty list with its flag still set would pass for a scene
    // without such components.
    meshWidgets.clear();
    cameraWidgets.clear();
    meshesCollected = false;
    camerasCollected = false;
}

void CollectMeshes(const t3d::Item* item, std::vector<te3d::Mesh*>& list) { CollectKind(item, list); }

void CollectCameras(const t3d::Item* item, std::vector<t3d::Camera*>& list) { CollectKind(item, list); }

}  // namespace tegl
