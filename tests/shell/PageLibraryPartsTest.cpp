// The library parts page on the active scene: the scene, the parts of its first mesh by
// material and its items to any depth with their icons, colours and styles, the scenes
// expanded; selection that never changes the active scene; eyes refreshed in place; rebuilt
// only when opened and when the active scene changes; and a rename that can never hold a
// path, since the scene's name becomes the part's file name in the library folder.
#include "Src/PageLibraryParts.h"

#include <gtest/gtest.h>

#include "LIB_ArchiCad/UIDialog.h"
#include "platform/dg/DGState.h"
#include "tests/shell/ItemTreeFixture.h"

namespace {

using archiCad::ui::UIContext;
using Rows = std::vector<std::string>;

// Opens the page alone in a pop-up over a furnished scene. The tests then read the host's tree
// through TreeRows and Node, act as the user through Do, and play the editor's events through
// Deliver.
class LibraryParts : public tsltest::ItemTreeTest {
protected:
    void SetUp() override
    {
        ItemTreeTest::SetUp();
        // Two models are opened and the second is kept. The tests expect it to be the document's
        // active scene, so the first one must not show in the tree.
        OpenModel("cube.obj");
        active = OpenModel("cube.stl");
        ASSERT_NE(active, nullptr);
        items = Furnish(*active);
        // The nested scene's own mesh, whose part shows under it.
        inner = AddPaintedMesh(*items.inner, *items.paint, 1);
        active->DeselectAll();
        // The palette's views hold the page in the editor; here a pop-up holds it alone.
        archiCad::ui::UIDialog::OpenPopup(std::make_unique<ui::PageLibraryParts>("LibraryParts", "Library Parts"),
                                          false, "LIBRARYPARTS", 0, false, 250, 400, 0, 0, 0);
        archiCad::ui::UIDialog* dialog = UIContext::Get().FindDialog("LIBRARYPARTS");
        ASSERT_NE(dialog, nullptr);
        page = dynamic_cast<ui::PageLibraryParts*>(dialog->rootView.Pages().front().get());
        ASSERT_NE(page, nullptr);
        ASSERT_NE(page->treeItem, 0);
        // The result is dropped on purpose: it takes the events posted during setup, so that a
        // later EventNames gives just those of the action under test.
        EventNames();
    }
    Rows TreeRows() const { return RowsOf(page->tabPageId, page->treeItem); }
    // Nodes are numbered from 1 in the order of the rows, and the first node with exactly this
    // text wins. 0 means that no node has it.
    int32_t Node(const std::string& text) const
    {
        for (int32_t node = 1; node <= DGTreeViewGetItemNum(page->tabPageId, page->treeItem); ++node)
            if (DGTreeViewGetItemText(page->tabPageId, page->treeItem, node).ToUtf8() == text) return node;
        return 0;
    }
    // Puts the tree's item number between the verb and its arguments, so a call names the node
    // alone: "eye" with node 10 becomes "eye", the tree's item, "10".
    void Do(const std::string& verb, const std::string& arguments)
    {
        Perform(verb + " " + std::to_string(page->treeItem) + " " + arguments, page->tabPageId);
    }
    // Posts the event and dispatches it to this one dialog at once, so the page has reacted by the
    // time the call returns.
    void Deliver(const std::string& name)
    {
        UIContext::Get().PostEvent(name, nullptr, nullptr, false, 0);
        UIContext::Get().DispatchEvents(UIContext::Get().FindDialog("LIBRARYPARTS"));
    }

    te3d::Scene* active = nullptr;
    Furnished items{};
    te3d::Mesh* inner = nullptr;
    // Borrowed from the dialog's root view, which owns the page, so it is good only while the
    // pop-up is open.
    ui::PageLibraryParts* page = nullptr;
};

TEST_F(LibraryParts, TheActiveSceneShowsItsFirstMeshsPartsAndItsItemsWithTheScenesExpanded)
{
    // Two spaces of indent stand for one level, so AssimpScene lies under the item without a name.
    // The scene's own row has no state icon (s-), while its items show s502, which becomes s503
    // once an item is hidden.
    EXPECT_EQ(TreeRows(), (Rows{
                              "cube s- k563 blue bold",
                              "  DefaultMaterial s502 k510 green italic",
                              "   s502 k- - plain",
                              "    AssimpScene s502 k- - plain",
                              "  cam s502 k509 - plain",
                              "  group s502 k- - plain",
                              "    empty s502 k- - plain",
                              "  twinA s502 k- - plain",
                              "  twinB s502 k- - plain",
                              "  solo s502 k- - plain",
                              "  inner s502 k507 blue plain",
                              "    paint s502 k510 green italic",
                          }))
        << "only the first of the scene's meshes gives part nodes";
    for (const char* text : {"cube", "inner"})
        EXPECT_TRUE(DGTreeViewIsItemExpanded(page->tabPageId, page->treeItem, Node(text))) << text;
    // Both of these have a child row, so they are truly collapsed and not merely without children.
    // The empty text finds the unnamed item, node 3.
    for (const char* text : {"group", ""})
        EXPECT_FALSE(DGTreeViewIsItemExpanded(page->tabPageId, page->treeItem, Node(text))) << text;
    EXPECT_EQ(DGTreeViewGetItemUserData(page->tabPageId, page->treeItem, Node("paint")),
              reinterpret_cast<DGUserData>(items.paint))
        << "a part's node carries its material";
    EXPECT_EQ(page->FindControl("tree")->toolTip, "Select the Active Library Part");
    const dg::TreeViewState& tree = *dg::FindTree(page->tabPageId, page->treeItem);
    EXPECT_EQ(tree.stateIconWidth, 16) << "the host's default sizes";
    EXPECT_EQ(tree.itemIconWidth, 16);
}

TEST_F(LibraryParts, SelectingNodesSelectsTheirItemsAndNeverChangesTheActiveScene)
{
    // Nodes 12 and 11 of the rows above, a material and a nested scene. The nested scene is the
    // case that matters, since choosing a scene is what might have made it the active one.
    Do("select", std::to_string(Node("paint")) + "," + std::to_string(Node("inner")));
    EXPECT_TRUE(items.paint->IsSelected());
    EXPECT_TRUE(items.inner->IsSelected());
    EXPECT_FALSE(items.solo->IsSelected());
    EXPECT_EQ(Document().ActiveScene(), active);
    // Two nodes chosen together give one event, not one for each.
    EXPECT_EQ(EventNames(), Rows{"item_selectionChanged"});

    // A selection made elsewhere shows here.
    active->DeselectAll();
    // This changes the model alone. The tree follows when the event is delivered, which is how it
    // learns of a selection made in another view.
    items.camera->SetSelected(true);
    Deliver("item_selectionChanged");
    EXPECT_EQ(DGTreeViewGetSelectedItems(page->tabPageId, page->treeItem), std::vector<int32_t>{Node("cam")});
}

TEST_F(LibraryParts, AnEyeFlipsVisibilityAndTheEyesAreRefreshedWithoutARebuild)
{
    Do("eye", std::to_string(Node("solo")));
    EXPECT_FALSE(items.solo->IsVisible());
    EXPECT_EQ(EventNames(), (Rows{"itemValueBasicChanged", "itemValueChanged"}));
    // Empties the call log, so that what is read below was called while the event was handled.
    dg::TakeCallLog();
    Deliver("itemValueBasicChanged");
    // Index 9 is node 10, since the rows are counted from 0 here. Its state icon went from s502 to
    // s503.
    EXPECT_EQ(TreeRows()[9], "  solo s503 k- - plain");
    // A rebuild would end in the same rows, so the rows can't tell the two apart. The host call
    // that empties the tree can.
    for (const std::string& call : dg::TakeCallLog()) EXPECT_EQ(call.find("TreeDeleteAll"), std::string::npos);
}

TEST_F(LibraryParts, TheTreeIsRebuiltOnlyWhenTheActiveSceneChanges)
{
    Add<t3d::Locator>(*active, active, "late");
    // The new item is already in the scene, yet these events leave the tree as it was. Only the
    // change of the active scene below brings the item in.
    for (const char* name : {"item_added", "item_link_changed", "item_removed", "itemValueBasicChanged"}) {
        Deliver(name);
        EXPECT_EQ(Node("late"), 0) << name;
    }
    Deliver("sceneA_changed");
    EXPECT_NE(Node("late"), 0);

    Document().SetActiveScene(nullptr);
    Deliver("sceneA_changed");
    EXPECT_EQ(DGTreeViewGetItemNum(page->tabPageId, page->treeItem), 0) << "no active scene, no nodes";
}

TEST_F(LibraryParts, ARenameKeepsOnlyTheCharactersAFileNameMayHold)
{
    // The separators are dropped and the rest stays: "..\..\evil" loses two backslashes and keeps
    // its four dots, and "a/b:c" loses the slash and the colon.
    const struct {
        const char* typed;
        const char* name;
    } cases[] = {{"shelf", "shelf"}, {"..\\..\\evil", "....evil"}, {"a/b:c", "abc"}};
    for (const auto& c : cases) {
        // Node 1 is the active scene's own row, so the label typed here becomes the scene's name.
        Do("label", std::string("1 ") + c.typed);
        EXPECT_EQ(active->GetName(), c.name) << c.typed;
        // The node must show the name as it was kept, not the text as it was typed.
        EXPECT_EQ(DGTreeViewGetItemText(page->tabPageId, page->treeItem, 1).ToUtf8(), c.name) << c.typed;
        EXPECT_EQ(EventNames(), Rows{"item_selectionChanged"}) << c.typed;
    }
}

}  // namespace
