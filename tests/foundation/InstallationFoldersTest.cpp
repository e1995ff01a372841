// Tests of the known folders: the module's own file, Documents and Fonts; and where the
// installation's assets are looked for, a development folder only when one is named or in
// a debug build.
#include "foundation/InstallationFolders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "foundation/Files.h"
#include "foundation/Paths.h"
#include "tests/common/TempFolder.h"

namespace {

// Checks the folders the code finds for itself and the choice of the folder its assets come from.
// The first tests change environment variables and read the resulting paths back with backslashes.
// The assets tests go from the choice between two given folders, through the source of the
// development folder, to an icon path built on the result. The named development folder outlives a
// call, so the test that sets it clears it before and after.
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
    // The variable is taken as the whole folder: no Documents is added, only the slashes are
    // turned.
    EXPECT_EQ(tutil::DocumentsFolder(), "\\tmp\\tsl docs");
    unsetenv("TSL_DOCUMENTS_FOLDER");
    const char* home = std::getenv("HOME");
    // The text is copied because a later setenv may invalidate the pointer getenv gave.
    const std::string savedHome = home != nullptr ? home : "";
    setenv("HOME", "/home/someone", 1);
    EXPECT_EQ(tutil::DocumentsFolder(), "\\home\\someone\\Documents");
    setenv("HOME", savedHome.c_str(), 1);
    // A slash and 300 letters make 301 characters; the answer is empty, not a shortened path.
    setenv("TSL_DOCUMENTS_FOLDER", ("/" + std::string(300, 'd')).c_str(), 1);
    EXPECT_EQ(tutil::DocumentsFolder(), "");  // longer than MAX_PATH
    unsetenv("TSL_DOCUMENTS_FOLDER");
    EXPECT_TRUE(tutil::FolderExists(tutil::FontsFolder()));
}

TEST(AssetsFolder, TheModulesFolderWinsWhenItHoldsAnInstallation)
{
    struct Case {
        const char* what;
        const char* moduleHolds;  // "" for nothing
        bool developmentExists;
        bool chooseDevelopment;
    };
    // The module's folder wins whenever it holds assets or plugins, and it is also the answer when
    // neither folder will do. Another subfolder, such as fonts, does not count.
    const Case cases[] = {
        {"assets beside the module", "assets", true, false},
        {"plug-ins beside the module", "plugins", true, false},
        {"nothing beside the module, a development folder", "", true, true},
        {"nothing beside the module, the development folder missing", "", false, false},
        {"only other folders beside the module", "fonts", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder for each case, so that nothing written for an earlier row is found.
        const tsltest::TempFolder temp;
        temp.WriteBytes("module/tessaline_26.so", "x");
        if (*c.moduleHolds) temp.WriteBytes(std::string("module/") + c.moduleHolds + "/keep", "");
        if (c.developmentExists) temp.WriteBytes("checkout/assets/icon/ok.svg", "<svg/>");
        // The development path is passed even when nothing was written there, so the choice has to
        // look at the disk.
        const std::string module = temp.Path("module"), development = temp.Path("checkout");
        EXPECT_EQ(tutil::ChooseAssetsFolder(module, development), c.chooseDevelopment ? development : module);
    }
    const tsltest::TempFolder temp;
    temp.WriteBytes("module/tessaline_26.so", "x");
    EXPECT_EQ(tutil::ChooseAssetsFolder(temp.Path("module"), ""), temp.Path("module")) << "no development folder";
}

// A release add-on never takes assets or plug-ins from outside its installation unless
// the settings file names the folder.
TEST(AssetsFolder, TheDevelopmentFolderIsTheNamedOneOrInDebugBuildsTheCheckout)
{
    tutil::SetDevelopmentFolder("");
#ifdef NDEBUG
    EXPECT_EQ(tutil::DevelopmentFolder("C:\\build\\a\\b"), "") << "a release build has none of its own";
#else
    EXPECT_EQ(tutil::DevelopmentFolder("C:\\build\\a\\b"), "C:\\build") << "two levels above the module";
#endif
    // Without a module folder there is nothing to climb from, so the answer is empty in both kinds
    // of build.
    EXPECT_EQ(tutil::DevelopmentFolder(""), "");
    tutil::SetDevelopmentFolder("D:\\checkout");
    EXPECT_EQ(tutil::DevelopmentFolder("C:\\build\\a\\b"), "D:\\checkout");
    tutil::SetDevelopmentFolder("");
}

TEST(AssetsFolder, IconsLieInTheAssetsIconFolder)
{
    std::string installation;
    tutil::GetAssetsFolder(installation);
    EXPECT_FALSE(installation.empty());
    // Where the installation lies depends on the machine, so the icon path is compared with
    // whatever folder was found.
    EXPECT_EQ(tutil::GetIconPath("zoom.svg"), installation + "\\assets\\icon\\zoom.svg");
}

}  // namespace
