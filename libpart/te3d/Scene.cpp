// The export scene: construction, its placement through the coordinate conversion and
// its registration as the replacement of t3d::Scene.
#include "libpart/te3d/Scene.h"

#include "libpart/te3d/Texture.h"
#include "platform/dg/DGIcon.h"
#include "t3d/CoordConversion.h"
#include "tclass/MemberOffset.h"

namespace te3d {

// Builds the export scene, places it and registers it in place of t3d::Scene. Its placement joins
// the first coordinate conversion among the components with the locator's own matrix. The
// destructor releases the device data in its body, while the components and host textures that the
// release walks through still exist.
Scene::Scene() { materialBlock.elementSize = 112; }

Scene::~Scene() { ReleaseDeviceData(true); }

tvect::Transform<double> Scene::ConversionMatrix() const
{
    for (t3d::Item* component : components) {
        if (t3d::Item::IsKind(t3d::CoordConversion::StaticClassInfo(), component)) {
            tvect::Transform<double> conversion = static_cast<t3d::CoordConversion*>(component)->GetMatrix();
            // Only the linear part is kept, so a conversion can turn or scale the scene but not
            // move it.
            conversion.t = {};
            return conversion;
        }
    }
    return {};
}

tvect::Transform<double> Scene::LocalMatrix() const
{
    return tvect::Transform<double>::Combine(ConversionMatrix(), t3d::Locator::LocalMatrix());
}

Scene::Dress::Dress()
{
    name = "Scene";
    AddBoolVar("showBoundingBox", TCLASS_OFFSET(Scene, showBoundingBox));
    AddGuidVar("loaderGuid", TCLASS_OFFSET(Scene, loaderGuid));
}

tclass::ClassInfo& Scene::StaticClassInfo()
{
    static tclass::ClassInfo record;
    return record;
}

void Scene::RegisterClass()
{
    tclass::ClassInfo::RegisterUnder(StaticClassInfo(), &t3d::Scene::StaticClassInfo(), "Scene", "", 0, new Dress, true,
                                     []() -> tclass::Class* { return nullptr; });
}

}  // namespace te3d
