// The host items of the view tree: what each view creates (splitters, handle, title, scroll
// bars, tab control with its tab pages) and the dialog's splitter records, which leaf
// carries the dock toggles, and a rebuild that makes them again with new ids.
#include <gtest/gtest.h>

#include "platform/dg/DGTabControl.h"
#include "platform/dg/UCRollDown.h"
#include "tests/ui/ViewFixture.h"

namespace {

using archiCad::ui::UIDialog;
using archiCad::ui::UIView;
using tsltest::RecordingPage;

// Adds nothing to ViewTest; it only gives these tests a suite name of their own.
class ViewItems : public tsltest::ViewTest {};

TEST_F(ViewItems, EachViewCreatesItsItemsAtThePlaceholderAndTheDialogRecordsTheSplitters)
{
    // The whole tree is checked twice, as hiding the splitters may change only the variant they
    // are created with.
    for (const bool hidden : {false, true}) {
        dg::Reset();
        UIDialog* dialog = OpenPalette(406, 300);
        dialog->hiddenSplitters = hidden;
        UIView& root = dialog->rootView;
        // The root holds "one" on the left and "split" on the right, which in turn stacks "two"
        // above "empty".
        MakeSplit(root, UIView::splitH, {"one", "split"});
        MakeSplit(View(*dialog, "split"), UIView::splitV, {"two", "empty"});
        UIView& one = View(*dialog, "one");
        UIView& two = View(*dialog, "two");
        UIView& empty = View(*dialog, "empty");
        UIView& split = View(*dialog, "split");
        one.AttachPage(std::make_unique<RecordingPage>("first"));
        two.AttachPage(std::make_unique<RecordingPage>("second"));
        two.AttachPage(std::make_unique<RecordingPage>("third"));
        // Takes effect at the rebuild below, where this view is to get no handle.
        empty.isEditable = false;
        // Forgets the items made while opening, so that `made` lists just those of the rebuild.
        dg::TakeCallLog();
        dialog->Rebuild();
        const int16_t host = dialog->hostId;
        const std::map<int16_t, std::string> made = Appended(dg::TakeCallLog(), host);
        // Gives the text an item was created with, or "none" when the id is 0 or the log has no
        // such item. That way items that must be absent fit into the same table as the others.
        auto madeAs = [&](int16_t item) {
            auto found = made.find(item);
            return item != 0 && found != made.end() ? found->second : std::string("none");
        };
        // Hiding adds 2 to the splitter's variant: 1 becomes 3 in a horizontal split and 0 becomes
        // 2 in a vertical one.
        const std::string h = hidden ? "3" : "1", v = hidden ? "2" : "0";
        // The expected text is "type variant x y width height" as at creation. The places at -100
        // lie outside the client area and hold only until the layout moves the items, so they must
        // be read from the log and not from the host afterwards.
        const struct {
            const char* what;
            int16_t item;
            std::string created;
            int32_t data;
        } cases[] = {
            {"splitter of the horizontal split", one.splitterItem, "23 " + h + " -100 -100 0 0", 0},
            {"splitter of the vertical split", two.splitterItem, "23 " + v + " -100 -100 0 0", 0},
            {"handle", one.contextMenuItem, "18 0 -100 -100 0 0", 1},
            {"title", one.titleItem, "19 0 -100 -100 90 14", UC_ROLLDOWN},
            {"horizontal scroll bar", one.hScrollItem, "9 2 -100 -100 90 14", 0},
            {"vertical scroll bar", one.vScrollItem, "9 2 -100 -100 14 90", 0},
            {"tab control of one page", one.tabControlItem, "6 1 -100 100 0 0", 0},
            {"tab control of two pages", two.tabControlItem, "6 0 -100 100 0 0", 0},
            {"title of the empty view", empty.titleItem, "19 0 -100 -100 90 14", UC_ROLLDOWN},
            {"handle of a view that is not editable", empty.contextMenuItem, "none", 0},
            {"tab control of the empty view", empty.tabControlItem, "none", 0},
            {"splitter after the last child", empty.splitterItem, "none", 0},
            {"title of a split", split.titleItem, "none", 0},
            {"handle of a split", split.contextMenuItem, "none", 0},
        };
        for (const auto& c : cases) {
            EXPECT_EQ(madeAs(c.item), c.created) << c.what << (hidden ? ", hidden splitters" : "");
            // There is no host item to look up for an absent one, so its data is not compared.
            if (c.item != 0) {
                EXPECT_EQ(dg::FindItem(host, c.item)->data, c.data) << c.what;
            }
        }
        EXPECT_EQ(dg::FindItem(host, one.contextMenuItem)->background.red, 0xB9B9);
        EXPECT_TRUE(Visible(host, one.splitterItem));  // shown also when the host is to hide it

        // The item belongs to the child in front of the splitter, but the record names the split
        // that holds the child, together with the child's index. Two splits of two children make
        // two records, the outer one first.
        ASSERT_EQ(dialog->splitters.size(), 2u);
        EXPECT_EQ(dialog->splitters[0].item, one.splitterItem);
        EXPECT_EQ(dialog->splitters[0].view, &root);
        EXPECT_EQ(dialog->splitters[0].index, 0);
        EXPECT_EQ(dialog->splitters[1].item, two.splitterItem);
        EXPECT_EQ(dialog->splitters[1].view, &split);

        // One blank tab page of 400 x 400 per page, its tab titled with the page's title.
        EXPECT_EQ(dg::FindItem(host, two.tabControlItem)->entries,
                  (std::vector<std::string>{"second title", "third title"}));
        for (size_t i = 0; i < two.Pages().size(); ++i) {
            const archiCad::ui::UIPage& page = *two.Pages()[i];
            // Pages of one view share its tab control; only their tab pages differ.
            EXPECT_EQ(page.pageItemId, two.tabControlItem);
            const dg::DialogState* tabPage = dg::FindDialog(page.tabPageId);
            ASSERT_NE(tabPage, nullptr);
            EXPECT_EQ(tabPage->holderItem, two.tabControlItem);
            // Tabs count from 1 while Pages() counts from 0, so the second page has tab index 2.
            EXPECT_EQ(tabPage->tabIndex, static_cast<int16_t>(i + 1));
            EXPECT_EQ(tabPage->clientWidth, 400);
            EXPECT_EQ(tabPage->clientHeight, 400);
            EXPECT_EQ(tabPage->fixPoint, 1);
            EXPECT_TRUE(page.opened);
        }
        UIDialog::Reset();
        archiCad::ui::UIContext::Get().CloseAllDialogs();
    }
}

TEST_F(ViewItems, OnlyTheTopRightLeafCarriesTheDockToggles)
{
    const struct {
        const char* tree;
        int16_t rootKind, innerKind;
        // The other child of the root, at 1 - innerAt, is the leaf "a"; the inner split holds "b"
        // and then "c". In the second row innerAt is 0, so "b" and "c" form the upper row and "c"
        // is at the top right.
        size_t innerAt;          // which child of the root splits again
        const char* hiddenLeaf;  // made invisible, or null
        // An invisible top-right leaf does not pass the toggles on to a neighbour: the third row
        // expects none at all, while hiding "a" in the fourth changes nothing for "b".
        const char* carrier;     // null: the dialog gets none
    } cases[] = {
        {"right column, upper leaf", UIView::splitH, UIView::splitV, 1, nullptr, "b"},
        {"upper row, right leaf", UIView::splitV, UIView::splitH, 0, nullptr, "c"},
        {"the top-right leaf invisible", UIView::splitH, UIView::splitV, 1, "b", nullptr},
        {"another leaf invisible", UIView::splitH, UIView::splitV, 1, "a", "b"},
    };
    for (const auto& c : cases) {
        dg::Reset();
        UIDialog* dialog = OpenPalette(400, 300, true);
        // The outer names are only placeholders; the child that remains a leaf is renamed to "a"
        // below.
        MakeSplit(dialog->rootView, c.rootKind, {"outer0", "outer1"});
        UIView& inner = *dialog->rootView.Children()[c.innerAt];
        MakeSplit(inner, c.innerKind, {"b", "c"});
        dialog->rootView.Children()[1 - c.innerAt]->idName = "a";
        // Must come before the rebuild, which decides on the carrier.
        if (c.hiddenLeaf) View(*dialog, c.hiddenLeaf).isVisible = false;
        dialog->Rebuild();
        // When no carrier is expected, the null pointer ends the condition early, so no string is
        // made from it and each leaf has to answer false.
        for (const char* leaf : {"a", "b", "c"})
            EXPECT_EQ(View(*dialog, leaf).carriesDockToggles, c.carrier && std::string(leaf) == c.carrier)
                << c.tree << ": " << leaf;
        if (!c.carrier) {
            EXPECT_EQ(dialog->dockToggleItems, (std::array<int16_t, 2>{0, 0})) << c.tree;
        } else {
            const UIView& carrier = View(*dialog, c.carrier);
            // Both toggles are placed from the carrier's right edge and reach 5 beyond it: at 400
            // the flat one runs from 380 to 405 and the upright one from 396 to 405.
            const int16_t right = carrier.rectangleCurrent[2];
            ASSERT_NE(dialog->dockToggleItems[0], 0) << c.tree;
            EXPECT_EQ(RectText(dialog->hostId, dialog->dockToggleItems[0]), std::to_string(right - 20) + ",0,25,4");
            EXPECT_EQ(RectText(dialog->hostId, dialog->dockToggleItems[1]), std::to_string(right - 4) + ",0,9,20");
            EXPECT_EQ(dg::FindItem(dialog->hostId, dialog->dockToggleItems[1])->background.red, 0xA0A0);
        }
        UIDialog::Reset();
        archiCad::ui::UIContext::Get().CloseAllDialogs();
    }
}

TEST_F(ViewItems, ARebuildMakesEveryItemAgainAfterTheButtonsAndDropsTheOldTabPages)
{
    UIDialog* dialog = OpenPalette(400, 300);
    MakeSplit(dialog->rootView, UIView::splitH, {"a", "b"});
    View(*dialog, "a").AttachPage(std::make_unique<RecordingPage>("page"));
    dialog->Rebuild();
    const int16_t host = dialog->hostId;
    // Kept by value, because the second rebuild replaces the tab page and gives the page another
    // id.
    const int16_t oldTabPage = View(*dialog, "a").Pages()[0]->tabPageId;
    // An equal count after the second rebuild shows that no old item was left behind and none was
    // made twice.
    const size_t itemCount = dg::FindDialog(host)->items.size();
    dialog->Rebuild();
    const archiCad::ui::UIPage& page = *View(*dialog, "a").Pages()[0];
    EXPECT_EQ(dg::FindDialog(oldTabPage), nullptr);
    EXPECT_EQ(dg::TabPagesOf(host), std::vector<int16_t>{page.tabPageId});
    EXPECT_EQ(dg::FindDialog(host)->items.size(), itemCount);
    ASSERT_EQ(dialog->splitters.size(), 1u);  // cleared, then recorded once more
    // The page lies in its view's page area, inside the border and below the title.
    const UIView& a = View(*dialog, "a");
    EXPECT_EQ(RectText(host, a.tabControlItem), RectText(a.pageArea));
    // The splitter of 6 leaves 394 of the 400, so 197 for each view, and the border of 4 on both
    // sides makes that 189. The title moves the top from 4 to 20, which leaves 300 - 20 - 4 = 276.
    EXPECT_EQ(RectText(a.pageArea), "4,20,189,276");
}

TEST_F(ViewItems, APointOfTheClientAreaComesIntoTheActivePagesScrolledContent)
{
    UIDialog* dialog = OpenPalette(300, 200);
    UIView& root = dialog->rootView;
    // ToClientCoords changes both arguments in place; the first call leaves them alone, so the
    // second starts from 50, 60 again.
    int16_t x = 50, y = 60;
    root.ToClientCoords(x, y);  // no page: the point stays
    EXPECT_EQ(x, 50);
    EXPECT_EQ(y, 60);
    root.AttachPage(std::make_unique<RecordingPage>("one"));
    root.AttachPage(std::make_unique<RecordingPage>("two"));
    dialog->Rebuild();
    // The tab control lies at 4, 4 (no title), its pages 22 lower, below the tabs.
    root.Pages()[0]->scrollOffset = {-10, -30};
    // Goes through the first page, the active one after the rebuild; the second page's offset
    // plays no part.
    root.ToClientCoords(x, y);
    // The page's origin is taken off first and then the scroll offset, which is negative once
    // scrolled: 50 - 4 + 10 = 56.
    EXPECT_EQ(x, 50 - 4 + 10);
    // The origin is 4 + 22 = 26 down, so the result is 60 - 26 + 30 = 64.
    EXPECT_EQ(y, 60 - 26 + 30);
}

}  // namespace
