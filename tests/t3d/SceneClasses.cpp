// Registration of the scene classes for the tests, in the add-on's start-up order.
#include "tests/t3d/SceneClasses.h"

#include "t3d/Base.h"
#include "t3d/Camera.h"
#include "t3d/CoordConversion.h"
#include "t3d/GeomPart.h"
#include "t3d/Locator.h"
#include "t3d/Material.h"
#include "t3d/Mesh.h"
#include "t3d/MeshData.h"
#include "t3d/Registration.h"
#include "t3d/Scene.h"
#include "t3d/Schema.h"
#include "t3d/Slot.h"
#include "t3d/Texture.h"
#include "t3d/TexturePlacement.h"
#include "t3d/Transform.h"

namespace t3d::testing {

tclass::ClassInfo& TestGeometry::StaticClassInfo()
{
    static tclass::ClassInfo record;
    return record;
}

tclass::ClassInfo& Unmakeable::StaticClassInfo()
{
    static tclass::ClassInfo record;
    return record;
}

void RegisterSceneClasses()
{
    static bool registered = false;
    if (registered) {
        return;
    }
    registered = true;
    Mesh::RegisterClass();
    MeshData::RegisterClass();
    Item::RegisterClass();
    Base::RegisterClass();
    ItemX::RegisterClass();
    DestSlot::RegisterClass();
    SrcSlot::RegisterClass();
    Locator::RegisterClass();
    Camera::RegisterClass();
    Geometry::RegisterClass();
    GeomPart::RegisterClass();
    Texture::RegisterClass();
    Material::RegisterClass();
    TexturePlacement::RegisterClass();
    Transform::RegisterClass();
    CoordConversion::RegisterClass();
    Scene::RegisterClass();
    Schema::RegisterClass();
    RegisterSharingDress(TestGeometry::StaticClassInfo(), Geometry::StaticClassInfo(), "TestGeometry",
                         &MakeInstance<TestGeometry>);
    RegisterSharingDress(Unmakeable::StaticClassInfo(), ItemX::StaticClassInfo(), "Unmakeable", nullptr);
    ASSERT_TRUE(tclass::ClassInfo::NumberAll(0, 0));
}

}  // namespace t3d::testing
