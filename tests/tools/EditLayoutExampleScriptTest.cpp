// The layout editor's example script of the host program, run as its comment tells a user to
// run it: the run's Documents folder names a developer layout folder and holds a palette
// layout with an editable main view; the script opens the editor over the preferences by the
// view's menu, clicks and keys a label down through the dialog's window, saves and reopens
// the preferences. The saved layout holds the moved rectangle, and the reopened dialog's
// picture shows the label lower by the keys pressed.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/gs/UniString.h"
#include "platform/gx/GxPixelMap.h"
#include "platform/io/Location.h"
#include "tests/common/TempFolder.h"
#include "tests/common/XvfbDisplay.h"
#include "tests/tools/HostProcess.h"
#include "tests/tools/SnapshotPixels.h"

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> Pictures(const fs::path& shots, const std::string& ending)
{
    std::vector<fs::path> found;
    for (const fs::directory_entry& entry : fs::directory_iterator(shots))
        if (entry.path().filename().string().ends_with(ending)) found.push_back(entry.path());
    std::sort(found.begin(), found.end());
    return found;
}

// The first row of the box holding a pixel of dark text; -1 when none does.
int32_t FirstTextRow(const fs::path& path, int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    const GX::Image image(IO::Location(GS::UniString::FromUtf8(path.string())));
    GSPixMapHandle map = image.ToGSPixMapHandle();
    if (!map) return -1;
    int32_t found = -1;
    for (int32_t y = top; y < bottom && found < 0; ++y)
        for (int32_t x = left; x < right; ++x) {
            const uint32_t p = tsltest::PixelAt(map, x, y);
            if (((p >> 16) & 0xFF) < 100 && ((p >> 8) & 0xFF) < 100 && (p & 0xFF) < 100) {
                found = y;
                break;
            }
        }
    GXDeleteGSPixMap(map);
    return found;
}

// A text of the settings file: its backslashes doubled.
std::string Quoted(const std::string& text)
{
    std::string quoted;
    for (const char c : text) quoted += c == '\\' ? std::string("\\\\") : std::string(1, c);
    return quoted;
}

std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void ExpectTheLabelMovedDownAndSaved(const std::string& environment)
{
    const tsltest::TempFolder temp;
    const fs::path work = temp.Host(), shots = work / "shots", data = work / "Documents" / "Tessaline";
    const fs::path top = fs::weakly_canonical(fs::path(TSL_TEST_DATA) / ".." / "..");
    const fs::path examples = top / "tools" / "host" / "examples";
    // What the script's comment has the user prepare.
    fs::create_directories(data);
    fs::create_directories(work / "sources" / "Src");
    fs::copy_file(examples / "edit-layout.palette.LAYOUT", data / "Tessaline3_001.VO26.LAYOUT");
    std::ofstream(data / "Tessaline.VO26.SETTINGS") << "TessalineSettings=TessalineSettings\n{\n\tlayoutSourceFolder=\""
                                                    << Quoted(temp.Path("sources")) << "\"\n}\n";

    const tsltest::HostRun run = tsltest::RunHostProgram(
        "--work '" + work.string() + "' --snapshot '" + shots.string() + "' --script '" +
            (examples / "edit-layout.script").string() + "' '" + TSL_ADDON_DIR + "/tessaline_26.so'",
        "cd '" + top.string() + "' && " + environment + " ");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("picked \"UI Editor\""), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("Can not save!"), std::string::npos) << run.output;
    EXPECT_TRUE(run.output.ends_with("stopped cleanly\n")) << run.output;

    // The label's row of the built-in layout is 0,0,150,20 in its group: three steps down.
    const fs::path saved = work / "sources" / "Src" / "ui_PagePreferences.LAYOUT";
    const std::string layout = ReadFile(saved);
    const size_t label = layout.find("text=\"Triangle Warning Limit\"");
    ASSERT_NE(label, std::string::npos) << saved;
    const size_t rectangle = layout.rfind("rectangle=", label);
    ASSERT_NE(rectangle, std::string::npos) << saved;
    EXPECT_EQ(layout.substr(rectangle, layout.find_first_of("\r\n", rectangle) - rectangle), "rectangle=0,3,150,23")
        << saved;
    EXPECT_NE(ReadFile(work / "sources" / "Src" / "ui_PagePreferences_LAYOUT.h").find("0,3,150,23"), std::string::npos);

    // The first picture of the preferences against the reopened dialog's last one: the
    // label's text, in the rows beside the section list, starts three rows lower.
    const std::vector<fs::path> dialogs = Pictures(shots, "-Tessaline_-_Preferences.png");
    ASSERT_GE(dialogs.size(), 2u) << run.output;
    const int32_t before = FirstTextRow(dialogs.front(), 136, 45, 280, 75);
    const int32_t after = FirstTextRow(dialogs.back(), 136, 45, 280, 75);
    ASSERT_GE(before, 0) << dialogs.front();
    EXPECT_EQ(after, before + 3) << dialogs.front() << " " << dialogs.back();
    EXPECT_NE(dialogs.front().filename().string().substr(4, 4), dialogs.back().filename().string().substr(4, 4))
        << "the last picture is of the dialog opened again";
}

TEST(ExampleScript, EditsThePreferencesLayoutOffScreenAndTheReopenedDialogShowsTheMovedLabel)
{
    ExpectTheLabelMovedDownAndSaved("env -u DISPLAY");
}

TEST(ExampleScript, EditsThePreferencesLayoutOnAnXDisplayAndTheReopenedDialogShowsTheMovedLabel)
{
    TSL_REQUIRE_XVFB_DISPLAY();
    ExpectTheLabelMovedDownAndSaved("env");
}

}  // namespace
