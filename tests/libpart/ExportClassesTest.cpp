// The export classes: what the registry makes for the replaced names, their defaults,
// shared member lists and the placements of the export scene and the import group.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "libpart/te3d/ACImportGroup.h"
#include "libpart/te3d/ItemQueries.h"
#include "libpart/te3d/LibraryObject.h"
#include "libpart/te3d/Material.h"
#include "libpart/te3d/Mesh.h"
#include "libpart/te3d/Scene.h"
#include "libpart/te3d/Texture.h"
#include "t3d/CoordConversion.h"
#include "t3d/Transform.h"
#include "tclass/TextFormat.h"
#include "tests/common/SceneClassRegistration.h"

namespace {

// Makes objects by class name through the factories in their class records, sends a material
// through its text form and compares placement matrices with worked results. The scene classes are
// registered once before the first test, because the lookup by name depends on it. Components
// created with new are handed to a scene, and the tests do not delete them.
class ExportClasses : public ::testing::Test {
protected:
    static void SetUpTestSuite() { tsltest::RegisterSceneClasses(); }
    // Gives null both for an unknown name and for a record without a factory. Otherwise the caller
    // owns the new object, which is why the tests wrap it in a unique_ptr.
    static tclass::Class* Make(const char* name)
    {
        tclass::ClassInfo* record = tclass::ClassInfo::FindByName(&t3d::Item::StaticClassInfo(), name);
        return record && record->factory ? record->factory() : nullptr;
    }
    // Compares the nine matrix elements and the translation with a small tolerance, since products
    // of scaled matrices need not cancel to the last bit.
    static void ExpectNear(const tvect::Transform<double>& a, const tvect::Transform<double>& b)
    {
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) EXPECT_NEAR(a.m.At(r, c), b.m.At(r, c), 1e-12) << r << c;
        EXPECT_NEAR(a.t.x, b.t.x, 1e-12);
        EXPECT_NEAR(a.t.y, b.t.y, 1e-12);
        EXPECT_NEAR(a.t.z, b.t.z, 1e-12);
    }
};

TEST_F(ExportClasses, RegistryMakesExportClassesForTheReplacedNamesAndNoScene)
{
    std::unique_ptr<tclass::Class> mesh(Make("Mesh"));
    // The cast tells the export class from the scene class of the same name; a registry still
    // making the latter would give null here.
    auto* exportMesh = dynamic_cast<te3d::Mesh*>(mesh.get());
    ASSERT_NE(exportMesh, nullptr);
    EXPECT_EQ(exportMesh->displayMode, (std::vector<int16_t>{0, 1, 2}));
    EXPECT_EQ(exportMesh->lowPolySteps, (std::vector<int32_t>{2, 2, 2}));
    EXPECT_EQ(exportMesh->GetClassInfo()->dress->GetVersion(), 1);

    std::unique_ptr<tclass::Class> material(Make("Material"));
    EXPECT_NE(dynamic_cast<te3d::Material*>(material.get()), nullptr);
    std::unique_ptr<tclass::Class> texture(Make("Texture"));
    auto* exportTexture = dynamic_cast<te3d::Texture*>(texture.get());
    ASSERT_NE(exportTexture, nullptr);
    // A new texture already has an image object, but an empty one: a non-null image does not mean
    // that a picture was loaded, which imageLoaded tells.
    ASSERT_NE(exportTexture->image, nullptr);
    EXPECT_EQ(exportTexture->image->width, 0u);
    EXPECT_FALSE(exportTexture->imageLoaded);

    EXPECT_EQ(Make("Scene"), nullptr);
    std::unique_ptr<tclass::Class> group(Make("ACImportGroup"));
    ASSERT_NE(dynamic_cast<te3d::ACImportGroup*>(group.get()), nullptr);
    // The lock is on by default; the last test relies on this and only switches it off.
    EXPECT_TRUE(static_cast<te3d::ACImportGroup*>(group.get())->lockTransform);
}

TEST_F(ExportClasses, ExportMaterialSharesTheSceneMaterialsMembersInTheSameOrder)
{
    const tclass::ClassDress* scene = t3d::Material::StaticClassInfo().dress;
    const tclass::ClassDress* exported = te3d::Material::StaticClassInfo().dress;
    // This has to stop the test on a mismatch, because the loop uses one index for both member
    // lists.
    ASSERT_EQ(exported->GetMemberCount(), scene->GetMemberCount());
    for (uint64_t i = 0; i < scene->GetMemberCount(); ++i)
        EXPECT_EQ(exported->GetMember(i)->name, scene->GetMember(i)->name);

    t3d::Material source;
    source.diffuse = {0.1f, 0.2f, 0.3f};
    source.shininess = 7;
    std::vector<std::string> lines;
    tclass::WriteText(tclass::Class::MakeHandle(&source), lines, "");
    te3d::Material target;
    size_t index = 0;
    tclass::ReadText(tclass::Class::MakeHandle(&target), lines, index, false);
    // The floats are compared for equality, so the text form must keep enough digits to bring 0.1f
    // back unchanged.
    EXPECT_EQ(target.diffuse, source.diffuse);
    EXPECT_EQ(target.shininess, 7.0f);
}

TEST_F(ExportClasses, LibraryObjectDefaultsAndItsLookup)
{
    te3d::Scene scene;
    // The lookup gives null when the scene has no such component; it does not create one.
    EXPECT_EQ(te3d::FindLibraryObject(&scene), nullptr);
    auto* settings = new te3d::LibraryObject;
    scene.AddComponent(settings);
    EXPECT_EQ(te3d::FindLibraryObject(&scene), settings);
    EXPECT_EQ(settings->floorMode, 1);
    EXPECT_EQ(settings->symbolLinePen, 1);
    // The settings object is a component of the scene but does not count as a locator child.
    EXPECT_EQ(te3d::GetLocatorChildren(&scene).size(), 0u);
}

TEST_F(ExportClasses, SceneLocalMatrixAppliesTheConversionBeforeItsOwnPlacement)
{
    te3d::Scene scene;
    // Without a conversion component the conversion is the identity, and the scene's matrix equals
    // that of its base class, called here by its qualified name.
    ExpectNear(scene.ConversionMatrix(), {});
    ExpectNear(scene.LocalMatrix(), scene.t3d::Locator::LocalMatrix());

    auto* conversion = new t3d::CoordConversion;
    conversion->orient = 1;  // yUp
    conversion->scale = 0.01;
    scene.AddComponent(conversion);
    // The test adds no transform itself; the scene already carries one. If none were found, the x
    // value below would stay 0 instead of 5.
    for (size_t i = 0; i < scene.ComponentCount(); ++i)
        if (auto* transform = dynamic_cast<t3d::Transform*>(scene.Component(i))) transform->position = {5, 0, 0};

    // A point one unit up the file's Y axis lands 0.01 up Z, then moves by the position.
    const tvect::V3<double> p = scene.LocalMatrix().Apply({0, 1, 0});
    // The 5 shows the order: (0, 1, 0) becomes (0, 0, 0.01) and is then moved. Placing first would
    // scale the position too and give 0.05.
    EXPECT_NEAR(p.x, 5, 1e-12);
    EXPECT_NEAR(p.y, 0, 1e-12);
    EXPECT_NEAR(p.z, 0.01, 1e-12);
}

TEST_F(ExportClasses, LockedImportGroupCancelsTheScenePlacement)
{
    te3d::Scene scene;
    auto* conversion = new t3d::CoordConversion;
    conversion->orient = 1;
    conversion->scale = 0.01;
    scene.AddComponent(conversion);
    auto* group = new te3d::ACImportGroup;
    // The group must be in the scene before its matrix is asked for, because a locked group takes
    // the placement to cancel from there.
    scene.AddComponent(group);

    const tvect::Transform<double> product =
        tvect::Transform<double>::Combine(group->LocalMatrix(), scene.LocalMatrix());
    // The default transform is the identity, so the group's matrix is the inverse of the scene's:
    // against the scale 0.01 it enlarges by 100.
    ExpectNear(product, {});
    // Unlocked, the group falls back to its own placement as a plain locator, and the scene's
    // conversion then applies to it.
    group->lockTransform = false;
    ExpectNear(group->LocalMatrix(), group->t3d::Locator::LocalMatrix());
}

}  // namespace
