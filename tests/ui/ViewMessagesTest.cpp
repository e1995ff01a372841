// The dialog messages that reach the views: a click on a title folds or unfolds its view
// and tells the view's pages, scroll-bar tracking lays the shown page out again, and the
// background paint outlines the empty views.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "platform/dg/UCRollDown.h"
#include "platform/win/WinGdi.h"
#include "tests/ui/ViewFixture.h"

namespace {

using archiCad::ui::UIDialog;
using archiCad::ui::UIView;
using tsltest::RecordingPage;

// A page that records what it is told about its view's folding.
class FoldingPage : public RecordingPage {
public:
    explicit FoldingPage(std::vector<std::string>* record) : RecordingPage("folding", record) {}
    void OnVisibilityChanged(bool visible) override { record_->push_back(visible ? "shown" : "hidden"); }
};

class ViewMessages : public tsltest::ViewTest {};

TEST_F(ViewMessages, AClickOnATitleFoldsItsViewAndTellsItsPages)
{
    UIDialog* dialog = OpenPalette(200, 300);
    MakeSplit(dialog->rootView, UIView::splitV, {"a", "b", "fixed"});
    std::vector<std::string> record;
    UIView& a = View(*dialog, "a");
    a.AttachPage(std::make_unique<FoldingPage>(&record));
    View(*dialog, "fixed").isCollapsable = false;
    dialog->Rebuild();
    const int16_t host = dialog->hostId;
    dg::TakeCallLog();
    Queue("click " + std::to_string(a.titleItem));
    dg::RunUserActions();
    EXPECT_TRUE(a.isCollapsed);
    EXPECT_EQ(record, std::vector<std::string>{"hidden"});
    EXPECT_EQ(RectText(a.rectangleCurrent), "0,0,200,24");
    EXPECT_EQ(RectText(View(*dialog, "b").rectangleCurrent), "0,24,200,135");
    EXPECT_FALSE(Visible(host, a.tabControlItem));
    EXPECT_EQ(dg::FindItem(host, a.titleItem)->value, 0.0);
    // A view with pages is drawn again by its pages, not by a redraw of the dialog; a folded
    // view's page is not.
    std::vector<std::string> log = dg::TakeCallLog();
    EXPECT_TRUE(Calls(log, "RedrawDialog").empty());
    const std::string invalidated = "InvalidateItem " + std::to_string(a.Pages()[0]->tabPageId) + " 0";
    EXPECT_EQ(std::count(log.begin(), log.end(), invalidated), 0);

    Queue("click " + std::to_string(a.titleItem));
    Queue("click " + std::to_string(View(*dialog, "b").titleItem));
    dg::RunUserActions();
    EXPECT_FALSE(a.isCollapsed);
    EXPECT_EQ(record, (std::vector<std::string>{"hidden", "shown"}));
    EXPECT_TRUE(View(*dialog, "b").isCollapsed);
    log = dg::TakeCallLog();
    EXPECT_FALSE(Calls(log, "RedrawDialog").empty());  // b holds no page
    EXPECT_GT(std::count(log.begin(), log.end(), invalidated), 0);

    // A title without a fold mark does not fold.
    Queue("click " + std::to_string(View(*dialog, "fixed").titleItem));
    dg::RunUserActions();
    EXPECT_FALSE(View(*dialog, "fixed").isCollapsed);
}

TEST_F(ViewMessages, TrackingAScrollBarLaysTheShownPageOutAgain)
{
    UIDialog* dialog = OpenPalette(200, 300);
    UIView& root = dialog->rootView;
    root.AttachPage(std::make_unique<RecordingPage>("page"));
    dialog->Rebuild();
    const int16_t host = dialog->hostId;
    const std::string placed = RectText(host, root.tabControlItem);
    DGMoveGrowItem(host, root.tabControlItem, 7, 7, 0, 0);
    for (int16_t item : {root.titleItem, root.tabControlItem}) dg::SendMessage(host, DG_MSG_TRACK, item, 0);
    EXPECT_NE(RectText(host, root.tabControlItem), placed);  // neither is a scroll bar
    dg::SendMessage(host, DG_MSG_TRACK, root.vScrollItem, 0);
    EXPECT_EQ(RectText(host, root.tabControlItem), placed);
}

TEST_F(ViewMessages, TheBackgroundPaintOutlinesEveryUnfoldedEmptyViewDashedAtTheResolution)
{
    const struct {
        const char* what;
        std::function<void(UIDialog&)> setUp;
        bool outlined;
    } cases[] = {
        {"an empty view", [](UIDialog&) {}, true},
        {"a view with a page",
         [](UIDialog& d) { d.rootView.Children()[0]->AttachPage(std::make_unique<RecordingPage>("page")); }, false},
        {"a folded view", [](UIDialog& d) { d.rootView.Children()[0]->isCollapsed = true; }, false},
        {"an invisible view", [](UIDialog& d) { d.rootView.Children()[0]->isVisible = false; }, false},
        {"a dialog that draws no empty pages", [](UIDialog& d) { d.drawEmptyPage = false; }, false},
    };
    for (const auto& c : cases) {
        dg::Reset();
        UIDialog* dialog = OpenPalette(406, 100);
        MakeSplit(dialog->rootView, UIView::splitH, {"left", "right"});
        dialog->rootView.Children()[1]->AttachPage(std::make_unique<RecordingPage>("other"));
        c.setUp(*dialog);
        dialog->Rebuild();
        dialog->resolutionFactor = 1.5f;
        // The left view lies at 0, 0, 200, 100: the outline runs from (8, 8 + 16) to (193, 93),
        // times 1.5.
        const int width = 609, height = 150;
        std::vector<uint32_t> pixels(static_cast<size_t>(width * height), 0xFF000000u);
        win::HDC dc = win::CreatePixelDC(pixels.data(), width, height);
        DGPaintMsgData paint{1, 406, 100, dc};
        dg::SendMessage(dialog->hostId, DG_MSG_BACKGROUNDPAINT, 0, reinterpret_cast<DGMessageData>(&paint));
        win::DeleteDC(dc);
        auto at = [&](int x, int y) { return pixels[static_cast<size_t>(y * width + x)]; };
        const uint32_t line = c.outlined ? 0xFF969696u : 0xFF000000u;
        SCOPED_TRACE(c.what);
        EXPECT_EQ(at(12, 36), line);              // the top left corner
        EXPECT_EQ(at(12 + 17, 36), line);         // the end of the first dash
        EXPECT_EQ(at(12 + 18, 36), 0xFF000000u);  // the gap after it
        EXPECT_EQ(at(12, 37), line);              // down the left side
        EXPECT_EQ(at(13, 37), 0xFF000000u);       // nothing inside
        EXPECT_EQ(at(288, 36), line);             // the last pixel of the top edge is on the right one, 289 - 1
        EXPECT_EQ(at(289, 36), 0xFF000000u);
        EXPECT_EQ(at(320, 60), 0xFF000000u);  // the view with a page is not outlined
        archiCad::ui::UIContext::Get().CloseAllDialogs();
    }
}

}  // namespace
