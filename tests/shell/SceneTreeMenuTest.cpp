// The item tree's context menu on an opened model: the entries by the first selected
// item's kind, a dismissed menu, and each entry's command; the device lock is free for
// the views while the menu and its file dialogs wait.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <thread>

#include "EditorFixture.h"
#include "Src/ItemTreeQueries.h"
#include "Src/OpenCommands.h"
#include "Src/SceneTreeMenu.h"
#include "import/LoaderCallbackTable.h"
#include "libpart/te3d/Material.h"
#include "libpart/te3d/Scene.h"
#include "libpart/te3d/Texture.h"
#include "platform/dg/DGUserAnswers.h"
#include "platform/standin/HostContextMenus.h"
#include "t3d/Locator.h"
#include "t3d/Mesh.h"
#include "vulkan/scene/DeviceLock.h"

namespace {

using host::HostContextMenus;
using tsltest::EditorTest;

// Each test starts with cube.obj open as the active scene, nothing selected and no events pending,
// so whatever it finds afterwards comes from its own menu choice.
class SceneTreeMenuTest : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        ASSERT_TRUE(plugin::OpenFileInEditor(Model("cube.obj"), ""));
        scene = Document().ActiveScene();
        ASSERT_NE(scene, nullptr);
        scene->DeselectAll();
        // Called for its effect: reading the names also empties the list, so the events raised by
        // loading do not show up in a test's checks.
        EventNames();
    }

    // Passes over slots, gives the first item with the id, and null when there is none, which the
    // delete test uses as its proof that an item is gone.
    t3d::Item* Find(const std::string& id) const
    {
        for (size_t i = 0; i < scene->ComponentCount(); ++i)
            if (!scene->Component(i)->IsSlot() && scene->Component(i)->GetId() == id) return scene->Component(i);
        return nullptr;
    }
    template <class X>
    X* Find(const std::string& id) const
    {
        // The inner call has no template argument, and X cannot be deduced from the id, so it goes
        // to the plain Find above and does not recurse. An item of another kind gives null.
        return dynamic_cast<X*>(Find(id));
    }
    // Shows the menu for the items, picking `choice` (empty: dismissed); the lines shown.
    std::vector<std::string> Choose(const std::vector<t3d::Item*>& selected, const std::string& choice,
                                    bool* rename = nullptr)
    {
        // Adds to the selection and clears nothing, so items picked in an earlier call of the same
        // test stay selected.
        for (t3d::Item* item : selected) item->SetSelected(true);
        HostContextMenus::Get().QueueChoice(choice);
        const size_t before = HostContextMenus::Get().Shown().size();
        // Starts as true so that a false afterwards proves that ContextMenu cleared it, and not
        // that nobody touched it.
        bool renameFlag = true;
        SceneTree::ContextMenu(120, 45, selected, renameFlag);
        if (rename) *rename = renameFlag;
        const std::vector<host::ContextMenuRecord> shown = HostContextMenus::Get().Shown();
        // Compares the count of shown menus to tell two cases apart: no menu at all gives \"<no
        // menu>\", a menu without entries gives an empty list.
        if (shown.size() == before) return {"<no menu>"};
        EXPECT_EQ(shown.back().x, 120);
        EXPECT_EQ(shown.back().y, 45);
        return shown.back().lines;
    }
    // The scene holds the new locator as a component either way; with a null parent it is left
    // outside the tree, which the test of locators without parents needs.
    t3d::Locator* NewLocator(const std::string& id, t3d::ItemX* parent)
    {
        t3d::Locator* locator = scene->AddLocator(id, id);
        if (parent) LoaderCallbackTable::Entries().LinkChild(parent, locator);
        return locator;
    }
    static bool Has(const std::vector<std::string>& names, const std::string& name)
    {
        return std::find(names.begin(), names.end(), name) != names.end();
    }

    te3d::Scene* scene = nullptr;
};

TEST_F(SceneTreeMenuTest, EntriesFollowTheKindOfTheFirstSelectedItem)
{
    const std::vector<std::string> itemEntries = {"Rename item", "Delete item(s)"};
    const std::vector<std::string> untextured = {"Add Texture", "-", "Rename item", "Delete item(s)"};
    const std::vector<std::string> locator = {"Select", "  All Meshes", "  All Materials", "-", "Group to Locator",
                                              "-",      "Rename item",  "Delete item(s)"};
    const struct {
        const char* id;  // empty: the scene itself
        std::vector<std::string> lines;
    } cases[] = {
        {"", {"Close Scene"}},    {"cube", locator}, {"red", untextured},  // a material without texture
        {"checker", itemEntries},  // a textured material offers no "Add Texture"
        {"image", itemEntries},    // the texture
        {"cube_mesh", {}},         // a mesh: the empty menu is shown
    };
    for (const auto& c : cases) {
        // An empty id stands for the scene, which has no entry of its own among the components
        // that Find searches.
        t3d::Item* first = *c.id ? Find(c.id) : scene;
        ASSERT_NE(first, nullptr) << c.id;
        // A second selected item of another kind changes nothing: the first decides.
        EXPECT_EQ(Choose({first, Find("red")}, ""), c.lines) << c.id;
    }
    EXPECT_TRUE(EventNames().empty());  // dismissed every time: nothing ran
}

TEST_F(SceneTreeMenuTest, EmptySelectionShowsNoMenu)
{
    // \"Close Scene\" is queued on purpose: if a menu did appear, the choice would close the scene
    // and the second check would notice.
    EXPECT_EQ(Choose({}, "Close Scene"), std::vector<std::string>{"<no menu>"});
    EXPECT_EQ(Document().ActiveScene(), scene);
}

TEST_F(SceneTreeMenuTest, DismissingChangesNothingAndRenameOnlySetsTheFlag)
{
    bool rename = true;
    Choose({Find("cube")}, "", &rename);
    EXPECT_FALSE(rename);
    Choose({Find("cube")}, "Rename item", &rename);
    EXPECT_TRUE(rename);
    // The command just reports the wish through the flag. The name stays as it was and no event is
    // sent, so the renaming itself is left to the caller.
    EXPECT_EQ(Find("cube")->GetName(), "cube");
    EXPECT_TRUE(EventNames().empty());
}

TEST_F(SceneTreeMenuTest, ClosingTheActiveOfTwoScenesActivatesTheOtherThenTheLastAsksForARedraw)
{
    te3d::Scene* first = scene;
    ASSERT_TRUE(plugin::OpenFileInEditor(Model("cube.dae"), ""));
    te3d::Scene* second = Document().ActiveScene();
    ASSERT_NE(second, first);
    // Deselected here so that the later IsSelected check can be true only because closing the
    // other scene selected this one.
    first->SetSelected(false);
    EventNames();

    Choose({second}, "Close Scene");
    EXPECT_EQ(Document().SelectedScenes(), std::vector<te3d::Scene*>{first});
    EXPECT_EQ(Document().ActiveScene(), first);
    EXPECT_TRUE(first->IsSelected());
    EXPECT_EQ(tegl::MainActiveScene().activeScene, static_cast<t3d::Scene*>(first));
    // With a scene left to take over, no redraw is asked for; the request comes below, when the
    // last scene closes and nothing is active any more.
    EXPECT_FALSE(Has(EventNames(), "gview_needRedraw"));

    Choose({first}, "Close Scene");
    EXPECT_TRUE(Document().SelectedScenes().empty());
    EXPECT_EQ(Document().ActiveScene(), nullptr);
    EXPECT_EQ(tegl::MainActiveScene().activeScene, nullptr);
    EXPECT_TRUE(Has(EventNames(), "gview_needRedraw"));
}

TEST_F(SceneTreeMenuTest, GroupingMovesLocatorsOfDifferentParentsUnderOneNewLocator)
{
    t3d::Locator* root = Find<t3d::Locator>("cube.obj");
    t3d::Locator* cube = Find<t3d::Locator>("cube");  // under root, first in component order
    t3d::Locator* loose = NewLocator("loose", scene);
    ASSERT_EQ(cube->GetParent(), root);

    // cube comes first in component order, so the group is made under cube's parent, root, and not
    // under the scene, where loose was. Both locators then become its children in that order.
    Choose({cube, loose}, "Group to Locator");
    t3d::Locator* group = cube->GetParent();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->GetName(), "New Locator");
    EXPECT_EQ(group->GetId(), "");
    EXPECT_EQ(group->GetParent(), root);
    EXPECT_EQ(loose->GetParent(), group);
    EXPECT_EQ(group->GetChildren(), (std::vector<t3d::Locator*>{cube, loose}));
    // Both old parents forgot their child.
    const std::vector<t3d::Locator*> underRoot = root->GetChildren();
    // A parent keeps its own list of children besides the child's pointer to it; both have to
    // change, or the locator would hang in the tree twice.
    EXPECT_TRUE(std::find(underRoot.begin(), underRoot.end(), cube) == underRoot.end());
    const std::vector<t3d::Locator*> top = scene->GetChildren();
    EXPECT_TRUE(std::find(top.begin(), top.end(), loose) == top.end());
    EXPECT_TRUE(Has(EventNames(), "item_added"));
}

TEST_F(SceneTreeMenuTest, GroupingLocatorsWithoutParentsCreatesNothing)
{
    t3d::Locator* orphan = NewLocator("orphan", nullptr);
    const size_t components = scene->ComponentCount();
    // A group needs the parent of a selected locator to be placed under. There is none here, so no
    // component is added, yet the \"item_added\" event is still sent.
    Choose({orphan}, "Group to Locator");
    EXPECT_EQ(scene->ComponentCount(), components);
    EXPECT_EQ(orphan->GetParent(), nullptr);
    EXPECT_TRUE(Has(EventNames(), "item_added"));
}

TEST_F(SceneTreeMenuTest, GroupingNeverMakesALocatorItsOwnAncestor)
{
    // The root locator sits under a locator that comes later in component order, so the
    // new group is made under that later locator, which must then stay where it is.
    t3d::Locator* root = Find<t3d::Locator>("cube.obj");
    t3d::Locator* holder = NewLocator("holder", scene);
    // Moves root from the scene to holder, which was created later. That gives the needed case:
    // the first locator in component order lies below the other selected one.
    LoaderCallbackTable::Entries().LinkChild(holder, root);

    Choose({root, holder}, "Group to Locator");
    t3d::Locator* group = root->GetParent();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->GetName(), "New Locator");
    // root comes first, so the group goes under root's parent, holder. Moving holder into the
    // group as well would close a ring, holder to group to holder, so holder must stay under the
    // scene.
    EXPECT_EQ(group->GetParent(), holder);
    EXPECT_EQ(holder->GetParent(), static_cast<t3d::Locator*>(scene));
    // The world matrix walks the parents: it ends.
    (void)Find<t3d::Locator>("cube")->WorldMatrix();
}

TEST_F(SceneTreeMenuTest, SelectAllMeshesSelectsTheirLocatorsAndAllMaterialsTheMaterials)
{
    // The locator goes first because the first item decides the menu, and \"All Meshes\" is
    // offered for locators. Both items passed in must lose their selection: the command replaces
    // it and does not add to it.
    Choose({Find("cube.obj"), Find("red")}, "All Meshes");
    EXPECT_TRUE(Find("cube")->IsSelected());  // the locator that places the mesh
    EXPECT_FALSE(Find("cube.obj")->IsSelected());
    EXPECT_FALSE(Find("red")->IsSelected());
    EXPECT_TRUE(Has(EventNames(), "item_selectionChanged"));

    Choose({Find("cube")}, "All Materials");
    EXPECT_FALSE(Find("cube")->IsSelected());
    EXPECT_TRUE(Find("red")->IsSelected());
    EXPECT_TRUE(Find("checker")->IsSelected());
    EXPECT_TRUE(Has(EventNames(), "item_selectionChanged"));
}

TEST_F(SceneTreeMenuTest, AddTextureAsksPerUntexturedMaterialAndSharesOneTextureForOneFile)
{
    auto* plain = new te3d::Material;
    scene->AddComponent(plain);
    plain->SetId("plain");
    const std::string image = (folder_ / "wood.tga").string();
    std::filesystem::copy_file(std::string(TSL_TEST_DATA) + "/models/checker.tga", image);
    // Two answers with the same path, one for each material without a texture. A third question
    // would find no answer waiting, and the request count below would show it.
    host::HostOpenDialog::Get().QueueChoice({win::FromHostPath(image)});
    host::HostOpenDialog::Get().QueueChoice({win::FromHostPath(image)});
    const size_t textures = t3d::GetTextureChildren(scene).size();

    // The textured material is selected too, and is not asked about.
    Choose({Find("red"), plain, Find("checker")}, "Add Texture");
    const std::vector<dg::OpenFileRequest> asked = host::HostOpenDialog::Get().Requests();
    // Three materials are selected but two questions are asked: checker already has a texture and
    // is skipped.
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].title, "Open Texture file");
    ASSERT_EQ(asked[0].filters.size(), 15u);
    EXPECT_EQ(asked[0].filters[0].first, "Images");
    EXPECT_EQ(asked[0].filters[0].second,
              "*.bmp;*.dib;*.rle;*.gif;*.jpg;*.jpeg;*.jpe;*.jfif;*.exif;*.png;*.tif;*.tiff;"
              "*.tga;*.lwi");
    EXPECT_EQ(asked[0].filters[14].first, "LWI");

    t3d::Texture* texture = Find<te3d::Material>("red")->GetTexture(false);
    ASSERT_NE(texture, nullptr);
    // Comparing the pointers shows that both materials share one texture object; the count below
    // agrees, as it grows by 1 and not by 2 for the same file.
    EXPECT_EQ(plain->GetTexture(false), texture);
    EXPECT_EQ(texture->GetId(), "image");
    EXPECT_EQ(texture->GetName(), "wood.tga");
    EXPECT_EQ(t3d::GetTextureChildren(scene).size(), textures + 1);
    // Stored once because reading empties the list. Only the last two names are compared, so the
    // order at the end counts: first the added item, then the redraw.
    const std::vector<std::string> events = EventNames();
    EXPECT_EQ(std::vector<std::string>(events.end() - 2, events.end()),
              (std::vector<std::string>{"item_added", "gview_needRedraw"}));
}

TEST_F(SceneTreeMenuTest, CancelledTextureDialogLeavesTheMaterialAlone)
{
    auto* red = Find<te3d::Material>("red");
    const size_t components = red->ComponentCount();
    // No file choice is queued, which the dialog takes as cancelled. The question is still asked
    // once, but no empty texture slot may be left behind in the material.
    Choose({red}, "Add Texture");
    EXPECT_EQ(host::HostOpenDialog::Get().Requests().size(), 1u);
    EXPECT_EQ(red->GetTexture(false), nullptr);
    EXPECT_EQ(red->ComponentCount(), components);
}

TEST_F(SceneTreeMenuTest, DeleteWithATextureFirstDeletesTheSelectedTextures)
{
    // The texture comes first, so just the selected textures go; red and cube stay although they
    // are selected too. checker, which used the image, must end up without a texture.
    Choose({Find("image"), Find("red"), Find("cube")}, "Delete item(s)");
    EXPECT_EQ(Find("image"), nullptr);
    EXPECT_NE(Find("red"), nullptr);
    EXPECT_NE(Find("cube"), nullptr);
    EXPECT_EQ(Find<te3d::Material>("checker")->GetTexture(false), nullptr);
}

// Answers the context menu after a thread of its own (a view's) tried the device lock.
bool lockFreeWhileShown = false;
// Stands in for the usual answer to the menu. It has to be a plain function to fit the table, so
// the result goes out through the variable above.
int32_t AnswerAfterAViewTriedTheLock(const DG::Menu& root, const DG::NativePoint& at, bool flag)
{
    // The try needs another thread: the test's own thread is the one that took the lock, so a try
    // from there would say nothing about the views.
    std::thread view([] {
        lockFreeWhileShown = tgl::DeviceLock().TryLock();
        if (lockFreeWhileShown) tgl::DeviceLock().Unlock();
    });
    // Joined before the menu is answered, so the result is complete and the lock is given back
    // before the command goes on.
    view.join();
    // Hands over to the normal answer, so the choice queued by Choose still picks the entry and
    // the command runs as usual.
    return HostContextMenus::Get().OnContextMenu(&root, &at, flag);
}

TEST_F(SceneTreeMenuTest, TheViewsMayTakeTheDeviceLockWhileTheMenuWaits)
{
    dg::InstalledUserAnswers().contextMenu = &AnswerAfterAViewTriedTheLock;
    lockFreeWhileShown = false;
    // Without this hold the lock would be free anyway and the test would prove nothing: the menu
    // has to let go of a lock its caller took.
    tgl::DeviceLock().Lock();  // a command that already holds it, as a caller may
    Choose({Find("cube")}, "All Materials");
    EXPECT_TRUE(lockFreeWhileShown);
    // The hold is back as deep as it was.
    bool otherTook = true;
    // otherTook starts as true, so the false below must come from a failed try: this thread holds
    // the lock again after the menu, until the Unlock that matches the Lock above.
    std::thread([&] { otherTook = tgl::DeviceLock().TryLock(); }).join();
    EXPECT_FALSE(otherTook);
    tgl::DeviceLock().Unlock();
    EXPECT_TRUE(Find("red")->IsSelected());
}

}  // namespace
