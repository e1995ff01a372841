// Tests of the open-file dialog: filter parsing and what the dialog is shown with.
#include "foundation/OpenFileDialog.h"

#include <gtest/gtest.h>

#include "platform/win/WinShell.h"
#include "tests/common/TempFolder.h"

namespace {

using Types = std::vector<std::pair<std::string, std::string>>;

// Checks how a filter text becomes file types, and what the dialog is shown with and gives back.
// No user is needed: a test sets the dialog's answer beforehand and reads the record of the last
// dialog afterwards. Answer and record outlast a test, so the tests that set an answer leave it
// empty at the end.
TEST(OpenFileDialog, FilterGroupsOfThreeBecomeFileTypes)
{
    EXPECT_EQ(tutil::ParseFileFilter("BMP|bmp|BMP"), (Types{{"BMP (*.bmp)", "*.bmp"}}));
    // A group is a label, extensions parted by semicolons, and a third part that does not appear
    // in the result. The empty extension between two semicolons is skipped.
    EXPECT_EQ(tutil::ParseFileFilter("Images|bmp;jpg;;png|IMG|BMP|bmp|BMP"),
              (Types{{"Images (*.bmp;*.jpg;*.png)", "*.bmp;*.jpg;*.png"}, {"BMP (*.bmp)", "*.bmp"}}));
    EXPECT_EQ(tutil::ParseFileFilter("A|a|A|B|b"), (Types{{"A (*.a)", "*.a"}}));  // incomplete group dropped
    // A group whose extensions are all empty gives no type.
    EXPECT_EQ(tutil::ParseFileFilter("A|;|A"), Types{});
    EXPECT_EQ(tutil::ParseFileFilter(""), Types{});
}

TEST(OpenFileDialog, ShowsWithTitleFolderNameAndTypesAndGivesTheChoice)
{
    tsltest::TempFolder temp;
    win::SetFileOpenDialogAnswer(temp.Path("chosen.png"));
    EXPECT_EQ(tutil::ShowOpenFileDialog("BMP|bmp|BMP", "Pick", "start.bmp", temp.Path()), temp.Path("chosen.png"));
    const win::FileOpenDialogRecord shown = win::LastFileOpenDialog();
    EXPECT_TRUE(shown.shown);
    EXPECT_EQ(shown.title, "Pick");
    EXPECT_EQ(shown.folder, temp.Path());
    EXPECT_EQ(shown.fileName, "start.bmp");
    EXPECT_EQ(shown.fileTypes, (Types{{"BMP (*.bmp)", "*.bmp"}}));

    // A start folder that does not parse is left out; cancelling gives the empty text.
    win::SetFileOpenDialogAnswer("");
    EXPECT_EQ(tutil::ShowOpenFileDialog("", "Again", "", temp.Path("missing")), "");
    EXPECT_EQ(win::LastFileOpenDialog().folder, "");
    EXPECT_TRUE(win::LastFileOpenDialog().fileTypes.empty());
}

TEST(OpenFileDialog, ComFailureGivesEmptyTextWithoutShowing)
{
    win::SetFileOpenDialogAnswer("C:\\x.png");
    win::SetComInitializeFails(true);
    EXPECT_EQ(tutil::ShowOpenFileDialog("", "Never", "", ""), "");
    win::SetComInitializeFails(false);
    // The record still holds an earlier dialog or none, so a title other than this one shows that
    // the call stopped before showing.
    EXPECT_NE(win::LastFileOpenDialog().title, "Never");
    win::SetFileOpenDialogAnswer("");
}

}  // namespace
