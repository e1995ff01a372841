// Loader plug-ins: the tiny test loader found in the installation's "plugins" folder,
// registered and kept after its module is freed, and a scan of a folder with plug-ins
// that cannot be loaded or register nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <dlfcn.h>
#include <unistd.h>

#include "ImportFixture.h"
#include "foundation/Guid.h"
#include "foundation/InstallationFolders.h"
#include "import/LoaderRegistry.h"
#include "platform/win/WinFiles.h"

namespace {

namespace fs = std::filesystem;

const char* const kTinyGuid = "3f2a6b1c-7d4e-4a59-8b0c-1e2d3f4a5b6c";
const char* const kBuiltInGuid = "9c4e1a07-5b32-4d8f-a6e1-2f7b0c93d458";

class PluginTest : public tsltest::ImportTest {
protected:
    void TearDown() override
    {
        if (!scratch.empty()) fs::remove_all(scratch);
        ImportTest::TearDown();
    }
    // An empty folder of this test's own.
    fs::path Scratch()
    {
        scratch = fs::temp_directory_path() / ("tsl-plugins-" + std::to_string(::getpid()));
        fs::remove_all(scratch);
        fs::create_directories(scratch);
        return scratch;
    }

    fs::path scratch;
    LoaderRegistry registry;
};

TEST_F(PluginTest, TheInstallationsPluginIsLoadedRegisteredAndOfferedBeforeTheBuiltInLoader)
{
    EXPECT_EQ(win::ToHostPath(tutil::PluginsFolder().c_str()), fs::path(TSL_TEST_PLUGINS).string());
    registry.LoadAll();
    ASSERT_EQ(registry.Records().size(), 2u);
    const LoaderRecord& tiny = registry.Records().front();
    EXPECT_EQ(tiny.name, "Tiny Loader");
    EXPECT_EQ(tiny.version, "1.0.0");
    EXPECT_EQ(tutil::GuidToString(tiny.guid), kTinyGuid);
    EXPECT_FALSE(tiny.create);
    EXPECT_TRUE(tiny.fnOpen && tiny.fnCount && tiny.fnLoad && tiny.fnClose);
    EXPECT_EQ(tutil::GuidToString(registry.Records().back().guid), kBuiltInGuid);
    EXPECT_EQ(registry.ModuleCount(), 1u);
    EXPECT_EQ(registry.FindForExtension("TINY"), &tiny);
    EXPECT_TRUE(host::StandInHost::Get().Alerts().empty());
}

// The records outlive the modules: the format texts a plug-in handed over must not point
// into its freed module.
TEST_F(PluginTest, FormatTextsStayReadableAfterThePluginsAreUnloaded)
{
    registry.LoadAll();
    // No text of the record lies in the module (the loader may keep a freed module mapped).
    for (const char* text :
         {registry.Records().front().formats[0].extension, registry.Records().front().formats[0].description}) {
        Dl_info info{};
        EXPECT_EQ(dladdr(text, &info), 0) << text << " lies in " << (info.dli_fname ? info.dli_fname : "?");
    }
    registry.UnloadPlugins();
    EXPECT_EQ(registry.ModuleCount(), 0u);
    registry.RebuildExtensionTable();
    const ExtensionEntry* entry = registry.FindExtensionEntry("tiny");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->extension, "tiny");
    EXPECT_EQ(entry->description, "Tiny Test Model");
    EXPECT_STREQ(registry.Records().front().formats[0].description, "Tiny Test Model");
}

TEST_F(PluginTest, ScanLoadsSubFoldersInCaseFreeOrderAndReportsEachFailingModule)
{
    const fs::path plugins = Scratch() / "plugins";
    const fs::path tiny = fs::path(TSL_TEST_PLUGINS) / "tiny_loader" / "tiny_loader.tsp";
    const fs::path noMain = fs::path(TSL_PLUGIN_FIXTURES) / "no_main" / "no_main.tsp";
    fs::create_directories(plugins / "A");
    fs::create_directories(plugins / "b");
    fs::create_directories(plugins / "A" / "deeper");
    fs::copy_file(noMain, plugins / "A" / "no_main.tsp");
    std::ofstream(plugins / "b" / "bad.tsp") << "not a module";
    fs::copy_file(tiny, plugins / "b" / "tiny_loader.tsp");
    fs::copy_file(tiny, plugins / "tiny_loader.tsp");            // directly in "plugins": ignored
    fs::copy_file(tiny, plugins / "A" / "deeper" / "tiny.tsp");  // too deep: ignored
    std::ofstream(plugins / "b" / "readme.txt") << "not a plug-in";

    registry.ScanPlugins(win::FromHostPath(plugins.string()));
    const std::vector<host::AlertRecord> alerts = host::StandInHost::Get().Alerts();
    ASSERT_EQ(alerts.size(), 2u);
    EXPECT_EQ(alerts[0].title, "Tessaline - ERROR");
    EXPECT_EQ(alerts[0].largeText, "Can not register the Tessaline Loader plugin\n\nno_main.tsp");
    EXPECT_EQ(alerts[1].largeText, "Can not load the Tessaline Loader plugin\n\nbad.tsp");
    EXPECT_EQ(alerts[1].smallText.rfind("Some file formats may be unavailable.", 0), 0u);
    ASSERT_EQ(registry.Records().size(), 1u);
    EXPECT_EQ(registry.Records().front().name, "Tiny Loader");
    EXPECT_EQ(registry.ModuleCount(), 1u);
}

TEST_F(PluginTest, RegistrationOutsideAScanAddsNothing)
{
    EXPECT_TRUE(LoaderRegistry::RegisterPluginLoader("late", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                                     nullptr, 0, nullptr));
    EXPECT_TRUE(registry.Records().empty());
}

}  // namespace
