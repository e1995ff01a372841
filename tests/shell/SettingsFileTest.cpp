// The settings file keeps the installer's choices, the development folder among them,
// and a missing file gives the defaults.
#include "Src/SettingsFile.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/common/TempFolder.h"

namespace {

// Each test has a temporary documents folder, which the settings code finds through an environment
// variable; it reads the defaults there before any file exists, then writes one field and reads it
// back.
class SettingsFile : public ::testing::Test {
protected:
    // The folder is a member, so it exists before this call and is removed only after TearDown has
    // cleared the variable.
    void SetUp() override { setenv("TSL_DOCUMENTS_FOLDER", documents_.Host().c_str(), 1); }
    void TearDown() override { unsetenv("TSL_DOCUMENTS_FOLDER"); }

    tsltest::TempFolder documents_;
};

TEST_F(SettingsFile, TheDevelopmentFolderIsKeptAndNoneWithoutAFile)
{
    EXPECT_EQ(plugin::ReadSettings().developmentFolder, "") << "no file: no development folder";
    plugin::Settings settings;
    // The backslashes must come back unchanged, neither doubled nor taken as escapes.
    settings.developmentFolder = "D:\\checkout\\build";
    ASSERT_TRUE(plugin::WriteSettings(settings));
    EXPECT_EQ(plugin::ReadSettings().developmentFolder, "D:\\checkout\\build");
}

TEST_F(SettingsFile, TheLayoutSourceFolderIsEmptyUnlessTheFileNamesOne)
{
    EXPECT_EQ(plugin::ReadSettings().layoutSourceFolder, "");
    plugin::Settings settings;
    settings.layoutSourceFolder = "D:\\checkout";
    ASSERT_TRUE(plugin::WriteSettings(settings));
    EXPECT_EQ(plugin::ReadSettings().layoutSourceFolder, "D:\\checkout");
}

TEST_F(SettingsFile, ThePixelTestFolderIsEmptyUnlessTheFileNamesOne)
{
    EXPECT_EQ(plugin::ReadSettings().pixelTestFolder, "") << "no file: the pixel test draws no icons";
    plugin::Settings settings;
    settings.pixelTestFolder = "D:\\icons\\svg";
    ASSERT_TRUE(plugin::WriteSettings(settings));
    const plugin::Settings read = plugin::ReadSettings();
    EXPECT_EQ(read.pixelTestFolder, "D:\\icons\\svg");
    // Only one folder was written, so a value here would mean that fields are mixed up.
    EXPECT_EQ(read.layoutSourceFolder, "") << "the other folders keep their defaults";
}

}  // namespace
