// The split-view tree: splitting, removing and reordering views, and the walks that take
// events and the dialog-close hook to the pages.
#include <gtest/gtest.h>

#include "tests/ui/UIFixture.h"

namespace {

using archiCad::ui::UIContext;
using archiCad::ui::UIDialog;
using archiCad::ui::UIView;
using tsltest::RecordingPage;

// Adds only an opener to UITest, whose SetUp resets the dialog manager and whose TearDown closes
// the dialogs, so the tests keep a plain pointer and never close it themselves.
class SplitView : public tsltest::UITest {
protected:
    UIDialog* Open() { return UIDialog::OpenPage(nullptr, 400, 300, "{V}", false, nullptr, 0, 0, 0); }
};

// The root has no parent to take a sibling, so it turns into the split itself and hands its page
// down to a new child.
TEST_F(SplitView, SplittingAPageViewMovesItsPagesIntoTheFirstOfTwoEqualChildren)
{
    UIDialog* dialog = Open();
    UIView& root = dialog->rootView;
    root.AttachPage(std::make_unique<RecordingPage>());
    root.title = "Pages";
    root.idName = "top";
    root.Split(UIView::splitH);
    ASSERT_EQ(root.Children().size(), 2u);
    EXPECT_EQ(root.type, UIView::splitH);
    EXPECT_TRUE(root.Pages().empty());
    const UIView& first = *root.Children()[0];
    EXPECT_EQ(first.type, UIView::page);
    EXPECT_EQ(first.Pages().size(), 1u);
    // The page's back pointer has to follow the move, or it would still name the root, which no
    // longer holds pages.
    EXPECT_EQ(first.Pages()[0]->hostView, &first);
    EXPECT_EQ(first.title, "Pages");
    EXPECT_EQ(first.idName, "");  // not taken over
    EXPECT_EQ(root.Children()[1]->type, UIView::empty);
    // Shares are relative weights that need not add up to one: two fresh halves carry 1.0 each,
    // and the next test has 0.5, 0.5 and 1.0 side by side.
    EXPECT_FLOAT_EQ(first.splitPercent, 1.0f);
    EXPECT_FLOAT_EQ(root.Children()[1]->splitPercent, 1.0f);
}

TEST_F(SplitView, SplittingUnderAParentOfTheSameKindAddsASiblingOtherwiseNests)
{
    UIDialog* dialog = Open();
    UIView& root = dialog->rootView;
    root.Split(UIView::splitH);
    root.Children()[0]->splitPercent = 1.0f;
    root.Children()[0]->Split(UIView::splitH);  // same kind: replaced by two halves
    ASSERT_EQ(root.Children().size(), 3u);
    EXPECT_FLOAT_EQ(root.Children()[0]->splitPercent, 0.5f);
    EXPECT_FLOAT_EQ(root.Children()[1]->splitPercent, 0.5f);
    // Index 2 is the former second child, pushed one place on when the first was replaced by two.
    root.Children()[2]->Split(UIView::splitV);  // another kind: nests
    ASSERT_EQ(root.Children().size(), 3u);
    EXPECT_EQ(root.Children()[2]->type, UIView::splitV);
    EXPECT_EQ(root.Children()[2]->Children().size(), 2u);
}

TEST_F(SplitView, RemovingOneOfTwoChildrenCollapsesTheParentKeepingItsNameAndShare)
{
    UIDialog* dialog = Open();
    UIView& root = dialog->rootView;
    root.Split(UIView::splitV);
    // The reference stays usable to the end because the collapse fills this same object from the
    // surviving child instead of putting that child in its place.
    UIView& split = *root.Children()[1];
    split.idName = "lower";
    // Differs from the 1.0 a new child gets, so the last check can tell the parent's own share
    // from the survivor's.
    split.splitPercent = 0.7f;
    // The root is a splitV, so a splitH nests here; a splitV would have replaced this view by two
    // siblings.
    split.Split(UIView::splitH);
    split.Children()[1]->AttachPage(std::make_unique<RecordingPage>());
    split.Children()[1]->title = "Kept";
    split.Children()[0]->RemoveFromParent();
    EXPECT_EQ(split.type, UIView::page);
    EXPECT_TRUE(split.Children().empty());
    EXPECT_EQ(split.Pages().size(), 1u);
    EXPECT_EQ(split.Pages()[0]->hostView, &split);
    EXPECT_EQ(split.title, "Kept");
    EXPECT_EQ(split.idName, "lower");
    EXPECT_FLOAT_EQ(split.splitPercent, 0.7f);
    EXPECT_EQ(root.FindByIdName("lower"), &split);
    root.RemoveFromParent();  // the root stays
    EXPECT_EQ(root.Children().size(), 2u);
}

TEST_F(SplitView, MovingReordersAmongSiblingsButNotPastTheEnds)
{
    UIDialog* dialog = Open();
    UIView& root = dialog->rootView;
    root.Split(UIView::splitH);
    root.Children()[1]->Split(UIView::splitH);
    // Names the three siblings a, b and c by position, so that the joined names show their order.
    for (size_t i = 0; i < 3; ++i) root.Children()[i]->idName = std::string(1, static_cast<char>('a' + i));
    auto names = [&] {
        std::string text;
        for (const auto& child : root.Children()) text += child->idName;
        return text;
    };
    // Backward means towards the higher index and forward towards the lower, so these two moves
    // start at the ends and change nothing.
    root.Children()[2]->MoveBackward();
    root.Children()[0]->MoveForward();
    EXPECT_EQ(names(), "abc");
    root.Children()[0]->MoveBackward();
    EXPECT_EQ(names(), "bac");
    // Index 2 is still c, which changes places with a: "bac" becomes "bca".
    root.Children()[2]->MoveForward();
    EXPECT_EQ(names(), "bca");
}

TEST_F(SplitView, HitTestCountsTheRightEdgeOutsideAndTheBottomEdgeInside)
{
    UIDialog* dialog = Open();
    UIView& root = dialog->rootView;
    // Set by hand without a rebuild. The margins leave 2 to 98 across and 2 to 48 down, so x = 98
    // already misses while y = 48 still hits.
    root.rectangleCurrent = {0, 0, 100, 50};
    root.margins = {2, 2, 2, 2};
    EXPECT_EQ(root.HitTest(nullptr, 97, 10), &root);
    EXPECT_EQ(root.HitTest(nullptr, 98, 10), nullptr);
    EXPECT_EQ(root.HitTest(nullptr, 10, 48), &root);
    EXPECT_EQ(root.HitTest(nullptr, 10, 49), nullptr);
}

TEST_F(SplitView, EventsReachOnlyTheActivePagesOfVisibleExpandedViews)
{
    UIDialog* dialog = Open();
    UIView& root = dialog->rootView;
    root.Split(UIView::splitH);
    root.Children()[1]->Split(UIView::splitH);
    std::vector<std::string> shown, collapsed, hidden;
    root.Children()[0]->AttachPage(std::make_unique<RecordingPage>("shown", &shown));
    root.Children()[1]->AttachPage(std::make_unique<RecordingPage>("collapsed", &collapsed));
    root.Children()[1]->isCollapsed = true;
    root.Children()[2]->AttachPage(std::make_unique<RecordingPage>("hidden", &hidden));
    root.Children()[2]->isVisible = false;
    dialog->Rebuild();
    // Posting only queues the event; the idle round below delivers it to the pages.
    UIContext::Get().PostEvent("sceneA_changed");
    dg::SendIdleToAll();
    EXPECT_EQ(shown, std::vector<std::string>{"sceneA_changed"});
    EXPECT_TRUE(collapsed.empty());
    EXPECT_TRUE(hidden.empty());

    bool keepOpen = false;
    root.BroadcastDialogClose(1, "OK", keepOpen);  // every page, shown or not
    EXPECT_EQ(collapsed, std::vector<std::string>{"close 1 OK"});
    EXPECT_EQ(hidden, std::vector<std::string>{"close 1 OK"});
}

TEST_F(SplitView, APagesOwnResizeRequestAnswersWithOnePageResized)
{
    UIDialog* dialog = Open();
    std::vector<std::string> record;
    archiCad::ui::UIPage* page = dialog->rootView.AttachPage(std::make_unique<RecordingPage>("page", &record));
    dialog->Rebuild();
    // Both requests wait in the queue, as the default mode never drops an equal event. The first
    // idle round handles them and posts the answer, which arrives in the second.
    UIContext::Get().PostEvent("pageResize", page, nullptr, false, 0);
    UIContext::Get().PostEvent("pageResize", page, nullptr, false, 0);
    dg::SendIdleToAll();
    EXPECT_TRUE(record.empty());  // handled by the view, not the page
    dg::SendIdleToAll();
    EXPECT_EQ(record, std::vector<std::string>{"pageResized"});  // replaced: one copy
}

}  // namespace
