// The hierarchy node: its construction, local and world transforms and registration.
#include "t3d/Locator.h"

#include <unordered_set>
#include <vector>

#include "t3d/Base.h"
#include "t3d/Registration.h"
#include "t3d/Transform.h"

namespace t3d {

// Builds a locator's leading components and works out its placement from them. LocalMatrix reads
// the first Transform component, and WorldMatrix collects the parents through GetParent and
// combines their local matrices from the root down. The constructor's order sets the component
// positions; when the registry makes no Base, the rest move up one place.
Locator::Locator()
{
    if (Base* base = CreateThroughRegistry<Base>(Base::StaticClassInfo())) {
        AddComponent(base);
    }
    AddSrcSlot("parent");
    AddDestSlot("children");
    AddComponent(new Transform);
}

tvect::Transform<double> Locator::ConversionMatrix() const { return {}; }

tvect::Transform<double> Locator::LocalMatrix() const
{
    for (const Item* entry : components) {
        if (IsKind(Transform::StaticClassInfo(), entry)) {
            return static_cast<const Transform*>(entry)->GetPlacement().ToTransform();
        }
    }
    return {};
}

tvect::Transform<double> Locator::WorldMatrix() const
{
    // The chain up to the root, walked without recursion and ended where it loops back.
    std::vector<const Locator*> chain{this};
    std::unordered_set<const Locator*> seen{this};
    for (const Locator* parent = GetParent(); parent != nullptr && seen.insert(parent).second;
         parent = parent->GetParent()) {
        chain.push_back(parent);
    }
    tvect::Transform<double> world = chain.back()->LocalMatrix();
    // The root's matrix is already in `world`, hence the + 1. For leaf, middle and root this
    // combines middle with root, then leaf with that result, the child's matrix as first argument
    // each time.
    for (auto it = chain.rbegin() + 1; it != chain.rend(); ++it) {
        world = tvect::Transform<double>::Combine((*it)->LocalMatrix(), world);
    }
    return world;
}

Locator::Dress::Dress() { name = "Locator"; }

tclass::ClassInfo& Locator::StaticClassInfo()
{
    static tclass::ClassInfo record;
    return record;
}

void Locator::RegisterClass()
{
    tclass::ClassInfo::RegisterUnder(StaticClassInfo(), &ItemX::StaticClassInfo(), "Locator", "", 0, new Dress, false,
                                     &MakeInstance<Locator>);
}

}  // namespace t3d
