// Deep copies of item graphs: links inside the copy join the copies, links to items
// outside it are added on both sides, unsaved components stay behind, a component
// whose class makes no object is left out and reported, and lists that lead back into
// the tree end the copy.
#include <gtest/gtest.h>

#include "t3d/GeomPart.h"
#include "t3d/Locator.h"
#include "t3d/Material.h"
#include "t3d/Mesh.h"
#include "t3d/Scene.h"
#include "t3d/Slot.h"
#include "t3d/Transform.h"
#include "tests/t3d/SceneClasses.h"

namespace t3d {
namespace {

using testing::SceneTest;
using testing::TestGeometry;

class Copy : public SceneTest {};

bool Lists(const ItemX* slot, const Item* partner)
{
    return std::count(slot->components.begin(), slot->components.end(), partner) == 1;
}

TEST_F(Copy, LinksInsideTheCopyJoinTheCopies)
{
    Scene scene;
    auto* parent = new Locator;
    auto* child = new Locator;
    scene.AddComponent(parent);
    scene.AddComponent(child);
    parent->SetName("parent");
    static_cast<Transform*>(child->Component(3))->position = {1, 2, 3};
    ASSERT_TRUE(ItemX::LinkSlots(parent, "parent", child, "children"));

    Scene copy;
    ASSERT_TRUE(copy.CopyFrom(&scene, nullptr));
    ASSERT_EQ(copy.ComponentCount(), scene.ComponentCount());
    auto* parentCopy = dynamic_cast<Locator*>(copy.Component(4));
    auto* childCopy = dynamic_cast<Locator*>(copy.Component(5));
    ASSERT_NE(parentCopy, nullptr);
    ASSERT_NE(childCopy, nullptr);
    EXPECT_NE(parentCopy, parent);
    EXPECT_EQ(parentCopy->GetOwner(), &copy);
    EXPECT_EQ(parentCopy->GetName(), "parent");
    EXPECT_EQ(parentCopy->GetGuid(), parent->GetGuid());
    EXPECT_EQ(childCopy->LocalMatrix().t, (tvect::V3<double>{1, 2, 3}));

    EXPECT_EQ(childCopy->GetParent(), parentCopy);
    ASSERT_EQ(parentCopy->GetChildren().size(), 1u);
    EXPECT_EQ(parentCopy->GetChildren()[0], childCopy);
    // The source keeps its own links only.
    EXPECT_EQ(child->GetParent(), parent);
    ASSERT_EQ(parent->GetChildren().size(), 1u);
    EXPECT_EQ(parent->GetChildren()[0], child);
}

TEST_F(Copy, LinksToOutsideItemsAreAddedOnBothSides)
{
    Material brick, glass;
    Mesh mesh;
    auto* part0 = new GeomPart;
    auto* part1 = new GeomPart;
    mesh.AddComponent(part0);
    mesh.AddComponent(part1);
    mesh.Rebuild();
    part0->SetMaterial(&brick);
    part1->SetMaterial(&glass);

    Mesh copy;
    ASSERT_TRUE(copy.CopyFrom(&mesh, nullptr));
    ASSERT_EQ(copy.parts.size(), 2u);  // rebuilt after the copy
    GeomPart* copy0 = copy.parts[0];
    GeomPart* copy1 = copy.parts[1];
    EXPECT_NE(copy0, part0);

    const SrcSlot* copySlot = copy0->FindSrcSlot("Material");
    ASSERT_EQ(copySlot->components.size(), 1u);
    EXPECT_EQ(copySlot->LinkedItem(0), &brick);
    EXPECT_EQ(copy1->FindSrcSlot("Material")->LinkedItem(0), &glass);

    const std::vector<GeomPart*> users = brick.GetGeomParts();
    ASSERT_EQ(users.size(), 2u);
    EXPECT_EQ(users[0], part0);
    EXPECT_EQ(users[1], copy0);
    EXPECT_TRUE(Lists(brick.FindDestSlot("GeomPart"), copySlot));
}

TEST_F(Copy, UnsavedComponentsAreNeitherCopiedNorLinked)
{
    Scene scene;
    Material material;
    auto* mesh = new TestGeometry;
    mesh->saved = false;
    auto* part = new GeomPart;
    mesh->AddComponent(part);
    part->SetMaterial(&material);  // a part of an unsaved mesh is unsaved itself
    scene.AddComponent(mesh);
    EXPECT_FALSE(part->IsSaved());

    Scene copy;
    ASSERT_TRUE(copy.CopyFrom(&scene, nullptr));
    EXPECT_EQ(copy.ComponentCount(), scene.ComponentCount() - 1);
    EXPECT_EQ(material.GetGeomParts().size(), 1u);
}

TEST_F(Copy, ComponentWithoutFactoryIsLeftOutAndReported)
{
    Scene scene;
    auto* unmakeable = new testing::Unmakeable;
    auto* locator = new Locator;
    scene.AddComponent(unmakeable);
    scene.AddComponent(locator);
    ASSERT_TRUE(unmakeable->AddDestSlot("children"));
    ASSERT_TRUE(ItemX::LinkSlots(unmakeable, "parent", locator, "children"));

    Scene copy;
    EXPECT_FALSE(copy.CopyFrom(&scene, nullptr));
    ASSERT_EQ(copy.ComponentCount(), scene.ComponentCount() - 1);
    auto* locatorCopy = dynamic_cast<Locator*>(copy.Component(copy.ComponentCount() - 1));
    ASSERT_NE(locatorCopy, nullptr);
    EXPECT_EQ(locatorCopy->GetName(), locator->GetName());
    // The left-out item stays outside the copy: the copied link leads back to it.
    EXPECT_EQ(locatorCopy->FindSrcSlot("parent")->LinkedItem(0), unmakeable);
}

TEST_F(Copy, AnEntryThatLeadsBackIntoTheTreeIsCopiedOnce)
{
    // Entries without owner are copied as owned ones; this one lists itself and the top.
    ItemX top;
    auto* loose = new ItemX;
    top.components.push_back(loose);
    loose->components.push_back(loose);
    loose->components.push_back(&top);

    ItemX copy;
    EXPECT_TRUE(copy.CopyFrom(&top, nullptr));
    ASSERT_EQ(copy.components.size(), 1u);
    EXPECT_TRUE(static_cast<ItemX*>(copy.components[0])->components.empty());
    loose->components.clear();  // such lists would not survive the items' destruction
}

TEST_F(Copy, DeclaredMembersOnlyAndNullSourceRefused)
{
    Material source;
    source.diffuse = {0.1f, 0.2f, 0.3f};
    source.pen = 9;
    source.emissive = {1, 1, 1};
    source.emissiveAtt = 0.5f;
    source.SetName("painted");
    source.SetSelected(true);

    Material copy;
    ASSERT_TRUE(copy.CopyFrom(&source, nullptr));
    EXPECT_EQ(copy.diffuse, source.diffuse);
    EXPECT_EQ(copy.pen, 9);
    EXPECT_EQ(copy.GetName(), "painted");
    EXPECT_EQ(copy.emissive, (tvect::V3<float>{0, 0, 0}));
    EXPECT_EQ(copy.emissiveAtt, 0.0f);
    EXPECT_FALSE(copy.IsSelected());  // not a saved member of the Base

    const std::size_t before = copy.ComponentCount();
    EXPECT_FALSE(copy.CopyFrom(static_cast<const Item*>(nullptr), nullptr));
    EXPECT_EQ(copy.ComponentCount(), before);
}

}  // namespace
}  // namespace t3d
