// Tests of the file tests and actions, folder creation and listing, over a temporary folder.
#include "foundation/Files.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "foundation/Folders.h"
#include "tests/common/TempFolder.h"

namespace {

// Runs the file and folder helpers of tutil against a real temporary folder; gtest builds a new
// fixture for each test, so no files carry over from one to the next. temp.Path gives the Windows
// form of a path, temp.Host the host form that std::filesystem and the drive root need. Expected
// failures show up in the return value: false, a size of 0 or an empty list.
class FilesTest : public ::testing::Test {
protected:
    tsltest::TempFolder temp;
};

TEST_F(FilesTest, TestsTellFoldersFromFiles)
{
    temp.WriteBytes("f.txt", "12345");
    EXPECT_TRUE(tutil::FolderExists(temp.Path()));
    EXPECT_TRUE(tutil::FolderExists(temp.Path() + "\\"));
    EXPECT_FALSE(tutil::FolderExists(temp.Path("f.txt")));
    EXPECT_FALSE(tutil::FolderExists(""));
    EXPECT_FALSE(tutil::FolderExists(temp.Path("missing")));
    EXPECT_TRUE(tutil::IsDirectory(temp.Path()));
    EXPECT_FALSE(tutil::IsDirectory(temp.Path("f.txt")));
    EXPECT_TRUE(tutil::PathExists(temp.Path()));
    EXPECT_TRUE(tutil::PathExists(temp.Path("f.txt")));
    EXPECT_FALSE(tutil::PathExists(temp.Path("missing")));
    EXPECT_TRUE(tutil::FileCanBeOpened(temp.Path("f.txt")));
    EXPECT_FALSE(tutil::FileCanBeOpened(temp.Path()));
    EXPECT_EQ(tutil::FileSize(temp.Path("f.txt")), 5);
    // A missing file and an empty one both have size 0, so the size alone cannot tell them apart.
    EXPECT_EQ(tutil::FileSize(temp.Path("missing")), 0);
}

TEST_F(FilesTest, SlashAndDriveFormsReachTheSameFile)
{
    temp.WriteBytes("f.txt", "x");
    EXPECT_TRUE(tutil::FileCanBeOpened(temp.Host() + "/f.txt"));
    // The drive root outlives this test, so it is set back to "/" at the end; EXPECT checks,
    // unlike ASSERT, let a failing test still reach that line.
    win::SetDriveRoot(temp.Host());
    EXPECT_TRUE(tutil::FileCanBeOpened("C:\\f.txt"));
    EXPECT_TRUE(tutil::FolderExists("C:"));
    EXPECT_EQ(win::FromHostPath(temp.Host() + "/f.txt"), "C:\\f.txt");
    win::SetDriveRoot("/");
}

TEST_F(FilesTest, RemoveAndRenameReportWhetherTheyWorked)
{
    temp.WriteBytes("a.txt", "a");
    EXPECT_TRUE(tutil::RenameFile(temp.Path("a.txt"), temp.Path("b.txt")));
    EXPECT_FALSE(tutil::PathExists(temp.Path("a.txt")));
    EXPECT_EQ(temp.ReadBytes("b.txt"), "a");
    // a.txt is gone by now and c.txt does not exist yet, so the missing source alone makes this
    // fail.
    EXPECT_FALSE(tutil::RenameFile(temp.Path("a.txt"), temp.Path("c.txt")));
    temp.WriteBytes("c.txt", "c");
    EXPECT_FALSE(tutil::RenameFile(temp.Path("b.txt"), temp.Path("c.txt")));  // never replaces
    EXPECT_EQ(temp.ReadBytes("c.txt"), "c");
    EXPECT_TRUE(tutil::RemoveFile(temp.Path("b.txt")));
    EXPECT_FALSE(tutil::RemoveFile(temp.Path("b.txt")));
}

TEST_F(FilesTest, CreateFolderPathMakesEveryMissingLevel)
{
    const std::string deep = temp.Path("a\\b\\c");
    EXPECT_TRUE(tutil::CreateFolderPath(deep));
    EXPECT_TRUE(tutil::FolderExists(deep));
    EXPECT_TRUE(tutil::CreateFolderPath(deep));  // exists already
    EXPECT_FALSE(tutil::CreateFolderPath("tsl-no-such-relative-root\\x\\y"));
}

TEST_F(FilesTest, CreateFoldersStopsAtTheFirstFailure)
{
    temp.WriteBytes("a/file", "");  // host form
    // The doubled separator makes an empty level, which is skipped.
    EXPECT_TRUE(tutil::CreateFolders(temp.Path(), "x\\\\y"));
    EXPECT_TRUE(tutil::FolderExists(temp.Path("x\\y")));
    // a\file is a plain file, so no folder z can be made below it.
    EXPECT_FALSE(tutil::CreateFolders(temp.Path(), "a\\file\\z"));
    EXPECT_TRUE(tutil::CreateFolders(temp.Path(), "a"));
}

TEST_F(FilesTest, ListFolderGivesSortedFoldersThenSortedFiles)
{
    for (const char* name : {"b.svg", "A.svg", "c.txt", "a2.SVG"}) temp.WriteBytes(name, "");
    for (const char* name : {"zeta.svg", "Beta", "alpha"}) std::filesystem::create_directory(temp.Host() + "/" + name);
    using Names = std::vector<std::string>;
    // The flags are sort, files, folders. Sorting ignores case (alpha before Beta), and the folder
    // zeta.svg still precedes the files.
    EXPECT_EQ(tutil::ListFolder(temp.Path(), "*", true, true, true),
              (Names{"alpha", "Beta", "zeta.svg", "A.svg", "a2.SVG", "b.svg", "c.txt"}));
    EXPECT_EQ(tutil::ListFolder(temp.Path(), "*.svg", true, true, false), (Names{"A.svg", "a2.SVG", "b.svg"}));
    EXPECT_EQ(tutil::ListFolder(temp.Path(), "*.svg", true, false, true), (Names{"zeta.svg"}));
    EXPECT_EQ(tutil::ListFolder(temp.Path(), "?.svg", true, true, false), (Names{"A.svg", "b.svg"}));
    EXPECT_TRUE(tutil::ListFolder(temp.Path("missing"), "*", true, true, true).empty());
    // Without the sort flag no order is promised, so the names are sorted here before comparing.
    Names unsorted = tutil::ListFolder(temp.Path(), "*.*", false, true, false);
    std::sort(unsorted.begin(), unsorted.end());
    EXPECT_EQ(unsorted, (Names{"A.svg", "a2.SVG", "b.svg", "c.txt"}));
}

}  // namespace
