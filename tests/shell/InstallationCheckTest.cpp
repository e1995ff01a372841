// The installation check: one error alert per missing part of the installation, in the
// order GDL extension, "plugins", then "assets" or its preview scene.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Src/InstallationCheck.h"
#include "platform/standin/StandInHost.h"
#include "tests/common/StandInHostFixture.h"
#include "tests/common/TempFolder.h"

namespace {

constexpr const char* kFix = "Please fix your Tessaline installation and restart Archicad!\n \n";

class InstallationCheck : public tsltest::StandInHostTest {
protected:
    // A complete installation: the module folder with the extension, and beside it the
    // installation folder's parts.
    void SetUp() override
    {
        StandInHostTest::SetUp();
        folder.WriteBytes("module/tessaline_GDL_26.gdx", "extension");
        folder.WriteBytes("plugins/readme.txt", "");
        folder.WriteBytes("assets/preview/sphere.fbx", "; FBX");
    }
    // remove_all takes a single file as well as a whole folder tree, so the tests can pass either.
    void Remove(const std::string& relative) { std::filesystem::remove_all(folder.Host() + "/" + relative); }
    std::vector<host::AlertRecord> Check()
    {
        // The module folder, where the extension is looked for, comes first; the installation
        // folder holding "plugins" and "assets" second.
        plugin::CheckInstallationOf(folder.Path("module"), folder.Path());
        return host::StandInHost::Get().Alerts();
    }
    static void ExpectAlert(const host::AlertRecord& alert, const std::string& largeText,
                            const std::string& consequence)
    {
        EXPECT_EQ(alert.kind, -1);
        EXPECT_EQ(alert.title, "Tessaline - Plugin installation error");
        EXPECT_EQ(alert.largeText, largeText);
        EXPECT_EQ(alert.smallText, kFix + consequence);
        EXPECT_EQ(alert.buttons[0], "OK");
        // An empty second label means the alert offers "OK" alone.
        EXPECT_EQ(alert.buttons[1], "");
    }

    // The test framework builds a new fixture object for each test, so removals never carry over
    // to the next one.
    tsltest::TempFolder folder;
};

TEST_F(InstallationCheck, ACompleteInstallationShowsNothing) { EXPECT_TRUE(Check().empty()); }

TEST_F(InstallationCheck, AMissingGdlExtensionIsReported)
{
    Remove("module/tessaline_GDL_26.gdx");
    const std::vector<host::AlertRecord> alerts = Check();
    ASSERT_EQ(alerts.size(), 1u);
    ExpectAlert(alerts[0],
                "Tessaline can not find its GDL plugin file \"tessaline_GDL_26.gdx\".\nIt should be in the Tessaline "
                "plugin folder.",
                "Tessaline will run but it won't be able to show the Tessaline models inside the Archicad 3D Window.");
}

TEST_F(InstallationCheck, AFolderInPlaceOfTheGdlExtensionCounts)
{
    Remove("module/tessaline_GDL_26.gdx");
    // Writing a file below that name turns the name itself into a folder. The check accepts it, so
    // it asks only whether the path exists, not what kind it is.
    folder.WriteBytes("module/tessaline_GDL_26.gdx/inside", "");
    EXPECT_TRUE(Check().empty());
}

TEST_F(InstallationCheck, MissingPluginsAndAssetsGiveTwoAlertsPluginsFirst)
{
    Remove("plugins");
    // This also removes the preview scene inside, yet two alerts are expected rather than three: a
    // missing "assets" folder is reported in place of its scene.
    Remove("assets");
    const std::vector<host::AlertRecord> alerts = Check();
    ASSERT_EQ(alerts.size(), 2u);
    ExpectAlert(alerts[0], "Tessaline can not find its sub-folder \"plugins\".",
                "Tessaline will run but won't recognize any 3d file format.");
    ExpectAlert(alerts[1], "Tessaline can not find its plugin sub-folder \"assets\".",
                "Tessaline will run but without some file format loaders.");
}

TEST_F(InstallationCheck, AssetsWithoutThePreviewSceneGiveOnlyThePreviewAlert)
{
    // Only the file goes; "assets/preview" stays, so the folder itself gives no alert.
    Remove("assets/preview/sphere.fbx");
    const std::vector<host::AlertRecord> alerts = Check();
    ASSERT_EQ(alerts.size(), 1u);
    ExpectAlert(alerts[0], "Tessaline can not find its material preview scene \"sphere.fbx\".",
                "Tessaline will run but material preview won't work.");
}

}  // namespace
