// The anchor layout of a page's controls and its scrolling: the anchors with their
// defaults, margins and paddings, rows of neighbours, the near tolerance, size limits, auto
// size from the item's text and from the children, the scroll bars a content larger than
// the page area asks for, and a layout that finds everything in place moving nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "LIB_ArchiCad/UIView.h"
#include "LIB_ArchiCad/controls/ControlClasses.h"
#include "platform/dg/DGTextSize.h"
#include "tests/ui/UIFixture.h"

namespace {

using namespace archiCad::ui;
using Rect = ControlRect;
constexpr int16_t none = UIControl::anchorNone, fix = UIControl::anchorFix, nearA = UIControl::anchorNear,
                  next = UIControl::anchorNext, prev = UIControl::anchorPrev, parentA = UIControl::anchorParent;

UIControl* Add(UIControl& parent, Rect design, std::array<int16_t, 4> anchors = {fix, fix, none, none},
               std::array<int16_t, 4> margins = {0, 0, 0, 0})
{
    UIControl* control = parent.InsertChild(std::make_unique<UIBindedControl>(), -1);
    control->rectangle = design;
    control->anchors = anchors;
    control->margins = margins;
    return control;
}

// Pages laid out without a view: the page area is the size given.
class PageGeometry : public ::testing::Test {
protected:
    void SetUp() override { page.root.rectangle = {0, 0, 200, 100}; }
    UIPage page{"geometry", "Geometry"};
};

TEST_F(PageGeometry, EachAnchorGivesItsEdgeAndTheDefaultsKeepTheDesignOffsetAndSize)
{
    const struct {
        const char* what;
        std::array<int16_t, 4> anchors, margins, paddings;
        Rect expected;  // in a root laid out to 300 x 200 from its design of 200 x 100
    } cases[] = {
        {"defaults: the design offset and size", {fix, fix, none, none}, {}, {}, {10, 10, 60, 30}},
        {"parent on all sides: the parent minus margin 4 and padding 2",
         {parentA, parentA, parentA, parentA},
         {4, 4, 4, 4},
         {2, 2, 2, 2},
         {6, 6, 294, 194}},
        {"right to the parent: moves with its right edge, keeps its width",
         {none, fix, parentA, none},
         {},
         {},
         {250, 10, 300, 30}},
        {"fixed on all sides: follows the parent's growth", {fix, fix, fix, fix}, {}, {}, {10, 10, 160, 130}},
        {"no anchor at all: the design rectangle", {none, none, none, none}, {}, {}, {10, 10, 60, 30}},
        {"an anchor outside the enumeration counts as none", {9, -1, none, none}, {}, {}, {10, 10, 60, 30}},
        {"near without a neighbour: the parent's edge",
         {nearA, nearA, none, none},
         {3, 3, 0, 0},
         {1, 1, 0, 0},
         {4, 4, 54, 24}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        page.root.DeleteChildren();
        page.root.paddings = c.paddings;
        UIControl* control = Add(page.root, {10, 10, 60, 30}, c.anchors, c.margins);
        page.LayoutItems(300, 200);
        EXPECT_EQ(control->rectangleCurrent, c.expected);
    }
}

TEST_F(PageGeometry, RowsOfNeighboursSkipAHiddenOneInBothDirections)
{
    page.root.paddings = {2, 2, 2, 2};
    const std::array<int16_t, 4> margins = {3, 0, 3, 0};
    const struct {
        const char* what;
        int16_t anchor;
        std::array<int16_t, 3> lefts;  // of the first and the last button, the hidden one's design
    } cases[] = {
        {"next: each after the previous visible one", next, {5, 0, 51}},
        // The last has no visible button after it: its left edge stays; the first follows it.
        {"prev: stacked the other way", prev, {246, 0, 200}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        page.root.DeleteChildren();
        UIControl* first = Add(page.root, {100, 0, 140, 20}, {c.anchor, fix, none, none}, margins);
        UIControl* hidden = Add(page.root, {150, 0, 190, 20}, {c.anchor, fix, none, none}, margins);
        UIControl* last = Add(page.root, {200, 0, 240, 20}, {c.anchor, fix, none, none}, margins);
        hidden->isVisible = false;
        page.LayoutItems(400, 100);
        EXPECT_EQ(first->rectangleCurrent[0], c.lefts[0]);
        EXPECT_EQ(first->rectangleCurrent[2] - first->rectangleCurrent[0], 40);
        EXPECT_EQ(last->rectangleCurrent[0], c.lefts[2]);
    }
}

TEST_F(PageGeometry, ANearNeighbourOverlappingByFourIsTakenByFiveNot)
{
    for (const int16_t overlap : {4, 5}) {
        SCOPED_TRACE(overlap);
        page.root.DeleteChildren();
        page.root.paddings = {7, 0, 0, 0};
        Add(page.root, {20, 0, 70, 20});
        UIControl* follower =
            Add(page.root, {static_cast<int16_t>(70 - overlap), 0, static_cast<int16_t>(110 - overlap), 20},
                {nearA, fix, none, none}, {1, 0, 0, 0});
        page.LayoutItems(200, 100);
        EXPECT_EQ(follower->rectangleCurrent[0], overlap == 4 ? 71 : 8);  // the neighbour's right, else the parent's
    }
}

TEST_F(PageGeometry, TheMinimumSizeWinsOverTheMaximum)
{
    UIControl* control = Add(page.root, {10, 10, 60, 30});
    control->sizeMin = {50, 0};
    control->sizeMax = {40, 5};
    page.LayoutItems(300, 200);
    EXPECT_EQ(control->rectangleCurrent, (Rect{10, 10, 60, 15}));
}

TEST_F(PageGeometry, AnAutoSizedContainerKeepsItsDesignGapsAroundItsChildren)
{
    UIControl* group = Add(page.root, {10, 10, 110, 60});
    group->autoSize = {1, 1};
    Add(*group, {20, 20, 100, 40});  // 10 inside the group's top-left, 10 short of its bottom-right
    UIControl* wide = Add(*group, {20, 45, 150, 50}, {fix, fix, none, none}, {0, 0, 4, 4});
    group->paddings = {0, 0, 2, 2};
    page.LayoutItems(300, 200);
    // Left and top: the first child's design gap; right and bottom: the widest child's end
    // plus its margin and the padding, as its end edge is not fixed.
    EXPECT_EQ(group->rectangleCurrent, (Rect{10, 10, 156, 56}));
    (void)wide;
    // A child fixed on every side keeps the container's design gaps on every side: the
    // container does not shrink onto it.
    page.root.DeleteChildren();
    UIControl* box = Add(page.root, {10, 10, 110, 60});
    box->autoSize = {1, 1};
    Add(*box, {20, 20, 100, 40}, {fix, fix, fix, fix});
    page.LayoutItems(300, 200);
    EXPECT_EQ(box->rectangleCurrent, (Rect{10, 10, 110, 60}));
}

TEST_F(PageGeometry, ControlsAnchoredNearEachOtherTerminate)
{
    UIControl* a = Add(page.root, {10, 0, 50, 20}, {fix, fix, nearA, none});
    UIControl* b = Add(page.root, {52, 0, 90, 20}, {nearA, fix, none, none});
    page.LayoutItems(300, 100);
    EXPECT_EQ(b->rectangleCurrent[0], a->rectangleCurrent[2]);
}

// Each auto-sized level lays its children out twice, so a deep chain of them would take
// longer than anyone waits: the layout stops at its budget, says so and leaves the rest.
TEST_F(PageGeometry, ADeepChainOfAutoSizedContainersStopsAtTheLayoutBudget)
{
    UIControl* at = &page.root;
    for (int depth = 0; depth < 60; ++depth) {
        at = Add(*at, {0, 0, 10, 10});
        at->autoSize = {1, 1};
    }
    testing::internal::CaptureStderr();
    page.LayoutItems(300, 200);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("geometry"), std::string::npos) << log;
    EXPECT_NE(log.find("too much work"), std::string::npos) << log;
    // A page of ordinary depth is laid out whole, without a word.
    page.root.DeleteChildren();
    at = &page.root;
    for (int depth = 0; depth < 8; ++depth) {
        at = Add(*at, {0, 0, 10, 10});
        at->autoSize = {1, 1};
    }
    Add(*at, {0, 0, 40, 30});
    testing::internal::CaptureStderr();
    page.LayoutItems(300, 200);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(page.root.children[0]->rectangleCurrent, (Rect{0, 0, 40, 30}));
}

// Pages in a palette's view, with items.
class PageLayout : public tsltest::UITest {
protected:
    void SetUp() override
    {
        UITest::SetUp();
        auto owned = std::make_unique<tsltest::RecordingPage>("laid");
        page = owned.get();
        dialog = UIDialog::OpenPage(std::move(owned), 400, 300, "{1A7E}", false, nullptr, 0, 0, 0);
        ASSERT_NE(page->hostView, nullptr);
    }
    // A page area of `width` x `height` at 10, 20, laid out.
    void LayOut(int16_t width, int16_t height)
    {
        page->hostView->pageArea = {10, 20, static_cast<int16_t>(10 + width), static_cast<int16_t>(20 + height)};
        page->LayoutItems(width, height);
    }
    std::string Rect(int16_t item) const
    {
        const DGRect r = DGGetItemRect(dialog->hostId, item);
        return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right - r.left) + "," +
               std::to_string(r.bottom - r.top);
    }
    bool Shown(int16_t item) const { return dg::FindItem(dialog->hostId, item)->visible; }
    tsltest::RecordingPage* page = nullptr;
    UIDialog* dialog = nullptr;
};

TEST_F(PageLayout, AnAutoSizedLabelTakesTheWidthOfItsTextButNotItsHeight)
{
    UIControl* label = page->AddLabel("A longer label text");
    label->autoSize = {1, 1};
    page->RebuildItems();
    const DG::Utils::TextDimensions text =
        DG::Utils::GetTextDimensions(GS::UniString::FromUtf8("A longer label text"), 0, 500, 500, 1.0, false);
    EXPECT_EQ(label->rectangleCurrent[2] - label->rectangleCurrent[0], text.width);
    EXPECT_EQ(label->rectangleCurrent[3] - label->rectangleCurrent[1], 18);
}

TEST_F(PageLayout, ContentTallerThanTheAreaGetsAVerticalBarAndIsLaidOutToTheWidthLeft)
{
    UIView& view = *page->hostView;
    page->allowScroll = {0, 1};
    page->root.autoSize = {0, 1};
    UIControl* tall = Add(page->root, {0, 0, 50, 300});
    UIControl* right = Add(page->root, {0, 0, 50, 20}, {none, fix, parentA, none});
    (void)tall;
    LayOut(250, 200);
    EXPECT_TRUE(Shown(view.vScrollItem));
    EXPECT_FALSE(Shown(view.hScrollItem));
    EXPECT_EQ(Rect(view.vScrollItem), "250,20,10,200");
    const dg::ItemState& bar = *dg::FindItem(dialog->hostId, view.vScrollItem);
    EXPECT_EQ(bar.pageSize, 300);
    EXPECT_EQ(bar.minimum, 0);
    EXPECT_EQ(bar.maximum, 100);
    EXPECT_EQ(Rect(page->pageItemId), "10,20,240,200");
    EXPECT_EQ(right->rectangleCurrent[2], 240);  // nothing is left behind the bar
    // The bar's position scrolls the content.
    DGSetItemValLong(dialog->hostId, view.vScrollItem, 40);
    LayOut(250, 200);
    EXPECT_EQ(page->scrollOffset, (std::array<int16_t, 2>{0, -40}));
    // Content that fits the height hides the bar again.
    tall->rectangle[3] = 150;
    LayOut(250, 200);
    EXPECT_FALSE(Shown(view.vScrollItem));
    EXPECT_EQ(Rect(page->pageItemId), "10,20,250,200");
    EXPECT_EQ(right->rectangleCurrent[2], 250);
}

TEST_F(PageLayout, AVerticalBarOnContentJustAsWideAsTheAreaGivesTheHorizontalOneBack)
{
    UIView& view = *page->hostView;
    page->root.autoSize = {0, 1};
    Add(page->root, {0, 0, 250, 300}, {parentA, fix, parentA, none});
    LayOut(250, 200);
    EXPECT_TRUE(Shown(view.vScrollItem));
    EXPECT_FALSE(Shown(view.hScrollItem));
    // The vertical bar was placed while the horizontal one still took its height.
    EXPECT_EQ(dg::FindItem(dialog->hostId, view.vScrollItem)->maximum, 300 - 190);
    EXPECT_EQ(Rect(page->pageItemId), "10,20,240,200");
}

TEST_F(PageLayout, WithoutScrollingNoBarIsShownAndThePageItemCutsTheContent)
{
    UIView& view = *page->hostView;
    page->allowScroll = {0, 0};
    page->root.autoSize = {1, 1};
    Add(page->root, {0, 0, 600, 600});
    LayOut(250, 200);
    EXPECT_FALSE(Shown(view.vScrollItem));
    EXPECT_FALSE(Shown(view.hScrollItem));
    EXPECT_EQ(Rect(page->pageItemId), "10,20,250,200");
}

TEST_F(PageLayout, ItemsGoToTheirPlacesOnceAndALayoutThatFindsThemThereMovesNothing)
{
    UIControl* first = page->AddButton("first");
    UIControl* second = page->AddButton("second");
    second->anchors = {next, fix, none, none};
    page->RebuildItems();
    LayOut(250, 200);
    const DGRect pageItem = DGGetItemRect(dialog->hostId, page->pageItemId);
    for (const UIControl* control : {first, second}) {
        const DGRect item = DGGetItemRect(page->tabPageId, control->itemId);
        const auto& r = control->rectangleCurrent;
        EXPECT_EQ(item.left - pageItem.left, r[0]) << control->idName;
        EXPECT_EQ(item.top - pageItem.top, r[1]) << control->idName;
        EXPECT_EQ(item.right - item.left, r[2] - r[0]) << control->idName;
    }
    dg::TakeCallLog();
    LayOut(250, 200);
    for (const std::string& line : dg::TakeCallLog())
        for (const char* call : {"MoveGrowItem", "ShowItem", "HideItem"}) EXPECT_NE(line.rfind(call, 0), 0u) << line;
}

}  // namespace
