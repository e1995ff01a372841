// The hierarchy node: its construction, local and world transforms and registration.
#include "t3d/Locator.h"

#include "t3d/Base.h"
#include "t3d/Registration.h"
#include "t3d/Transform.h"

namespace t3d {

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
    if (const Locator* parent = GetParent()) {
        return tvect::Transform<double>::Combine(LocalMatrix(), parent->WorldMatrix());
    }
    return LocalMatrix();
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
