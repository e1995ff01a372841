// Tests of the known folders: the module's own file, Documents and Fonts.
#include "foundation/InstallationFolders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "foundation/Files.h"
#include "foundation/Paths.h"

namespace {

TEST(KnownFolders, ModulePathIsTheFileHoldingOurCode)
{
    const std::string path = tutil::ModulePath(false);
    EXPECT_EQ(tutil::FileName(path, false), "foundation_tests");  // linked in statically
    EXPECT_TRUE(tutil::FileCanBeOpened(path));
    EXPECT_EQ(tutil::ModuleFolder(), tutil::ParentOf(path));
    EXPECT_TRUE(tutil::FolderExists(tutil::ModuleFolder()));
}

TEST(KnownFolders, DocumentsFollowsTheEnvironmentAndFontsExist)
{
    setenv("TSL_DOCUMENTS_FOLDER", "/tmp/tsl docs", 1);
    EXPECT_EQ(tutil::DocumentsFolder(), "\\tmp\\tsl docs");
    unsetenv("TSL_DOCUMENTS_FOLDER");
    const char* home = std::getenv("HOME");
    const std::string savedHome = home != nullptr ? home : "";
    setenv("HOME", "/home/someone", 1);
    EXPECT_EQ(tutil::DocumentsFolder(), "\\home\\someone\\Documents");
    setenv("HOME", savedHome.c_str(), 1);
    setenv("TSL_DOCUMENTS_FOLDER", ("/" + std::string(300, 'd')).c_str(), 1);
    EXPECT_EQ(tutil::DocumentsFolder(), "");  // longer than MAX_PATH
    unsetenv("TSL_DOCUMENTS_FOLDER");
    EXPECT_TRUE(tutil::FolderExists(tutil::FontsFolder()));
}

}  // namespace
