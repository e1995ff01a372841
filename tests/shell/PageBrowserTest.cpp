// The browser palette as its menu command opens it: a first opening with only the
// add-folder entry; user folders added through the folder dialog, removed from the context
// menu and kept in the state file across closing and reopening; the walk into folders and
// back; the name filter; the thumbnail size steps; the tool tips; and the palette's menu
// items marked while it is open.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "foundation/StringSearch.h"
#include "platform/dg/DGListView.h"
#include "platform/standin/HostRegistrations.h"
#include "tests/shell/PageBrowserFixture.h"

namespace {

namespace fs = std::filesystem;
using tsltest::BrowserTest;

// Reads a whole file given by its Windows-style path, turned into a host path first. A file that
// can't be opened gives an empty string, so a search in it finds nothing and the caller's
// expectation fails.
std::string ReadFile(const std::string& path)
{
    std::ifstream in(win::ToHostPath(path.c_str()));
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The item size follows from the image size: 75 pixels give items 75 + 10 = 85 wide and 75 + 40 =
// 115 high. The size test further down uses the same sums for the other steps.
TEST_F(BrowserTest, AFirstOpeningShowsOnlyTheAddFolderEntryAt75PixelsAndMarksTheMenuItems)
{
    ui::PageBrowser& page = OpenBrowser();
    const dg::DialogState* palette =
        dg::FindDialog(archiCad::ui::UIContext::Get().FindDialog(plugin::kBrowserPaletteGuid)->hostId);
    ASSERT_NE(palette, nullptr);
    EXPECT_EQ(palette->title, "Tessaline - Browser");
    EXPECT_EQ(page.idName, "browser");
    EXPECT_EQ(Texts(page), std::vector<std::string>{"(Add Folder)"});
    EXPECT_EQ(Icons(page), std::vector<int16_t>{520});
    EXPECT_EQ(DGListViewGetImageWidth(page.tabPageId, page.listItem), 75);
    EXPECT_EQ(DGListViewGetItemWidth(page.tabPageId, page.listItem), 85);
    EXPECT_EQ(DGListViewGetItemHeight(page.tabPageId, page.listItem), 115);
    EXPECT_EQ(DGGetItemText(page.tabPageId, page.pathItem).ToUtf8(), "");
    // Both menus carry the palette's item, so the flag is checked on both: 2 while the palette is
    // open, 0 once it has closed.
    for (int16_t menu : {plugin::kBrowserMenu, plugin::kBrowserPaletteMenu})
        EXPECT_EQ(host::HostRegistrations::Get().ItemFlags(menu, 1), 2) << menu;
    // The command that opened the palette also closes it, so page must not be used after this
    // call.
    ChooseBrowserMenu();
    EXPECT_EQ(Page(), nullptr) << "the menu item closes the open palette";
    for (int16_t menu : {plugin::kBrowserMenu, plugin::kBrowserPaletteMenu})
        EXPECT_EQ(host::HostRegistrations::Get().ItemFlags(menu, 1), 0) << menu;
}

// The folder list is one string with ";" between the entries, and this test follows it through
// adding, saving, reading back and removing.
TEST_F(BrowserTest, UserFoldersAreAddedRemovedAndKeptAcrossReopening)
{
    const std::string models = Folder("models"), other = Folder("other"), gone = Folder("gone");
    {
        ui::PageBrowser& page = OpenBrowser();
        AddFolder(page, models);
        AddFolder(page, other);
        // The same folder goes in twice on purpose: adding doesn't look for duplicates, and the
        // removal below has to take out both copies.
        AddFolder(page, models);
        AddFolder(page, gone);
        // Adding appends ";" and the folder even to an empty list, so the string starts with a
        // separator. The list shows no entry for the empty part before it.
        EXPECT_EQ(page.browser_userFolders, ";" + models + ";" + other + ";" + models + ";" + gone);
        EXPECT_EQ(Texts(page), (std::vector<std::string>{models, other, models, gone, "(Add Folder)"}));
        // The icons tell the entries apart: 521 for a folder that exists, 522 for one that is
        // missing, 520 for the add-folder entry, which stays last.
        EXPECT_EQ(Icons(page), (std::vector<int16_t>{521, 521, 521, 522, 520})) << "a missing folder stays listed";
        // The answer is queued before the entry is selected, because selecting "(Add Folder)"
        // opens the folder dialog at once and the dialog takes its answer from the queue.
        dg::UserAction cancel;
        cancel.kind = dg::UserActionKind::cancelChooser;
        dg::QueueUserAction(cancel);
        // The selection is cleared first. An entry still selected from the steps above could
        // otherwise be the one reported below, and the 0 would no longer speak for "(Add Folder)".
        DGListViewSelectItem(page.tabPageId, page.listItem, 0, false);
        Select(page, "(Add Folder)");
        EXPECT_EQ(DGListViewGetSelectedItem(page.tabPageId, page.listItem), 0) << "a cancelled dialog deselects";
        EXPECT_EQ(Texts(page).size(), 5u);
    }
    // The state file is read after the palette has closed, and the reopening below must get its
    // folders back from what was kept.
    ChooseBrowserMenu();
    EXPECT_NE(ReadFile(StateFile()).find("browser_userFolders"), std::string::npos)
        << "the state file holds the folders";
    {
        ui::PageBrowser& page = OpenBrowser();
        EXPECT_EQ(Texts(page), (std::vector<std::string>{models, other, models, gone, "(Add Folder)"}));
        // Selecting other and then models checks that the removal acts on the later selection:
        // other must still be listed afterwards.
        Select(page, other);
        Select(page, models);
        EXPECT_EQ(ContextMenu(page, "Remove from list"), std::vector<std::string>{"Remove from list"});
        // From ";models;other;models;gone" both copies of models go, and the rest is joined again
        // without the leading separator, as "other;gone".
        EXPECT_EQ(page.browser_userFolders, other + ";" + gone) << "every copy goes, no leading \";\"";
        EXPECT_EQ(Texts(page), (std::vector<std::string>{other, gone, "(Add Folder)"}));
    }
    ChooseBrowserMenu();
    EXPECT_EQ(Texts(OpenBrowser()), (std::vector<std::string>{other, gone, "(Add Folder)"}));
}

// The position has two parts: browser_root, the user folder entered, and browser_subFolder, the
// path below it. Both are empty while the user folders are listed.
TEST_F(BrowserTest, TheWalkGoesIntoFoldersAndBackAndLeavesAFolderThatIsGone)
{
    ui::PageBrowser& page = OpenBrowser();
    AddFolder(page, Folder("models"));
    ASSERT_TRUE(Open(page, Folder("models")));
    // The parent entry comes first, then folders, then files, sorted without regard to case. In
    // plain byte order "Chairs" would stand before "cabinet" and "CHAIR.OBJ" before "chair.fbx".
    EXPECT_EQ(Texts(page), (std::vector<std::string>{". .", "cabinet", "Chairs", "chair.fbx", "CHAIR.OBJ"}))
        << "files no loader takes are not listed";
    // 519 marks the parent entry, 521 the two folders and 546 both model files, whatever their
    // format.
    EXPECT_EQ(Icons(page), (std::vector<int16_t>{519, 521, 521, 546, 546}));
    EXPECT_EQ(DGGetItemText(page.tabPageId, page.pathItem).ToUtf8(), Folder("models"));
    const dg::ItemState* path = dg::FindItem(page.tabPageId, page.pathItem);
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(path->textColor.red, 20000);
    ASSERT_TRUE(Open(page, "cabinet"));
    ASSERT_TRUE(Open(page, "deep"));
    // Walking down only lengthens the sub-folder, joined with a backslash; the parent entry then
    // cuts off its last part, so "cabinet\deep" becomes "cabinet".
    EXPECT_EQ(page.browser_subFolder, "cabinet\\deep");
    EXPECT_EQ(Texts(page), (std::vector<std::string>{". .", "box.stl"}));
    ASSERT_TRUE(Open(page, ". ."));
    EXPECT_EQ(Texts(page), (std::vector<std::string>{". .", "deep", "stand.dae"}));
    // The palette closes while it stands in "cabinet", so the position it keeps names a folder
    // that is deleted before the reopening.
    ChooseBrowserMenu();
    // The position is kept; a sub-folder that went leads back to the root.
    std::filesystem::remove_all(folder_ / "models" / "cabinet");
    ui::PageBrowser& reopened = OpenBrowser();
    EXPECT_EQ(reopened.browser_subFolder, "");
    EXPECT_EQ(Texts(reopened), (std::vector<std::string>{". .", "Chairs", "chair.fbx", "CHAIR.OBJ"}));
    // With the sub-folder already empty there is nothing left to cut off, so the parent entry
    // clears the root instead.
    ASSERT_TRUE(Open(reopened, ". ."));
    EXPECT_EQ(reopened.browser_root, "") << "the parent entry at the root leads to the user folders";
    ASSERT_TRUE(Open(reopened, Folder("models")));
    std::filesystem::remove_all(folder_ / "models");
    // The folder was deleted behind the page's back, with no user action to tell it, so the test
    // rebuilds the list itself. The user folder stays listed although it no longer exists.
    reopened.BuildList();
    EXPECT_EQ(reopened.browser_root, "") << "a root that is gone leads back";
    EXPECT_EQ(Texts(reopened), (std::vector<std::string>{Folder("models"), "(Add Folder)"}));
}

// The filter works on folders as well as files and on the whole file name with its extension:
// "OBJ" finds "CHAIR.OBJ". The parent entry stays listed in all the cases, so the way back is not
// filtered out.
TEST_F(BrowserTest, TheNameFilterIgnoresCaseAndTakesWildcards)
{
    ui::PageBrowser& page = OpenBrowser();
    AddFolder(page, Folder("models"));
    Open(page, Folder("models"));
    const struct {
        const char* filter;
        std::vector<std::string> listed;
    } cases[] = {
        {"cha", {". .", "Chairs", "chair.fbx", "CHAIR.OBJ"}},
        {"a*e", {". .", "cabinet"}},
        {"OBJ", {". .", "CHAIR.OBJ"}},
        {"", {". .", "cabinet", "Chairs", "chair.fbx", "CHAIR.OBJ"}},
    };
    const archiCad::ui::UIControl* edit = page.FindControl("browser_nameFilter");
    ASSERT_NE(edit, nullptr);
    // The filters are typed one after the other into the same page, each replacing the last. The
    // empty one at the end must bring the full list back.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.filter);
        dg::UserAction typing;
        typing.kind = dg::UserActionKind::typeText;
        typing.dialogId = edit->DialogId();
        typing.item = edit->itemId;
        typing.text = c.filter;
        ASSERT_TRUE(dg::PerformUserAction(typing, page.tabPageId));
        EXPECT_EQ(page.browser_nameFilter, c.filter);
        EXPECT_EQ(Texts(page), c.listed);
    }
    // The text is put in upper case and between stars, so it matches anywhere in a name. "a*e"
    // becomes "*A*E*", which takes "cabinet" but not "Chairs", where no e follows the a.
    EXPECT_EQ(ui::BrowserNamePattern("cha"), "*CHA*");
}

TEST_F(BrowserTest, EachThumbnailSizeStepGivesItsImageAndItemSize)
{
    ui::PageBrowser& page = OpenBrowser();
    const archiCad::ui::UIControl* slider = page.FindControl("browser_thumbnailSize");
    ASSERT_NE(slider, nullptr);
    // The slider's step is the index into this table: step 2 gives images of 50 pixels in items of
    // 60 by 90.
    const int32_t sizes[] = {20, 30, 50, 75, 100, 120, 150};
    // Counting down ends at step 0, and that is the size the reopened palette must show at the
    // end: 20 pixels.
    for (int32_t step = 6; step >= 0; --step) {
        SCOPED_TRACE(step);
        DGSetItemValLong(slider->DialogId(), slider->itemId, step);
        // Setting the value is followed by the change message that a moved slider would send,
        // which is how the page hears of the new step.
        dg::SendMessage(slider->DialogId(), DG_MSG_CHANGE, slider->itemId, 0);
        EXPECT_EQ(page.browser_thumbnailSize, step);
        const int32_t size = sizes[step];
        EXPECT_EQ(DGListViewGetImageWidth(page.tabPageId, page.listItem), size);
        EXPECT_EQ(DGListViewGetImageHeight(page.tabPageId, page.listItem), size);
        EXPECT_EQ(DGListViewGetItemWidth(page.tabPageId, page.listItem), size + 10);
        EXPECT_EQ(DGListViewGetItemHeight(page.tabPageId, page.listItem), size + 40);
    }
    // Steps just outside 0 to 6 fall back to 100 pixels, the size of step 4, and don't reach past
    // the table.
    EXPECT_EQ(ui::BrowserImageSize(7), 100);
    EXPECT_EQ(ui::BrowserImageSize(-1), 100);
    ChooseBrowserMenu();
    EXPECT_EQ(DGListViewGetImageWidth(OpenBrowser().tabPageId, OpenBrowser().listItem), 20) << "the size is kept";
}

TEST_F(BrowserTest, AListItemsToolTipIsItsPathAndAModelFileSaysHowToOpenIt)
{
    ui::PageBrowser& page = OpenBrowser();
    AddFolder(page, Folder("models"));
    Open(page, Folder("models"));
    const struct {
        // List items count from 1 here: 0 is no item and 99 lies past the end. Both get an empty
        // tip.
        int16_t over;
        std::string tip;
    } cases[] = {
        {ItemOf(page, "chair.fbx"), Folder("models") + "\\chair.fbx\n \nDouble Click - Edit and Import"},
        {ItemOf(page, "cabinet"), Folder("models") + "\\cabinet"},
        {0, ""},
        {99, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.over);
        // This starts as false, so the check below proves that the page answered even where the
        // tip is empty.
        bool answered = false;
        EXPECT_EQ(dg::AskToolTip(page.tabPageId, page.listItem, c.over, answered).ToUtf8(), c.tip);
        EXPECT_TRUE(answered) << "every list request is the page's";
    }
}

TEST_F(BrowserTest, AStoredPositionOutsideTheRootLeadsBackToTheRoot)
{
    // State files edited by hand: a sub-folder below the root, and one that climbs from the
    // root into another folder.
    const struct {
        // The literal "..\\\\other" puts two backslashes into the file, which are read back as
        // one: "..\other".
        const char* subFolder;  // as the file holds it
        const char* kept;
        std::vector<std::string> listed;
    } cases[] = {
        {"cabinet", "cabinet", {". .", "deep", "stand.dae"}},
        {"..\\\\other", "", {". .", "cabinet", "Chairs", "chair.fbx", "CHAIR.OBJ"}},
    };
    // An output stream creates a file but not its folder, so the data folder has to exist before
    // the state file is written.
    fs::create_directories(win::ToHostPath(tutil::GetDataFolder().c_str()));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.subFolder);
        // The stream is a temporary: it is flushed and closed at the end of this statement, before
        // the palette opens and reads the file. Backslashes in the root are doubled, as the file's
        // format needs.
        std::ofstream(win::ToHostPath(StateFile().c_str()))
            << "UIPage=Browser\n{\n\tbrowser_root=\"" << tutil::Replace(Folder("models"), "\\", "\\\\")
            << "\"\n\tbrowser_subFolder=\"" << c.subFolder << "\"\n}\n";
        ui::PageBrowser& page = OpenBrowser();
        // The root is checked first. Without it, an empty sub-folder in the second case could just
        // mean that the file was never read.
        EXPECT_EQ(page.browser_root, Folder("models")) << "the state file was read";
        EXPECT_EQ(page.browser_subFolder, c.kept);
        EXPECT_EQ(Texts(page), c.listed);
        // Closing the palette makes the next case open a new one that reads the file written for
        // it.
        archiCad::ui::UIContext::Get().FindDialog(plugin::kBrowserPaletteGuid)->Close();
    }
}

TEST_F(BrowserTest, TheOptionsCaptionSaysWhetherTheOptionsAreShown)
{
    ui::PageBrowser& page = OpenBrowser();
    // The group's first child is the caption that takes the click, its last child the body that
    // opens and folds.
    const archiCad::ui::UIControl* roll = page.FindControl("rollGroupOptions")->children.front().get();
    EXPECT_EQ(DGGetItemText(page.tabPageId, roll->itemId).ToUtf8(), "more...");
    // The caption names what the next click does, so it reads "less..." while the body is visible.
    // Two clicks lead through both states and back to the start.
    for (const char* caption : {"less...", "more..."}) {
        dg::UserAction click;
        click.dialogId = page.tabPageId;
        click.item = roll->itemId;
        ASSERT_TRUE(dg::PerformUserAction(click, page.tabPageId));
        EXPECT_EQ(DGGetItemText(page.tabPageId, roll->itemId).ToUtf8(), caption);
        EXPECT_EQ(page.FindControl("rollGroupOptions")->children.back()->isVisible, std::string(caption) == "less...")
            << "the options' body";
    }
}

}  // namespace
