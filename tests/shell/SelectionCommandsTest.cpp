// Select none by selection mode, and the deletion rules for locators, shared geometry,
// materials and textures of the active scene.
#include <gtest/gtest.h>

#include "Src/DeleteCommands.h"
#include "Src/Globals.h"
#include "Src/ItemTreeQueries.h"
#include "Src/SelectionCommands.h"
#include "t3d/Base.h"
#include "tests/shell/EditorSceneFixture.h"

namespace {

// Each test builds a small tree in the active scene with the fixture's helpers, marks items
// through SetSelected, runs a command and checks what the tree still contains, what stays selected
// and which events were posted. TakeEventNames hands over the names gathered so far and empties
// the list, so a test with several steps calls it in between to see one step alone. After a
// delete, pointers to removed items are only passed to Contains and must not be read through. The
// select-none test also depends on the selection mode in the process-wide Globals.
class SelectionCommands : public tsltest::EditorScene {
protected:
    void TearDown() override
    {
        // Globals outlives the test, so a mode of 1 or 2 left behind would change what
        // CmdSelectNone does in a later one.
        plugin::Globals::Instance().selectionMode = 0;
        EditorScene::TearDown();
    }
    // Only the scene root is selected (its identity record carries the root's flag).
    void ExpectOnlyRootSelected()
    {
        EXPECT_TRUE(scene.IsSelected());
        // Only direct components of the scene are looked at; items inside a nested scene are not.
        for (std::size_t i = 0; i < scene.ComponentCount(); ++i) {
            if (!t3d::Item::IsKind(t3d::Base::StaticClassInfo(), scene.Component(i))) {
                EXPECT_FALSE(scene.Component(i)->IsSelected()) << i;
            }
        }
    }
};

TEST_F(SelectionCommands, DeletingALocatorTakesItsUnselectedChildAndTheChildsGeometry)
{
    t3d::Locator* parent = AddLocator(scene);
    t3d::Locator* child = AddLocator(*parent);
    te3d::Mesh* parentMesh = AddCube();
    te3d::Mesh* childMesh = AddCube();
    Place(*parent, *parentMesh);
    Place(*child, *childMesh);
    t3d::Locator* other = AddLocator(scene);
    // Nothing else is selected, so the loss of the child and both meshes can come only from the
    // deletion rules.
    parent->SetSelected(true);

    CmdDeleteSelectedItems();
    for (t3d::Item* gone : {static_cast<t3d::Item*>(parent), static_cast<t3d::Item*>(child),
                            static_cast<t3d::Item*>(parentMesh), static_cast<t3d::Item*>(childMesh)})
        EXPECT_FALSE(Contains(gone));
    EXPECT_TRUE(Contains(other));
    ExpectOnlyRootSelected();
    // Four items go, yet the command posts a single removal followed by a single redraw.
    EXPECT_EQ(TakeEventNames(), (std::vector<std::string>{"item_removed", "gview_needRedraw"}));
}

TEST_F(SelectionCommands, SharedGeometryGoesOnlyWithAllOfItsUsers)
{
    struct Case {
        bool selectFirst, selectSecond;
        bool meshRemains;
    };
    // In the second case first goes and second stays, so the mesh stays with one user; the third
    // case is its mirror image. Only the first case, with both locators gone, takes the mesh too.
    for (const Case& c : {Case{true, true, false}, Case{true, false, true}, Case{false, true, true}}) {
        t3d::Locator* first = AddLocator(scene);
        t3d::Locator* second = AddLocator(scene);
        te3d::Mesh* mesh = AddCube();
        Place(*first, *mesh);
        Place(*second, *mesh);
        first->SetSelected(c.selectFirst);
        second->SetSelected(c.selectSecond);
        CmdDeleteSelectedItems();
        EXPECT_EQ(Contains(mesh), c.meshRemains) << c.selectFirst << c.selectSecond;
        EXPECT_EQ(Contains(first), !c.selectFirst);
        EXPECT_EQ(Contains(second), !c.selectSecond);
        if (c.meshRemains) {
            // The survivor still uses it.
            t3d::Locator* survivor = c.selectFirst ? second : first;
            // The link is checked from both ends: the survivor keeps its one geometry, and the
            // mesh's locators drop from two to one.
            EXPECT_EQ(survivor->GetLinkedGeometries("Geometry").size(), 1u);
            EXPECT_EQ(mesh->GetLocators().size(), 1u);
        }
        // All cases run in one scene and survivors stay in it, so a selection carried over could
        // make the next delete take more than its own locators.
        scene.DeselectAll();
    }
}

TEST_F(SelectionCommands, NothingToDeleteChangesNothingAndPostsNothing)
{
    t3d::Locator* locator = AddLocator(scene);
    te3d::Material* material = AddMaterial();
    scene.SetSelected(true);  // the root alone is never deleted
    CmdDeleteSelectedItems();
    CmdDeleteSelectedMaterials();
    CmdDeleteSelectedTextures();
    EXPECT_TRUE(Contains(locator));
    EXPECT_TRUE(Contains(material));
    EXPECT_TRUE(TakeEventNames().empty());

    // Without an active scene the commands must return quietly, even though a locator is selected
    // in a scene that still exists.
    tegl::SetActiveScene(tegl::MainActiveScene(), nullptr);
    locator->SetSelected(true);
    CmdDeleteSelectedItems();
    CmdDeselectLocators();
    EXPECT_TRUE(Contains(locator));
    EXPECT_TRUE(TakeEventNames().empty());
}

TEST_F(SelectionCommands, SelectedNestedSceneIsDeletedWithItsItemsOnce)
{
    auto* nested = new te3d::Scene;
    scene.AddComponent(nested);
    // Adding an item as a component and linking it under its parent are separate steps; the inner
    // locator gets both within the nested scene.
    t3d::ItemX::LinkSlots(&scene, "parent", nested, "children");
    auto* inner = new t3d::Locator;
    nested->AddComponent(inner);
    t3d::ItemX::LinkSlots(nested, "parent", inner, "children");
    nested->SetSelected(true);
    // Both flags are set on purpose: the locator qualifies for deletion by itself and through its
    // scene.
    inner->SetSelected(true);
    t3d::Locator* outside = AddLocator(scene);

    CmdDeleteSelectedItems();  // the inner locator goes with its scene and is not visited after it
    EXPECT_FALSE(Contains(nested));
    EXPECT_TRUE(Contains(outside));
    ExpectOnlyRootSelected();
}

TEST_F(SelectionCommands, DeletingMaterialsAndTexturesRemovesTheSelectedOnes)
{
    te3d::Material* kept = AddMaterial();
    te3d::Material* gone = AddMaterial();
    te3d::Texture* shared = AddTexture(*kept);
    // The texture now has two users, so deleting one material must leave it in place.
    UseTexture(*gone, *shared);
    gone->SetSelected(true);
    CmdDeleteSelectedMaterials();
    EXPECT_FALSE(Contains(gone));
    EXPECT_TRUE(Contains(kept));
    EXPECT_EQ(shared->GetMaterials().size(), 1u);
    ExpectOnlyRootSelected();
    // Drops the events of the material deletion, so the last check sees those of the texture
    // alone.
    TakeEventNames();

    te3d::Material* third = AddMaterial();
    // Being used by two materials does not protect a selected texture, unlike geometry, which
    // stays while a locator uses it.
    UseTexture(*third, *shared);
    shared->SetSelected(true);
    CmdDeleteSelectedTextures();
    EXPECT_FALSE(Contains(shared));
    EXPECT_TRUE(Contains(kept));
    EXPECT_TRUE(Contains(third));
    ExpectOnlyRootSelected();
    EXPECT_EQ(TakeEventNames(), (std::vector<std::string>{"item_removed", "gview_needRedraw"}));
}

TEST_F(SelectionCommands, SelectNoneByMode)
{
    t3d::Locator* locator = AddLocator(scene);
    te3d::Mesh* mesh = AddCube();
    Place(*locator, *mesh);
    te3d::Material* material = AddMaterial();
    plugin::Globals& globals = plugin::Globals::Instance();

    globals.selectionMode = 2;
    locator->SetSelected(true);
    for (t3d::VertexLinks& vertex : mesh->data.vertices) vertex.flags |= t3d::kSelectedFlag;
    // A vertex marked as deleted must lose its selected flag like the others, so the loop below
    // does not skip it.
    mesh->data.vertices[3].flags |= t3d::kDeletedFlag;
    CmdSelectNone();
    for (const t3d::VertexLinks& vertex : mesh->data.vertices) EXPECT_EQ(vertex.flags & t3d::kSelectedFlag, 0);
    EXPECT_TRUE(locator->IsSelected());

    globals.selectionMode = 1;
    material->SetSelected(true);
    CmdSelectNone();
    EXPECT_FALSE(material->IsSelected());
    EXPECT_TRUE(locator->IsSelected());  // material mode leaves the locators alone
    EXPECT_TRUE(scene.IsSelected());

    globals.selectionMode = 0;
    // With the root deselected first, the check below proves that item mode selects it again and
    // does not merely leave it alone.
    scene.SetSelected(false);
    TakeEventNames();
    CmdSelectNone();
    EXPECT_FALSE(locator->IsSelected());
    EXPECT_TRUE(scene.IsSelected());
    EXPECT_EQ(TakeEventNames(), std::vector<std::string>{"item_selectionChanged"});
}

}  // namespace
