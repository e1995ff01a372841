// The scene operations shared by the importers and the scene document.
#include "import/SceneOperations.h"

#include "libpart/te3d/LibraryObject.h"
#include "libpart/te3d/Material.h"
#include "t3d/CoordConversion.h"
#include "t3d/Mesh.h"
#include "t3d/Registration.h"
#include "t3d/Scene.h"
#include "t3d/Slot.h"
#include "t3d/Texture.h"

namespace {

template <class X>
X* AddThroughRegistry(t3d::Scene& scene)
{
    // The class info passed here is what the registry goes by, so X must be a class that it knows.
    X* item = t3d::CreateThroughRegistry<X>(X::StaticClassInfo());
    // A null item never enters the component list, but it is still returned, so callers have to
    // test the result.
    if (item) scene.AddComponent(item);
    return item;
}

// The kind test comes before each cast, which makes the static_cast valid. The result holds
// borrowed pointers: components mesh A, texture, mesh B give A and B for t3d::Mesh, and an empty
// vector means no match.
template <class X>
std::vector<X*> CollectKind(const t3d::Scene& scene)
{
    std::vector<X*> found;
    for (t3d::Item* component : scene.components)
        if (t3d::Item::IsKind(X::StaticClassInfo(), component)) found.push_back(static_cast<X*>(component));
    return found;
}

}  // namespace

t3d::CoordConversion* AddCoordConversion(t3d::Scene& scene) { return AddThroughRegistry<t3d::CoordConversion>(scene); }

te3d::LibraryObject* AddLibraryObject(t3d::Scene& scene) { return AddThroughRegistry<te3d::LibraryObject>(scene); }

// Adds nothing itself; after two AddCoordConversion calls the earlier conversion is still the one
// found.
t3d::CoordConversion* FindCoordConversion(const t3d::Scene& scene)
{
    for (t3d::Item* component : scene.components)
        if (t3d::Item::IsKind(t3d::CoordConversion::StaticClassInfo(), component))
            return static_cast<t3d::CoordConversion*>(component);
    return nullptr;
}

std::vector<t3d::Mesh*> CollectMeshes(const t3d::Scene& scene) { return CollectKind<t3d::Mesh>(scene); }

std::vector<t3d::Texture*> CollectTextures(const t3d::Scene& scene) { return CollectKind<t3d::Texture>(scene); }

std::vector<te3d::Material*> CollectMaterials(const t3d::Scene& scene) { return CollectKind<te3d::Material>(scene); }

void ClearChildrenSlot(t3d::Scene& scene)
{
    for (t3d::DestSlot* slot : CollectKind<t3d::DestSlot>(scene)) {
        // Slots of other names keep their links.
        if (!slot->NameIs("children")) continue;
        slot->RemoveComponents(true, 0);
        // Stops at the first match, so a second slot named "children" would stay as it is.
        return;
    }
}
