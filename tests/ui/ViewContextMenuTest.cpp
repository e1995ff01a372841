// The context menu of a view's handle: what it shows and where, the dialog's page commands in
// its "Pages" sub-menu, and what each command does to the tree, chosen by a scripted user.
#include <gtest/gtest.h>

#include <functional>

#include "LIB_ArchiCad/MenuSet.h"
#include "platform/dg/DGDialogFrame.h"
#include "platform/standin/HostContextMenus.h"
#include "tests/ui/ViewFixture.h"

namespace {

using archiCad::ui::MenuSet;
using archiCad::ui::UIDialog;
using archiCad::ui::UIView;
using host::HostContextMenus;
using tsltest::RecordingPage;

// A palette that offers one page of its own in the "Pages" sub-menu.
class PagesDialog : public UIDialog {
public:
    // Called while the menu is being put together, with the view whose handle was clicked; the
    // test compares that view with the one it clicked.
    void AddPageMenuItems(MenuSet& menu, UIView& view) override
    {
        offeredFor = &view;
        // The first argument is the identifier that comes back as the choice, the second the text
        // the menu shows.
        menu.AddCommand("PAGE_options", "Options", false, true, -1);
    }
    // Receives the command's identifier, "PAGE_options", not its text. Attaching changes only the
    // tree; the rebuild is what gives the page its tab in the host.
    void InsertPageFromMenu(const std::string& choice, UIView& view) override
    {
        inserted.push_back(choice);
        view.AttachPage(std::make_unique<RecordingPage>("options"));
        Rebuild();
    }
    // Points into the dialog's own tree and stays null until a menu has been built.
    UIView* offeredFor = nullptr;
    std::vector<std::string> inserted;
};

class ViewContextMenu : public tsltest::ViewTest {
protected:
    // A palette split into "a", showing one page, and the empty "b".
    static PagesDialog* OpenSplit()
    {
        // Made directly because OpenPage would create a plain UIDialog, without the two overrides
        // above.
        auto* dialog = new PagesDialog;
        // With a splitter of 6 between them, 406 leaves exactly 200 for each of the two equal
        // views, so "b" starts at 206.
        dialog->clientWidth = 406;
        dialog->clientHeight = 300;
        // The tree is complete before the palette opens, so opening creates the items of both
        // views and no separate rebuild is needed.
        MakeSplit(dialog->rootView, UIView::splitH, {"a", "b"});
        dialog->rootView.Children()[0]->AttachPage(std::make_unique<RecordingPage>("page"));
        dialog->OpenPalette("{5D1E3A70-0000-4000-8000-0000000C0E11}", false, nullptr, 0, 0, 0);
        return dialog;
    }
    // The user clicks the view's handle, picks the entry and then does what `then` says.
    void Choose(const UIView& view, const std::string& entry, const std::vector<std::string>& then = {})
    {
        // Everything is queued before anything runs: the click opens the menu, which takes the
        // waiting choice, and the lines in `then` answer whatever dialog the command opens. An
        // empty entry closes the menu without a choice.
        HostContextMenus::Get().QueueChoice(entry);
        Queue("click " + std::to_string(view.contextMenuItem));
        for (const std::string& line : then) Queue(line);
        dg::RunUserActions();
    }
    static bool Rebuilt(const std::vector<std::string>& log, int16_t host)
    {
        // A rebuild is recognised by the call that clears the host's items before they are made
        // again; the whole log line has to match, so a removal in another dialog does not count.
        const std::string removal = "RemoveItems " + std::to_string(host) + " 5";
        return std::find(log.begin(), log.end(), removal) != log.end();
    }
};

TEST_F(ViewContextMenu, TheHandleShowsTheViewCommandsAndTheDialogsPagesAtTheViewsCorner)
{
    PagesDialog* dialog = OpenSplit();
    // Moves the frame away from the origin, so that screen and client coordinates differ and a
    // missing conversion would show.
    DGSetDialogFramePosition(dialog->hostId, 50, 60);
    const UIView& b = View(*dialog, "b");
    EXPECT_EQ(RectText(dialog->hostId, b.contextMenuItem), "206,0,4,4");
    Choose(b, "");
    ASSERT_EQ(HostContextMenus::Get().Shown().size(), 1u);
    const host::ContextMenuRecord shown = HostContextMenus::Get().Shown().back();
    // A "-" is a separator, and two leading spaces mark an entry of the sub-menu above it;
    // "Options" is the one that AddPageMenuItems contributed.
    EXPECT_EQ(shown.lines,
              (std::vector<std::string>{"View - Split Horizontal", "View - Split Vertical", "View - Remove", "-",
                                        "View - Toggle Editable", "View - Toggle Title", "View - Set Title", "-",
                                        "Page - Remove", "Page - New", "Pages", "  Options"}));
    // The menu opens at the handle's corner in screen coordinates: 50 for the frame plus 206 in
    // the client area gives 256, while the top stays at 60 + 0.
    EXPECT_EQ(shown.x, 50 + 206);
    EXPECT_EQ(shown.y, 60);
    EXPECT_EQ(dialog->offeredFor, &b);
    // Any other item of the dialog opens no menu.
    Queue("click " + std::to_string(b.titleItem));
    // A scroll bar of the other view is clicked as well; the count of one below covers both
    // clicks.
    Queue("click " + std::to_string(View(*dialog, "a").hScrollItem));
    dg::RunUserActions();
    EXPECT_EQ(HostContextMenus::Get().Shown().size(), 1u);
}

TEST_F(ViewContextMenu, EachCommandChangesTheTreeAndTheDialogShowsTheResult)
{
    using Check = std::function<void(PagesDialog&, const std::vector<std::string>& log)>;
    // Each row names the entry, the view it is chosen on, whether the log must show a rebuild, and
    // a check that gets the dialog and the log of that one choice.
    const struct {
        const char* entry;
        const char* on;
        bool rebuilds;
        Check check;
    } cases[] = {
        {"View - Split Horizontal", "b", true,
         [](PagesDialog& d, const std::vector<std::string>&) {
             // A sibling in the same split, not a split inside it; every view has its items again.
             ASSERT_EQ(d.rootView.Children().size(), 3u);
             // An id of 0 means that the view has no such item.
             for (const auto& child : d.rootView.Children()) EXPECT_NE(child->contextMenuItem, 0);
             // Index 2 is the second half of "b", whose share was divided between the two, while
             // "a" keeps its place at index 0.
             EXPECT_FLOAT_EQ(d.rootView.Children()[2]->splitPercent, 0.5f);
         }},
        {"View - Split Vertical", "b", true,
         [](PagesDialog& d, const std::vector<std::string>&) {
             // "b" stays the second child but is now a split, so the titles belong to the leaves
             // inside it.
             const UIView& b = *d.rootView.Children()[1];
             EXPECT_EQ(b.type, UIView::splitV);
             ASSERT_EQ(b.Children().size(), 2u);
             EXPECT_NE(b.Children()[1]->titleItem, 0);
         }},
        {"View - Remove", "b", true,
         [](PagesDialog& d, const std::vector<std::string>&) {
             // The root takes the other child's page.
             EXPECT_TRUE(d.rootView.Children().empty());
             // With one child left the root collapses to a leaf, so it needs a tab control of its
             // own and fills the whole client area, with no room kept for a splitter.
             EXPECT_EQ(d.rootView.type, UIView::page);
             EXPECT_NE(d.rootView.tabControlItem, 0);
             EXPECT_EQ(RectText(d.rootView.rectangleCurrent), "0,0,406,300");
         }},
        {"View - Toggle Editable", "b", true,
         [](PagesDialog& d, const std::vector<std::string>&) {
             EXPECT_FALSE(d.rootView.Children()[1]->isEditable);
             // Only an editable view gets a handle, so the rebuild leaves this one without its
             // menu.
             EXPECT_EQ(d.rootView.Children()[1]->contextMenuItem, 0);
         }},
        {"View - Toggle Title", "a", false,
         [](PagesDialog& d, const std::vector<std::string>& log) {
             const UIView& a = *d.rootView.Children()[0];
             EXPECT_FALSE(a.isTitle);
             // The title item still exists and is merely hidden, which is why this command gets by
             // with a new layout and a redraw instead of a rebuild.
             EXPECT_FALSE(Visible(d.hostId, a.titleItem));
             // A border of 4 on each side of the 200 x 300 view leaves 192 x 292.
             EXPECT_EQ(RectText(a.pageArea), "4,4,192,292");  // the page takes the title's place
             EXPECT_FALSE(Calls(log, "RedrawDialog").empty());
         }},
        {"Page - Remove", "a", true,
         [](PagesDialog& d, const std::vector<std::string>&) {
             const UIView& a = *d.rootView.Children()[0];
             EXPECT_TRUE(a.Pages().empty());
             // Without pages the view falls back to an empty leaf, and an empty leaf has no tab
             // control.
             EXPECT_EQ(a.type, UIView::empty);
             EXPECT_EQ(a.tabControlItem, 0);
         }},
        {"Page - New", "b", true,
         [](PagesDialog& d, const std::vector<std::string>&) {
             const UIView& b = *d.rootView.Children()[1];
             ASSERT_EQ(b.Pages().size(), 1u);
             // The page's name is "new", while its tab shows the title "(New)".
             EXPECT_EQ(b.Pages()[0]->PageName(), "new");
             EXPECT_EQ(b.type, UIView::page);
             EXPECT_EQ(dg::FindItem(d.hostId, b.tabControlItem)->entries, std::vector<std::string>{"(New)"});
         }},
        {"Options", "b", true,
         [](PagesDialog& d, const std::vector<std::string>&) {
             EXPECT_EQ(d.inserted, std::vector<std::string>{"PAGE_options"});
             EXPECT_EQ(d.rootView.Children()[1]->Pages().size(), 1u);
         }},
        {"", "b", false,
         [](PagesDialog& d, const std::vector<std::string>&) {
             EXPECT_EQ(d.rootView.Children().size(), 2u);
             EXPECT_TRUE(d.inserted.empty());
         }},
    };
    // Each row gets a newly opened palette, since the commands change the tree for good.
    for (const auto& c : cases) {
        dg::Reset();
        HostContextMenus::Get().Reset();
        PagesDialog* dialog = OpenSplit();
        // Drops the calls made while opening, so that the log holds only what the command caused.
        dg::TakeCallLog();
        Choose(View(*dialog, c.on), c.entry);
        const std::vector<std::string> log = dg::TakeCallLog();
        SCOPED_TRACE(c.entry);
        EXPECT_EQ(Rebuilt(log, dialog->hostId), c.rebuilds);
        c.check(*dialog, log);
        archiCad::ui::UIContext::Get().CloseAllDialogs();
    }
}

TEST_F(ViewContextMenu, SetTitleAsksForTheTextAndKeepsTheOldOneWhenCancelled)
{
    // The lines in `answer` work the title dialog: type into its item 4, then click 1 to accept or
    // 2 to cancel. The cancelled row expects "Title", which the view had before.
    const struct {
        std::vector<std::string> answer;
        const char* title;
    } cases[] = {
        {{"type 4 Materials", "click 1"}, "Materials"},
        {{"type 4 Materials", "click 2"}, "Title"},
    };
    for (const auto& c : cases) {
        dg::Reset();
        PagesDialog* dialog = OpenSplit();
        const UIView& a = View(*dialog, "a");
        Choose(a, "View - Set Title", c.answer);
        EXPECT_EQ(a.title, c.title);
        // The host's title item has to show the new text as well, not just the view's field.
        EXPECT_EQ(dg::FindItem(dialog->hostId, a.titleItem)->text, c.title);
        archiCad::ui::UIContext::Get().CloseAllDialogs();
    }
}

TEST_F(ViewContextMenu, RemovingTheRootOnlyRebuildsAndRemovingPagesRemovesThemAll)
{
    UIDialog* dialog = OpenPalette(300, 200);
    UIView& root = dialog->rootView;
    // The root of a plain palette has no handle; once it is editable, the rebuild below creates
    // the one that Choose clicks.
    root.isEditable = true;
    root.AttachPage(std::make_unique<RecordingPage>("one"));
    root.AttachPage(std::make_unique<RecordingPage>("two"));
    dialog->Rebuild();
    ASSERT_EQ(dg::FindItem(dialog->hostId, root.tabControlItem)->entries.size(), 2u);
    dg::TakeCallLog();
    // The root has no parent to leave, so both pages stay, yet the command still rebuilds. That
    // gives the handle a new id, which Choose reads afresh at its next call.
    Choose(root, "View - Remove");
    EXPECT_TRUE(Rebuilt(dg::TakeCallLog(), dialog->hostId));
    EXPECT_EQ(root.Pages().size(), 2u);
    EXPECT_EQ(root.type, UIView::page);
    Choose(root, "Page - Remove");
    EXPECT_TRUE(root.Pages().empty());
    EXPECT_EQ(root.type, UIView::empty);
    // One command took both pages, and their tab pages are gone from the host too.
    EXPECT_TRUE(dg::TabPagesOf(dialog->hostId).empty());
}

}  // namespace
