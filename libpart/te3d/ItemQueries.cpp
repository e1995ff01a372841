// Component queries by class kind.
#include "libpart/te3d/ItemQueries.h"

#include "libpart/te3d/LibraryObject.h"
#include "t3d/Locator.h"
#include "t3d/Material.h"

namespace te3d {

namespace {

// Collects an item's direct components of one class kind, in component order, for the three public
// queries; a null item gives an empty list, and the kind test on each component is what makes the
// static_cast valid.
template <class X>
std::vector<X*> ComponentsOfKind(const t3d::Item* item)
{
    std::vector<X*> found;
    if (!item) return found;
    for (size_t i = 0; i < item->ComponentCount(); ++i) {
        t3d::Item* component = item->Component(i);
        if (t3d::Item::IsKind(X::StaticClassInfo(), component)) found.push_back(static_cast<X*>(component));
    }
    return found;
}

}  // namespace

LibraryObject* FindLibraryObject(const t3d::Item* item)
{
    std::vector<LibraryObject*> found = ComponentsOfKind<LibraryObject>(item);
    // Component order decides which one wins when there are several.
    return found.empty() ? nullptr : found.front();
}

std::vector<t3d::Locator*> GetLocatorChildren(const t3d::Item* item) { return ComponentsOfKind<t3d::Locator>(item); }

std::vector<t3d::Material*> GetMaterialChildren(const t3d::Item* item) { return ComponentsOfKind<t3d::Material>(item); }

}  // namespace te3d
