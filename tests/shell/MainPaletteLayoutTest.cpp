// The main palette's user layout file lies in the data folder under the host version's name.
#include "Src/MainPaletteLayout.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "foundation/InstallationFolders.h"
#include "tests/common/TempFolder.h"

namespace {

TEST(MainPaletteLayout, TheFileIsNamedForTheHostVersionInTheDataFolder)
{
    tsltest::TempFolder documents;
    setenv("TSL_DOCUMENTS_FOLDER", documents.Host().c_str(), 1);
    EXPECT_EQ(plugin::MainPaletteLayoutPath(), tutil::GetDataFolder() + "\\Tessaline3_001.VO26.LAYOUT");
    unsetenv("TSL_DOCUMENTS_FOLDER");
}

}  // namespace
