// The host program run as a user runs it: start, menus, a scripted command, alerts
// printed and answered, and a clean stop; its folders stay under its working folder.
#include <stdlib.h>
#include <sys/wait.h>

#include "tests/common/TempFolder.h"
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct HostRun {
    int status = -1;
    std::string output;
};

class HostProgramTest : public ::testing::Test {
protected:
    HostRun Start(const std::string& arguments) const
    {
        const std::string command = std::string(TSL_HOST_PROGRAM) + " --work '" + work_.string() + "' " + arguments +
                                    " '" + TSL_ADDON_DIR + "/tessaline_26.so' 2>/dev/null";
        HostRun run;
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe) return run;
        char buffer[4096];
        size_t read = 0;
        while ((read = fread(buffer, 1, sizeof buffer, pipe)) > 0) run.output.append(buffer, read);
        const int status = pclose(pipe);
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return run;
    }

    tsltest::TempFolder temp_;
    fs::path work_ = temp_.Host();
};

TEST_F(HostProgramTest, StartShowsMenusAndStopsCleanly)
{
    const HostRun run = Start("");
    EXPECT_EQ(run.status, 0) << run.output;
    for (const char* text :
         {"interface 0x1A0001, host version 26000", "CheckEnvironment: 2", "RegisterInterface: 0", "Initialize: 0",
          "\"Tessaline Editor...\"", "> \"Detail Level (AC)\"", "1 [x] \"Full\"",
          "10 {3A61F0C2-7D94-4B2E-9C15-6E0F28B3D7A1}", "FreeData: 0", "palettes left registered: 0", "stopped cleanly"})
        EXPECT_NE(run.output.find(text), std::string::npos) << text << "\n" << run.output;
    EXPECT_TRUE(fs::is_regular_file(work_ / "Install" / "tessaline_26.so"));
    EXPECT_TRUE(fs::is_regular_file(work_ / "Documents" / "Tessaline" / "Tessaline.VO26.PREFS"));
    // The bridge file went with the unloaded add-on.
    EXPECT_TRUE(fs::is_empty(work_ / "Documents" / "Tessaline" / "temp"));
}

TEST_F(HostProgramTest, ScriptChoosesMenusAndTheNextRunKeepsTheLevel)
{
    std::ofstream(work_ / "script") << "# detail level: schematic\nmenu 32512 3\nanswer 1\n";
    HostRun run = Start("--script '" + (work_ / "script").string() + "'");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("menu 32512 item 3: 0"), std::string::npos) << run.output;
    run = Start("");
    EXPECT_NE(run.output.find("3 [x] \"Schematic"), std::string::npos) << run.output;
}

TEST_F(HostProgramTest, ContextMenusArePrintedAndAnsweredByTheirPicks)
{
    // The developer's "Extra..." menu offers its pop-up menu.
    fs::create_directories(work_ / "Documents" / "Tessaline");
    std::ofstream(work_ / "Documents" / "Tessaline" / "tsl_developer_b.flag") << "";
    std::ofstream(work_ / "script") << "menu 32514 1\npick Open V1 Mode\nmenu 32514 1\n";
    const HostRun run = Start("--script '" + (work_ / "script").string() + "'");
    ASSERT_EQ(run.status, 0) << run.output;
    const size_t first = run.output.find("context menu at (0, 0)\n    Open V1 Mode\n    picked \"Open V1 Mode\"");
    ASSERT_NE(first, std::string::npos) << run.output;
    EXPECT_NE(run.output.find("V1 mode was not built into the plugin!", first), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Open V1 Mode\n    dismissed", first), std::string::npos) << run.output;
}

TEST_F(HostProgramTest, RefusedMenuIsReportedAndLaterMenusAreMissing)
{
    const HostRun run = Start("--refuse-menu 32504");
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("RegisterInterface: 0x81060001"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("Preferences..."), std::string::npos) << run.output;
}

TEST_F(HostProgramTest, OtherApplicationDoesNotLoadTheAddOn)
{
    const HostRun run = Start("--app-code 2");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("CheckEnvironment: 0"), std::string::npos);
    EXPECT_EQ(run.output.find("RegisterInterface"), std::string::npos);
}

TEST_F(HostProgramTest, BadCommandLinesAndScriptsAreRefused)
{
    std::ofstream(work_ / "bad") << "menu 32512\n";
    const std::vector<std::string> commandLines = {"--menu 32512", "--answer 7", "--frobnicate 1",
                                                   "--script '" + (work_ / "bad").string() + "'",
                                                   "--script '" + (work_ / "missing").string() + "'"};
    for (const std::string& arguments : commandLines) {
        const HostRun run = Start(arguments);
        EXPECT_EQ(run.status, 2) << arguments << "\n" << run.output;
    }
}

}  // namespace
