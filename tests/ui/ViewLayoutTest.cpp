// The layout of the view tree: shares by weight after the splitters, the smallest weight
// stored back, fixed and folded children of a vertical split, the title roll-down and the
// page area, a layout that finds everything in place, and splitter drags past an invisible
// child.
#include <gtest/gtest.h>

#include "platform/dg/DGTextSize.h"
#include "tclass/TextFormat.h"
#include "tests/ui/ViewFixture.h"

namespace {

using archiCad::ui::UIDialog;
using archiCad::ui::UIView;
using tsltest::RecordingPage;

// Checks the exact pixel geometry that Rebuild gives the views of a palette. A test opens a
// palette of known size, shapes its root view by splitting it, reading it from text or attaching a
// page, sets weights and flags on the views and then calls Rebuild, which turns them into
// rectangles and dialog items. The expectations read both the views' rectangles and the state of
// the items. The last two tests also queue a user action and run it to see the layout follow.
// Rectangles are stored as left, top, right, bottom, while the compared texts give left, top,
// width, height.
class ViewLayout : public tsltest::ViewTest {
protected:
    // "top,height" of each child of the root.
    static std::vector<std::string> Rows(const UIView& root)
    {
        std::vector<std::string> rows;
        // Indices 1 and 3 are top and bottom, so a child stored from 102 to 198 becomes "102,96".
        for (const auto& child : root.Children())
            rows.push_back(std::to_string(child->rectangleCurrent[1]) + "," +
                           std::to_string(child->rectangleCurrent[3] - child->rectangleCurrent[1]));
        return rows;
    }
};

// The splitter costs 6 of the 406 pixels: 5 for its item and 1 before the next view. The remaining
// 400 are divided 1 to 3, so a gets 100 and b starts at 100 + 6 = 106 with 300.
TEST_F(ViewLayout, TwoWeightsShareTheWidthLeftByTheSplitter)
{
    UIDialog* dialog = OpenPalette(406, 300);
    MakeSplit(dialog->rootView, UIView::splitH, {"a", "b"});
    View(*dialog, "a").splitPercent = 1.0f;
    View(*dialog, "b").splitPercent = 3.0f;
    dialog->Rebuild();
    const UIView& a = View(*dialog, "a");
    const UIView& b = View(*dialog, "b");
    EXPECT_EQ(RectText(a.rectangleCurrent), "0,0,100,300");
    EXPECT_EQ(RectText(dialog->hostId, a.splitterItem), "100,0,5,300");
    EXPECT_EQ(RectText(b.rectangleCurrent), "106,0,300,300");
}

TEST_F(ViewLayout, PaddingsAndMarginsInsetTheChildren)
{
    UIDialog* dialog = OpenPalette(406, 300);
    UIView& root = dialog->rootView;
    MakeSplit(root, UIView::splitH, {"a", "b"});
    root.paddings = {3, 2, 3, 2};  // 400 x 296 inside
    // Margins are left, top, right, bottom and come off the view's own share. Each share is (400 -
    // 6) / 2 = 197, and b's begins at 3 + 197 + 6 = 206, so b starts at 207 and is 197 - 1 - 2 =
    // 194 wide. Its height is 296 - 4 - 8 = 284.
    View(*dialog, "b").margins = {1, 4, 2, 8};
    dialog->Rebuild();
    EXPECT_EQ(RectText(View(*dialog, "a").rectangleCurrent), "3,2,197,296");
    EXPECT_EQ(RectText(dialog->hostId, View(*dialog, "a").splitterItem), "200,2,5,296");
    EXPECT_EQ(RectText(View(*dialog, "b").rectangleCurrent), "207,6,194,284");
}

TEST_F(ViewLayout, AWeightBelowTheSmallestIsRaisedAtTheFirstLayoutAndSavedSo)
{
    // The descriptor is static and outlives a single test, so the class is registered only when
    // nothing has filled in its members yet.
    if (!UIView::StaticClassInfo().dress) UIView::RegisterClass();  // the reader needs the view's members
    UIDialog* dialog = OpenPalette(400, 300);
    std::vector<std::string> text = {"UIView=UIView",
                                     "{",
                                     "\ttype=splitH",
                                     "\tUIView=UIView",
                                     "\t{",
                                     "\t\tsplitPercent=0.0",
                                     "\t}",
                                     "\tUIView=UIView",
                                     "\t{",
                                     "\t}",
                                     "}"};
    size_t index = 0;
    // The reader works on the root view in place, so the two nested blocks become its children.
    // The second block is empty and leaves its view at the default weight.
    tclass::ReadText(tclass::Class::MakeHandle(&dialog->rootView), text, index, false);
    ASSERT_EQ(dialog->rootView.Children().size(), 2u);
    // Reading keeps the zero as written. The limit is applied by the layout, which is why the same
    // member is checked again after Rebuild.
    EXPECT_EQ(dialog->rootView.Children()[0]->splitPercent, 0.0f);
    dialog->Rebuild();
    EXPECT_EQ(dialog->rootView.Children()[0]->splitPercent, 0.02f);
    // 394 pixels by 0.02 : 1.02.
    EXPECT_EQ(dialog->rootView.Children()[0]->rectangleCurrent[2], 7);
    std::vector<std::string> written;
    // The raised weight replaces the one in the view, so writing that view now gives 0.02 and no
    // longer the 0.0 that was read.
    tclass::WriteText(tclass::Class::MakeHandle(dialog->rootView.Children()[0].get()), written, "");
    EXPECT_NE(std::find(written.begin(), written.end(), "\tsplitPercent=0.02"), written.end());
}

// Fixed and folded heights come off the 300 pixels first, and a splitter stands only between two
// neighbours that both share. In the last case 300 - 104 - 6 = 190 is left for three views, which
// gives 63 each after rounding down. The second one ends at 69 + 63 = 132, and the fixed view
// starts right there with no gap.
TEST_F(ViewLayout, FixedAndFoldedChildrenOfAVerticalSplitTakeTheirHeightWithoutSplitters)
{
    const struct {
        const char* what;
        std::vector<const char*> kinds;  // "share", "folded", "fixed", "fixed without title"
        std::vector<std::string> rows;
        std::vector<bool> splitterShown;  // after each child but the last
    } cases[] = {
        {"all shared", {"share", "share", "share"}, {"0,96", "102,96", "204,96"}, {true, true}},
        // 2 x 4 + 16 for the folded view; the others share the rest.
        {"one folded", {"share", "folded", "share"}, {"0,138", "138,24", "162,138"}, {false, false}},
        // 2 x 4 + 80 + 16.
        {"one fixed", {"share", "fixed", "share"}, {"0,98", "98,104", "202,98"}, {false, false}},
        {"one fixed without title",
         {"share", "fixed without title", "share"},
         {"0,98", "98,104", "202,98"},
         {false, false}},
        {"fixed after two shared",
         {"share", "share", "fixed", "share"},
         {"0,63", "69,63", "132,104", "236,63"},
         {true, false, false}},
    };
    // Every case builds its own dialog from a reset dialog platform and closes it at the end, so
    // no items or views carry over into the next one.
    for (const auto& c : cases) {
        dg::Reset();
        UIDialog* dialog = OpenPalette(200, 300);
        UIView& root = dialog->rootView;
        std::vector<std::string> names;
        for (size_t i = 0; i < c.kinds.size(); ++i) names.push_back("v" + std::to_string(i));
        MakeSplit(root, UIView::splitV, names);
        for (size_t i = 0; i < c.kinds.size(); ++i) {
            UIView& child = *root.Children()[i];
            const std::string kind = c.kinds[i];
            child.isCollapsed = kind == "folded";
            // A prefix test, so that "fixed" and "fixed without title" both set the flag. The
            // title line below then tells the two apart. Both expect a height of 104, because the
            // 16 pixels of the title count even when it is off.
            child.isSizeFixed = kind.rfind("fixed", 0) == 0;
            child.isTitle = kind != "fixed without title";
        }
        dialog->Rebuild();
        EXPECT_EQ(Rows(root), c.rows) << c.what;
        // A splitter belongs to the child before it, so the last child has none to check and the
        // list is one shorter than the children.
        for (size_t i = 0; i < c.splitterShown.size(); ++i)
            EXPECT_EQ(Visible(dialog->hostId, root.Children()[i]->splitterItem), c.splitterShown[i])
                << c.what << ", splitter " << i;
        UIDialog::Reset();
        archiCad::ui::UIContext::Get().CloseAllDialogs();
    }
}

TEST_F(ViewLayout, FoldingAChildOfAHorizontalSplitKeepsItsWidthAndHidesItsPage)
{
    UIDialog* dialog = OpenPalette(406, 300);
    MakeSplit(dialog->rootView, UIView::splitH, {"a", "b"});
    UIView& b = View(*dialog, "b");
    b.AttachPage(std::make_unique<RecordingPage>("page"));
    b.isCollapsed = true;
    // Being fixed must not matter here either: across a horizontal split b still gets the plain
    // share of (406 - 6) / 2 = 200 pixels.
    b.isSizeFixed = true;
    dialog->Rebuild();
    const int16_t host = dialog->hostId;
    EXPECT_EQ(RectText(b.rectangleCurrent), "206,0,200,300");
    EXPECT_TRUE(Visible(host, b.titleItem));
    EXPECT_FALSE(Visible(host, b.tabControlItem));
    EXPECT_FALSE(Visible(host, b.hScrollItem));
    EXPECT_EQ(dg::FindItem(host, b.titleItem)->value, 0.0);  // folded
}

// The root is a leaf here and carries the title itself. The title takes 16 pixels inside a border
// of 4, so at height 100 the page runs from 20 to 96, or from 4 when the title is hidden. The
// limit is exclusive: a height of 40 still shows the title and 39 does not. A folded view keeps
// its title at any of these heights, since 30 is below the limit and it is still shown.
TEST_F(ViewLayout, TheTitleShowsTheViewsTextStyleAndFontUnlessTheViewIsTooLow)
{
    const struct {
        const char* what;
        int16_t height;  // of the leaf, whose hideTitleSize is 40
        bool title, collapsable, collapsed;
        int16_t titleStyle;
        bool shown;
        int16_t style;
        int32_t fontFlags;
        const char* pageArea;  // null: the page is not laid out
    } cases[] = {
        {"plain", 100, true, true, false, UIView::normal, true, 1, 0, "4,20,192,76"},
        {"bold, not foldable", 100, true, false, false, UIView::bold, true, 3, DG_IS_BOLD, "4,20,192,76"},
        {"italic", 100, true, true, false, UIView::italic, true, 1, DG_IS_ITALIC, "4,20,192,76"},
        {"title off", 100, false, true, false, UIView::normal, false, 0, 0, "4,4,192,92"},
        {"too low", 39, true, true, false, UIView::normal, false, 0, 0, "4,4,192,31"},
        {"just high enough", 40, true, true, false, UIView::normal, true, 1, 0, "4,20,192,16"},
        {"too low but folded", 30, true, true, true, UIView::normal, true, 1, 0, nullptr},
    };
    for (const auto& c : cases) {
        dg::Reset();
        UIDialog* dialog = OpenPalette(200, c.height);
        UIView& root = dialog->rootView;
        root.AttachPage(std::make_unique<RecordingPage>("page"));
        root.title = "Options";
        root.isTitle = c.title;
        root.isCollapsable = c.collapsable;
        root.isCollapsed = c.collapsed;
        root.titleStyle = c.titleStyle;
        dialog->Rebuild();
        const int16_t host = dialog->hostId;
        const dg::ItemState* title = dg::FindItem(host, root.titleItem);
        // The item exists even while the title is hidden, so the hidden cases check its visible
        // flag and not its absence.
        ASSERT_NE(title, nullptr) << c.what;
        EXPECT_EQ(title->visible, c.shown) << c.what;
        if (c.shown) {
            EXPECT_EQ(RectText(host, root.titleItem), "4,4,192,16") << c.what;
            EXPECT_EQ(title->text, "Options") << c.what;
            EXPECT_EQ(title->style, c.style) << c.what;
            EXPECT_EQ(title->fontFlags, c.fontFlags) << c.what;
            EXPECT_EQ(title->value, c.collapsed ? 0.0 : 1.0) << c.what;
        }
        // Only folding hides the page. A title that is off or left out for lack of height just
        // gives its room to the page.
        EXPECT_EQ(Visible(host, root.tabControlItem), !c.collapsed) << c.what;
        if (c.pageArea) {
            EXPECT_EQ(RectText(root.pageArea), c.pageArea) << c.what;
            EXPECT_EQ(RectText(host, root.tabControlItem), c.pageArea) << c.what;
        } else {
            // A folded view skips the page layout, so the area keeps the zeros it was created
            // with.
            EXPECT_EQ(root.pageArea, (std::array<int16_t, 4>{})) << c.what;
        }
        UIDialog::Reset();
        archiCad::ui::UIContext::Get().CloseAllDialogs();
    }
}

TEST_F(ViewLayout, ALayoutThatFindsEverythingInPlaceMovesShowsAndHidesNothing)
{
    UIDialog* dialog = OpenPalette(400, 300, true);
    MakeSplit(dialog->rootView, UIView::splitV, {"a", "b", "c"});
    View(*dialog, "a").AttachPage(std::make_unique<RecordingPage>("page"));
    View(*dialog, "b").isCollapsed = true;
    dialog->Rebuild();
    // Throws away the calls logged by the first layout, so that the log taken below holds only
    // those of the second.
    dg::TakeCallLog();
    dialog->PlaceButtons();
    const std::vector<std::string> log = dg::TakeCallLog();
    for (const char* call : {"MoveGrowItem", "ShowItem", "HideItem"}) EXPECT_TRUE(Calls(log, call).empty()) << call;
    // Guards against a log that is empty for the wrong reason: the same filter must find moves
    // once the size really changes.
    Queue("resize 20 0");  // a real change moves the items again
    dg::RunUserActions();
    EXPECT_FALSE(Calls(dg::TakeCallLog(), "MoveGrowItem").empty());
}

// The invisible child takes neither width nor a splitter, so a and c get (406 - 6) / 2 = 200 each
// and a single splitter is registered. The drag leaves a with 100 and c with 300.
TEST_F(ViewLayout, ASplitterDividesTheVisibleNeighboursAcrossAnInvisibleChild)
{
    UIDialog* dialog = OpenPalette(406, 300);
    MakeSplit(dialog->rootView, UIView::splitH, {"a", "hidden", "c"});
    View(*dialog, "hidden").isVisible = false;
    dialog->Rebuild();
    const UIView& a = View(*dialog, "a");
    EXPECT_EQ(RectText(a.rectangleCurrent), "0,0,200,300");
    ASSERT_EQ(dialog->splitters.size(), 1u);
    Queue("splitter " + std::to_string(a.splitterItem) + " 100");
    dg::RunUserActions();
    EXPECT_EQ(RectText(a.rectangleCurrent), "0,0,100,300");
    EXPECT_EQ(RectText(View(*dialog, "c").rectangleCurrent), "106,0,300,300");
    EXPECT_FLOAT_EQ(View(*dialog, "hidden").splitPercent, 1.0f);
    // A drag only shifts weight between the two visible neighbours. Their sum stays 1 + 1 = 2,
    // divided 100 to 300 as 0.5 and 1.5, so the proportions to other views would not change.
    EXPECT_FLOAT_EQ(a.splitPercent + View(*dialog, "c").splitPercent, 2.0f);
}

}  // namespace
