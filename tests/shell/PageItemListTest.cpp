// The item list page opened through the page opener on scenes opened in the editor: the item
// and material layouts (only the active scene descending), the node icons at their sizes, the
// colours and styles, selection both ways (switching the active scene), eye clicks on one or
// all selected items, label edits and their refusal, expanded nodes and the scroll position
// kept through a rebuild, the camera look-through placement, a material's drag and the beep of
// its drop on another material, a drag whose material went away, the scene-tree context menu
// and the editor's Delete key from the tree, each with the scene, the undo ring and the events.
#include "Src/PageItemList.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "LIB_ArchiCad/controls/UIBindedControl.h"
#include "Src/Globals.h"
#include "foundation/AxisRotation.h"
#include "platform/dg/DGDragDrop.h"
#include "platform/dg/DGKeyboard.h"
#include "platform/standin/HostContextMenus.h"
#include "platform/win/WinSound.h"
#include "t3d/Transform.h"
#include "tests/shell/ItemTreeFixture.h"

namespace {

using archiCad::ui::UIContext;
using ui::PageItemList;
using Rows = std::vector<std::string>;

// Tests act on the tree through script lines or drag messages and then compare the rows, the
// scene's items and the events told since the last EventNames call. Nodes are addressed by number,
// and a rebuild can change the numbers, so they are looked up by text each time.
class ItemList : public tsltest::ItemTreeTest {
protected:
    void TearDown() override
    {
        // Mode and drag record are global and would reach the next test. The record is cleared
        // before the base class tears down, as it holds plain pointers to scene items.
        plugin::Globals::Instance().selectionMode = 0;
        plugin::Globals::Instance().dragRecord.Clear();
        ItemTreeTest::TearDown();
    }
    // Two plain scenes, then the furnished one, which is active.
    void OpenScenes()
    {
        OpenModel("cube.obj");
        OpenModel("cube.dae");
        // The scene opened last is the active one, so its node is the third "cube" row.
        active = OpenModel("cube.stl");
        ASSERT_NE(active, nullptr);
        items = Furnish(*active);
        // Every test starts without a selection in the furnished scene.
        active->DeselectAll();
        Open();
        // Reading the names also empties the list, so a test sees only the events of its own
        // actions.
        EventNames();
    }
    void Open()
    {
        page = OpenPage<PageItemList>("itemList", "ITEMLIST");
        ASSERT_NE(page, nullptr);
        // Item id 0 would mean that the page has no tree to address.
        ASSERT_NE(page->treeItem, 0);
    }
    // One string per node: two spaces of indent per level, the text, the eye icon after "s", the
    // node icon after "k", then colour and style. A "-" after "s" or "k" stands for no icon.
    Rows TreeRows() const { return RowsOf(page->tabPageId, page->treeItem); }
    // The nth node (from 0) whose text is `text`; 0 when none.
    int32_t Node(const std::string& text, int nth = 0) const
    {
        // Node numbers start at 1. The countdown runs only on a matching text, so Node("cube", 2)
        // skips two "cube" nodes and returns the third.
        for (int32_t node = 1; node <= DGTreeViewGetItemNum(page->tabPageId, page->treeItem); ++node)
            if (DGTreeViewGetItemText(page->tabPageId, page->treeItem, node).ToUtf8() == text && nth-- == 0)
                return node;
        return 0;
    }
    std::vector<std::string> SelectedTexts() const
    {
        // In the order the tree reports the selected nodes; empty when nothing is selected.
        std::vector<std::string> texts;
        for (int32_t node : DGTreeViewGetSelectedItems(page->tabPageId, page->treeItem))
            texts.push_back(DGTreeViewGetItemText(page->tabPageId, page->treeItem, node).ToUtf8());
        return texts;
    }
    void Do(const std::string& verb, const std::string& arguments)
    {
        // Puts the tree's item id between verb and arguments: for tree item 3, Do("eye", "5")
        // performs "eye 3 5" on the tab page.
        Perform(verb + " " + std::to_string(page->treeItem) + " " + arguments, page->tabPageId);
    }
    // An event from elsewhere, delivered to the open pages.
    void Deliver(const std::string& name, void* sender = nullptr)
    {
        // Posting only queues the event; the page reacts at the dispatch. A null sender stands for
        // somebody other than the page.
        UIContext::Get().PostEvent(name, sender, nullptr, false, 0);
        UIContext::Get().DispatchEvents(UIContext::Get().FindDialog("ITEMLIST"));
    }
    int16_t DragPhase(int16_t phase, int32_t node, int16_t position = 0)
    {
        // The message data lives on this stack frame, which is enough because SendMessage returns
        // the page's answer directly.
        DGDragDropMsgData data;
        data.subMessage = phase;
        data.treeItem = node;
        // 0 places the drop on the node itself; other values are places beside it.
        data.relativePosition = position;
        return dg::SendMessage(page->tabPageId, DG_MSG_DRAGDROP, page->treeItem,
                               reinterpret_cast<DGMessageData>(&data));
    }

    // Both point into the opened document and the open page; the fixture owns neither the scene,
    // its items nor the page.
    te3d::Scene* active = nullptr;
    Furnished items{};
    PageItemList* page = nullptr;
};

// Fixes the whole tree as text, so a change to order, icon, colour or style shows as a differing
// row.
TEST_F(ItemList, TheItemLayoutShowsEveryScenesNodeAndOnlyTheActiveScenesItems)
{
    OpenScenes();
    // The tree shows uses, not unique items: "paint" and its "wood" appear under twinA and twinB
    // and twice under solo. The two inactive scenes and the nested "inner" stay single grey rows
    // without children. The row with an empty text is an item without a name.
    EXPECT_EQ(TreeRows(), (Rows{
                              "cube s- k- grey italic",
                              "cube s- k- grey italic",
                              "cube s- k- blue bolditalic",
                              "   s502 k543 - plain",
                              "    AssimpScene s502 k505 - plain",
                              "      DefaultMaterial s502 k- green plain",
                              "  cam s502 k509 - plain",
                              "  group s502 k565 blue plain",
                              "    empty s502 k543 - plain",
                              "  twinA s502 k506 - plain",
                              "    paint s502 k- green plain",
                              "      wood s502 kpic green plain",
                              "  twinB s502 k506 - plain",
                              "    paint s502 k- green plain",
                              "      wood s502 kpic green plain",
                              "  solo s502 k505 - plain",
                              "    paint s502 k- green plain",
                              "      wood s502 kpic green plain",
                              "    paint s502 k- green plain",
                              "      wood s502 kpic green plain",
                              "  inner s502 k507 grey italic",
                          }));
    const dg::TreeViewState& tree = *dg::FindTree(page->tabPageId, page->treeItem);
    // The eyes have their own size, smaller than the node icons, and the page's iconSize matches
    // the latter.
    EXPECT_EQ(tree.stateIconWidth, 14);
    EXPECT_EQ(tree.stateIconHeight, 14);
    EXPECT_EQ(tree.itemIconWidth, 18);
    EXPECT_EQ(tree.itemIconHeight, 18);
    EXPECT_EQ(page->iconSize, 18);
    // Each node carries the pointer of its item, which is how a click on a node finds its way back
    // to the scene.
    EXPECT_EQ(DGTreeViewGetItemUserData(page->tabPageId, page->treeItem, Node("cam")),
              reinterpret_cast<DGUserData>(items.camera));

    // A hidden item shows the closed eyes once the value change is told.
    items.twinB->SetVisible(false);
    // SetVisible changes only the item; the row keeps the old eye until this event is delivered.
    // Row 12 is twinB, whose icon goes from 502 to 503.
    Deliver("itemValueBasicChanged");
    EXPECT_EQ(TreeRows()[12], "  twinB s503 k506 - plain");
}

// In this layout a material is listed once per scene however often it is used, so "paint" has one
// row here against four in the item layout.
TEST_F(ItemList, TheMaterialLayoutListsEachScenesMaterialsThenItsUnusedTexturesAndOnlyNestedScenes)
{
    OpenScenes();
    // Setting the mode alone changes nothing in the tree; the event below makes the page rebuild
    // it.
    plugin::Globals::Instance().selectionMode = 1;
    Deliver("tsSelectionModeChanged");
    const Rows rows = TreeRows();
    // The active scene comes last, so everything from its row to the end belongs to it.
    const Rows activeRows(std::find(rows.begin(), rows.end(), "cube s- k- blue bolditalic"), rows.end());
    // Red marks what nothing uses: the material "spare" and the texture "loose", neither of which
    // has a row in the item layout. Camera, group and meshes are left out, while the nested scene
    // keeps its row.
    EXPECT_EQ(activeRows, (Rows{
                              "cube s- k- blue bolditalic",
                              "  DefaultMaterial s502 k- green plain",
                              "  paint s502 k- green plain",
                              "    wood s502 kpic green plain",
                              "  spare s502 k- red plain",
                              "  loose s502 kpic red plain",
                              "  inner s502 k507 grey italic",
                          }));
    // The other scenes list theirs too, grey and italic.
    for (auto row = rows.begin(); row != rows.end() && *row != activeRows.front(); ++row)
        EXPECT_NE(row->find("grey italic"), std::string::npos) << *row;
    // The 2 stands for the inactive scenes' own rows: with 7 active rows there must be more than
    // 9, so at least one material row is among the others.
    EXPECT_GT(rows.size(), activeRows.size() + 2) << "the inactive scenes' materials are listed";
}

// Covers both outcomes of a selection: inside the active scene only the selection changes, while
// the node of another editor scene also switches the active scene and rebuilds the tree.
TEST_F(ItemList, SelectingNodesSelectsTheItemsAndANodeOfAnotherSceneMakesItActive)
{
    OpenScenes();
    // Two nodes in one action, which must lead to a single selection event.
    Do("select", std::to_string(Node("twinA")) + "," + std::to_string(Node("cam")));
    EXPECT_TRUE(items.twinA->IsSelected());
    EXPECT_TRUE(items.camera->IsSelected());
    EXPECT_FALSE(items.solo->IsSelected());
    EXPECT_EQ(EventNames(), Rows{"item_selectionChanged"});
    EXPECT_EQ(Document().ActiveScene(), active);

    // The first scene's node: it becomes active, the old selection goes, and the rebuilt
    // tree shows it selected.
    te3d::Scene* first = Document().SelectedScenes().front();
    // Node without an index takes the first "cube", which is the scene opened first.
    Do("select", std::to_string(Node("cube")));
    EXPECT_EQ(Document().ActiveScene(), first);
    // The document and the main active scene must agree, or views and tree would work on different
    // scenes.
    EXPECT_EQ(tegl::MainActiveScene().activeScene, first);
    EXPECT_FALSE(items.twinA->IsSelected());
    EXPECT_TRUE(first->IsSelected());
    // The switch tells several events, so only the presence of these two is checked, not their
    // order or number.
    const Rows events = EventNames();
    EXPECT_NE(std::find(events.begin(), events.end(), "sceneA_changed"), events.end());
    EXPECT_NE(std::find(events.begin(), events.end(), "item_selectionChanged"), events.end());
    // Compares the first 20 characters, up to "bold", so both "bold" and "bolditalic" pass.
    EXPECT_EQ(TreeRows()[0].substr(0, 20), "cube s- k- blue bold");
    EXPECT_EQ(SelectedTexts(), Rows{"cube"});
    EXPECT_EQ(Node("twinA"), 0) << "the scene that was active shows only its own node now";
}

// A nested scene is of the same type as an editor scene, but its node must be handled like any
// other item of the active scene.
TEST_F(ItemList, ANestedScenesNodeIsSelectedInTheActiveSceneWhichStaysActive)
{
    OpenScenes();
    Do("select", std::to_string(Node("inner")));
    EXPECT_EQ(Document().ActiveScene(), active) << "a scene inside a scene is no editor scene";
    EXPECT_TRUE(items.inner->IsSelected());
    EXPECT_EQ(EventNames(), Rows{"item_selectionChanged"});
}

// Without the check of the sender, a selection made in the tree would come back as an event and be
// applied to the tree again.
TEST_F(ItemList, TheTreeFollowsSelectionsMadeElsewhereButNotItsOwn)
{
    OpenScenes();
    // Selects the item directly, so the tree does not know of it until an event arrives.
    items.solo->SetSelected(true);
    // With the page itself as sender the event is passed over and the tree stays without a
    // selection.
    Deliver("item_selectionChanged", page);
    EXPECT_TRUE(SelectedTexts().empty()) << "its own event";
    Deliver("item_selectionChanged");
    EXPECT_EQ(SelectedTexts(), Rows{"solo"});
}

// The clicked node decides the new state for the whole selection; the items are not inverted one
// by one.
TEST_F(ItemList, AnEyeClickOnASelectedNodeFlipsEverySelectedItemAndOnAnyOtherOnlyItsOwn)
{
    OpenScenes();
    // Makes the selection mixed: twinB is hidden and the other two are visible. A click on the
    // visible twinA hides all three, and twinB stays hidden instead of turning visible.
    items.twinB->SetVisible(false);
    Do("select",
       std::to_string(Node("twinA")) + "," + std::to_string(Node("twinB")) + "," + std::to_string(Node("solo")));
    // Drops the event of the selection, so that the next check sees those of the eye click alone.
    EventNames();
    Do("eye", std::to_string(Node("twinA")));
    for (t3d::Locator* item : {items.twinA, items.twinB, items.solo}) EXPECT_FALSE(item->IsVisible());
    EXPECT_TRUE(items.camera->IsVisible());
    // One pair of events per click, however many items it changed.
    EXPECT_EQ(EventNames(), (Rows{"itemValueBasicChanged", "itemValueChanged"}));
    EXPECT_EQ(TreeRows()[9], "  twinA s503 k506 - plain") << "the eyes follow";

    // The camera is not part of the selection, so only its own state changes and the three
    // selected items stay as they are.
    Do("eye", std::to_string(Node("cam")));
    EXPECT_FALSE(items.camera->IsVisible());
    EXPECT_FALSE(items.twinA->IsVisible());
    EXPECT_EQ(EventNames(), (Rows{"itemValueBasicChanged", "itemValueChanged"}));

    // A scene at the top has no eye: nothing changes.
    Do("eye", std::to_string(Node("cube", 2)));
    // Its row has "s-", no eye icon, so the click finds nothing to switch.
    EXPECT_TRUE(active->IsVisible());
    EXPECT_TRUE(EventNames().empty());
}

// A rebuild makes all nodes anew, so the page must carry the view's state over itself or each
// added item would collapse the tree.
TEST_F(ItemList, ExpandedNodesAndTheScrollPositionSurviveARebuild)
{
    OpenScenes();
    DGTreeViewExpandItem(page->tabPageId, page->treeItem, Node("cube", 2));
    DGTreeViewExpandItem(page->tabPageId, page->treeItem, Node("twinB"));
    DGTreeViewSetScrollPosition(page->tabPageId, page->treeItem, 3);
    // Added to the scene behind the tree's back; the event that follows brings the rebuild.
    Add<t3d::Locator>(*active, active, "added");
    Deliver("item_added");
    ASSERT_NE(Node("added"), 0);
    EXPECT_TRUE(DGTreeViewIsItemExpanded(page->tabPageId, page->treeItem, Node("cube", 2)));
    EXPECT_TRUE(DGTreeViewIsItemExpanded(page->tabPageId, page->treeItem, Node("twinB")));
    // Nodes that were closed must stay closed, and so must the new one, or the checks above would
    // also pass with everything expanded.
    EXPECT_FALSE(DGTreeViewIsItemExpanded(page->tabPageId, page->treeItem, Node("twinA")));
    EXPECT_FALSE(DGTreeViewIsItemExpanded(page->tabPageId, page->treeItem, Node("added")));
    EXPECT_EQ(DGTreeViewGetScrollPosition(page->tabPageId, page->treeItem), 3);

    // A removed item's node goes with the rebuild.
    active->RemoveComponent(items.solo);
    // The component is already out of the scene here, so the rebuild must not need it in order to
    // keep the state of the other nodes.
    Deliver("item_removed");
    EXPECT_EQ(Node("solo"), 0);
}

// The refusal needs both conditions, a source scene and the scene being selected, and it holds for
// the scene's own label alone.
TEST_F(ItemList, ALabelEditRenamesTheItemUnlessItIsTheSelectedActiveSceneOfALibraryPart)
{
    OpenScenes();
    // The first word is the node, the rest of the line is the new text, so names with spaces work.
    Do("label", std::to_string(Node("twinA")) + " left twin");
    EXPECT_EQ(items.twinA->GetName(), "left twin");
    // A rename has no event of its own; it is told as a changed selection.
    EXPECT_EQ(EventNames(), Rows{"item_selectionChanged"});
    EXPECT_FALSE(page->labelEditing) << "the end of the edit is the next action";

    te3d::Scene* library = Document().SelectedScenes().front();
    // A source scene makes the active scene one that comes from a library part.
    active->sourceScene = library;
    active->SetSelected(true);
    Do("label", std::to_string(Node("cube", 2)) + " renamed");
    EXPECT_EQ(active->GetName(), "cube");
    // The label in the tree must keep the old name too, not only the scene.
    EXPECT_EQ(DGTreeViewGetItemText(page->tabPageId, page->treeItem, Node("cube", 2)).ToUtf8(), "cube");
    EXPECT_TRUE(page->labelEditing) << "refused at its beginning";
    // Its items can still be renamed.
    Do("label", std::to_string(Node("cam")) + " eye");
    EXPECT_EQ(items.camera->GetName(), "eye");
    // Undone before the document is torn down, so that the scene does not keep a pointer to
    // another one.
    active->sourceScene = nullptr;
}

// Compares the page's result with a placement worked out step by step here, using a position, a
// rotation and a scale that would each show if handled wrongly.
TEST_F(ItemList, ACameraIsLookedThroughFromItsPlacementWithoutScaleTurnedAQuarterAboutY)
{
    OpenScenes();
    // Tries the last component first and searches the others only if that one is no transform.
    auto* transform = dynamic_cast<t3d::Transform*>(items.camera->Component(items.camera->ComponentCount() - 1));
    for (size_t i = 0; !transform && i < items.camera->ComponentCount(); ++i)
        transform = dynamic_cast<t3d::Transform*>(items.camera->Component(i));
    ASSERT_NE(transform, nullptr);
    transform->position = {1, 2, 3};
    transform->rotation = {0, 0, std::numbers::pi / 2};
    transform->scale = {2, 2, 2};
    const tvect::Transformf got = PageItemList::CameraViewPlacement(*items.camera);

    // The expected value starts from the camera's world matrix, copied to float since the page
    // works in float.
    tvect::Transformf n;
    const tvect::Transformd world = items.camera->WorldMatrix();
    for (int i = 0; i < 9; ++i) n.m.m[i] = static_cast<float>(world.m.m[i]);
    // The scale of 2 is taken out before the turn, so the product below is a pure rotation.
    n.SetScale({1, 1, 1});
    // Axis 1 is Y and the angle is minus a quarter turn, -pi/2.
    const tvect::M33<float> r = tvect::AxisRotation<float>(1, -1.5707964f);
    // Multiplies the camera's matrix by the turn on its right, so the turn is about the camera's
    // own Y axis and not the world's. In the other order the result would differ, as this camera
    // is rotated about Z.
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) {
            float sum = 0;
            for (int k = 0; k < 3; ++k) sum += n.m.At(row, k) * r.At(k, column);
            EXPECT_NEAR(got.m.At(row, column), sum, 1e-6) << row << " " << column;
        }
    // Length of the first column; it would be 2 if the scale had been kept.
    EXPECT_NEAR(std::hypot(got.m.At(0, 0), got.m.At(1, 0), got.m.At(2, 0)), 1.0, 1e-6) << "no scale left";
    // The turn leaves the position alone: {1, 2, 3} comes through unchanged.
    EXPECT_FLOAT_EQ(got.t.x, 1);
    EXPECT_FLOAT_EQ(got.t.y, 2);
    EXPECT_FLOAT_EQ(got.t.z, 3);

    // Without a main view only the event comes, for a camera and for any other node.
    for (const char* text : {"cam", "solo"}) {
        // The camera is no exception here: with no view to place, opening it gives the same single
        // event as opening a mesh.
        Do("open", std::to_string(Node(text)));
        EXPECT_EQ(EventNames(), Rows{"itemValueChanged"}) << text;
    }
}

// First checks what a drag puts into the global record, then what a drop does with it.
TEST_F(ItemList, ADragCarriesOneMaterialAndADropOnAnotherMaterialOnlyBeeps)
{
    OpenScenes();
    plugin::DragRecord& record = plugin::Globals::Instance().dragRecord;
    // Of the three only the material "paint" fills the record; the texture "wood" and the item
    // "solo" leave its kind at 0 and its list empty.
    const struct {
        const char* node;
        int32_t kind;
        t3d::Item* item;
    } starts[] = {{"paint", plugin::DragRecord::kSceneItems, items.paint}, {"wood", 0, nullptr}, {"solo", 0, nullptr}};
    for (const auto& c : starts) {
        Do("select", std::to_string(Node(c.node)));
        // The answer is 1 for each of them, so whether there is anything to drop is decided by the
        // record and not by this phase.
        EXPECT_EQ(DragPhase(DG_DRAG_STARTING, Node(c.node)), 1) << c.node << ": every drag may start";
        DragPhase(DG_DRAG_START, Node(c.node));
        EXPECT_EQ(record.kind, c.kind) << c.node;
        EXPECT_EQ(record.items, c.item ? std::vector<t3d::Item*>{c.item} : std::vector<t3d::Item*>{}) << c.node;
        if (c.item) {
            EXPECT_EQ(record.sourceName, "itemList");
            // The source tells a receiver which page and control the items come from.
            EXPECT_EQ(record.sourceControl, page->FindControl("tree"));
        }
        // The end of the drag empties the record whether or not a drop took place, so no item
        // pointer outlives the drag.
        DragPhase(DG_DRAG_END, Node(c.node));
        EXPECT_EQ(record.kind, 0) << c.node;
        EXPECT_TRUE(record.items.empty()) << c.node;
    }

    const int32_t undoBefore = plugin::Globals::Instance().UndoStack.undoCount;
    // The counter runs on through the program, so only the difference to this value has a meaning.
    const int beepsBefore = win::Beeps().count;
    Do("select", std::to_string(Node("paint")));
    EventNames();
    // Just one case beeps: another material, hit on the node itself. Position 1 beside it, the
    // material dropped on itself and a mesh as target stay silent.
    const struct {
        const char* onto;
        int16_t position;
        int beeps;
    } drops[] = {{"DefaultMaterial", 0, 1}, {"DefaultMaterial", 1, 0}, {"paint", 0, 0}, {"solo", 0, 0}};
    int beeps = beepsBefore;
    for (const auto& c : drops) {
        if (c.position == 0) {
            Do("drag", std::to_string(Node("paint")) + " " + std::to_string(Node(c.onto)));
        } else {  // the script line drops on the node itself; the host's other places by hand
            // The three phases are sent in the host's order; without the start the record would be
            // empty and the drop would prove nothing.
            DragPhase(DG_DRAG_START, Node("paint"));
            DragPhase(DG_DRAG_DROP, Node(c.onto), c.position);
            DragPhase(DG_DRAG_END, Node("paint"));
        }
        beeps += c.beeps;
        EXPECT_EQ(win::Beeps().count, beeps) << c.onto << " " << c.position;
    }
    EXPECT_EQ(win::Beeps().frequency, 300u);
    EXPECT_EQ(win::Beeps().milliseconds, 300u);
    EXPECT_EQ(record.kind, 0);
    // The first part of solo still links "paint", so the drop has not exchanged any material.
    EXPECT_EQ(items.solo->GetLinkedGeometries("Geometry").front()->parts.front()->Component(0)->LinkedItem(0),
              items.paint)
        << "nothing in the scene changes";
    EXPECT_EQ(plugin::Globals::Instance().UndoStack.undoCount, undoBefore);
    EXPECT_TRUE(EventNames().empty());
}

// The record holds plain pointers, so a drop must make sure that the item is still in the scene
// before it uses it.
TEST_F(ItemList, ADragWhoseMaterialWentAwayDoesNothing)
{
    OpenScenes();
    // "spare" is used by nothing and has a node only in the material layout.
    plugin::Globals::Instance().selectionMode = 1;
    Deliver("tsSelectionModeChanged");
    plugin::DragRecord& record = plugin::Globals::Instance().dragRecord;
    Do("select", std::to_string(Node("spare")));
    DragPhase(DG_DRAG_START, Node("spare"));
    ASSERT_EQ(record.items, std::vector<t3d::Item*>{items.spare});
    const int beeps = win::Beeps().count;
    // No event is delivered yet, so the tree still shows the node and the record still holds the
    // pointer, as they would in the middle of a drag.
    active->RemoveComponent(items.spare);  // deleted while the drag lasts
    // With a material that still exists this drop on "paint" would beep, so silence shows that the
    // check took effect.
    DragPhase(DG_DRAG_DROP, Node("paint"));
    EXPECT_EQ(win::Beeps().count, beeps);
    EXPECT_EQ(record.kind, 0) << "the record lets go of it";
    EXPECT_TRUE(record.items.empty());
    // Only now is the page told, and the node goes with the rebuild.
    Deliver("item_removed");
    EXPECT_EQ(Node("spare"), 0);
}

// The menu depends on the selection and not on the place of the click; the point only says where
// it appears.
TEST_F(ItemList, TheContextMenuShowsForTheSelectionAndItsRenameStartsTheLabelEdit)
{
    OpenScenes();
    DGContextMenuMsgData at{140, 60};
    // Sends the host's context menu message with the point above and returns the page's answer.
    auto request = [&] {
        return dg::SendMessage(page->tabPageId, DG_MSG_CONTEXTMENU, page->treeItem,
                               reinterpret_cast<DGMessageData>(&at));
    };
    host::HostContextMenus& menus = host::HostContextMenus::Get();
    const size_t before = menus.Shown().size();
    EXPECT_EQ(request(), 1) << "always handled";
    EXPECT_EQ(menus.Shown().size(), before) << "no selection, no menu";

    Do("select", std::to_string(Node("solo")));
    // Queued before the request, because the menu is shown and answered within it.
    menus.QueueChoice("Rename item");
    request();
    ASSERT_EQ(menus.Shown().size(), before + 1);
    EXPECT_EQ(menus.Shown().back().x, 140);
    EXPECT_EQ(menus.Shown().back().y, 60);
    EXPECT_NE(std::find(menus.Shown().back().lines.begin(), menus.Shown().back().lines.end(), "Rename item"),
              menus.Shown().back().lines.end());
    // Choosing the entry does not rename yet; it opens the label edit on the selected node.
    EXPECT_EQ(DGTreeViewGetEditedItem(page->tabPageId, page->treeItem), Node("solo"));
    EXPECT_TRUE(page->labelEditing);
    // Node 0 stands for the label already being edited, so this ends the edit the menu has
    // started.
    Do("label", "0 single");
    EXPECT_EQ(items.solo->GetName(), "single");
}

// The result of OnKey tells whether the page used the key; false leaves it to others.
TEST_F(ItemList, DeleteFromTheTreeRunsTheEditorsShortcutButNotWhileALabelIsEdited)
{
    OpenScenes();
    Do("select", std::to_string(Node("solo")));
    archiCad::ui::UIControl* tree = page->FindControl("tree");
    DG::Key::Code del;
    del.special = DG::Key::Delete;
    // Set by hand to act as an open edit: Delete must then go to the text and not remove the
    // selected item.
    page->labelEditing = true;
    EXPECT_FALSE(page->OnKey(tree, del, true));
    ASSERT_NE(Node("solo"), 0);
    page->labelEditing = false;
    // The same key without the tree as its control is not the page's, even with an item selected.
    EXPECT_FALSE(page->OnKey(nullptr, del, true)) << "not from the tree";

    // Deleting an item adds no undo step, so the count must be the same afterwards.
    const int32_t undoBefore = plugin::Globals::Instance().UndoStack.undoCount;
    EventNames();
    EXPECT_TRUE(page->OnKey(tree, del, true));
    EXPECT_EQ(plugin::Globals::Instance().UndoStack.undoCount, undoBefore) << "the ring keeps mesh edits only";
    const Rows events = EventNames();
    EXPECT_NE(std::find(events.begin(), events.end(), "item_removed"), events.end());
    // The item is gone from the scene at once, but the tree follows only when the page's events
    // are dispatched.
    UIContext::Get().DispatchEvents(UIContext::Get().FindDialog("ITEMLIST"));
    EXPECT_EQ(Node("solo"), 0);

    // Ctrl+Z from the tree reaches the undo ring.
    DG::Key::Code undo;
    // 26 is the control character that Ctrl+Z produces, Z being the 26th letter.
    undo.character = 26;
    EXPECT_TRUE(page->OnKey(tree, undo, true));
    // The ring answers with this one event even though this test has put no mesh edit into it.
    EXPECT_EQ(EventNames(), Rows{"undoRedo"});
}

}  // namespace
