// The example script of the host program, run as its comment tells a user to run it: the
// shipped cube opened in the editor palette, whose last picture shows the cube in each of
// the palette's three 3D views, off-screen and on an X display, and a clean stop; the part
// it creates through the toolbar and then updates under the same name draws through the GDL
// engine as the batch import's part of the same model does.
#include "platform/gs/UniString.h"
#include "platform/gx/GxPixelMap.h"
#include "platform/io/Location.h"
#include "tests/common/TempFolder.h"
#include "tests/common/XvfbDisplay.h"
#include "tests/tools/DrawnSummary.h"
#include "tests/tools/HostProcess.h"
#include "tests/tools/SnapshotPixels.h"
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The cube's sides are the red of its material (0.8, 0.1, 0.1).
bool CubeRed(uint32_t argb)
{
    const int red = (argb >> 16) & 0xFF, green = (argb >> 8) & 0xFF, blue = argb & 0xFF;
    return red > 120 && green < 70 && blue < 70;
}

int CubePixelsAround(GSPixMapHandle map, int32_t centreX, int32_t centreY)
{
    int cube = 0;
    for (int32_t y = centreY - 20; y < centreY + 20; ++y)
        for (int32_t x = centreX - 20; x < centreX + 20; ++x) cube += CubeRed(tsltest::PixelAt(map, x, y)) ? 1 : 0;
    return cube;
}

// Runs the script from the top of the checkout (its file line is relative to it) and checks
// the last picture of the editor palette.
void ExpectTheCubeInEachView(const std::string& environment)
{
    const tsltest::TempFolder temp;
    const fs::path work = temp.Host();
    const fs::path top = fs::weakly_canonical(fs::path(TSL_TEST_DATA) / ".." / "..");
    const fs::path shots = work / "shots";
    const tsltest::HostRun run =
        tsltest::RunHostProgram("--work '" + work.string() + "' --snapshot '" + shots.string() + "' --script '" +
                                    (top / "tools" / "host" / "examples" / "open-in-editor.script").string() + "' '" +
                                    TSL_ADDON_DIR + "/tessaline_26.so'",
                                "cd '" + top.string() + "' && " + environment + " ");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("chose menu 32502 item 1 \"Open 3D Model...\"\n"), std::string::npos) << run.output;
    EXPECT_TRUE(run.output.ends_with("stopped cleanly\n")) << run.output;

    std::vector<fs::path> palettes;
    for (const fs::directory_entry& entry : fs::directory_iterator(shots))
        if (entry.path().filename().string().ends_with("-Tessaline.png")) palettes.push_back(entry.path());
    ASSERT_FALSE(palettes.empty()) << run.output;
    const fs::path last = *std::max_element(palettes.begin(), palettes.end());
    const GX::Image image(IO::Location(GS::UniString::FromUtf8(last.string())));
    GSPixMapHandle map = image.ToGSPixMapHandle();
    ASSERT_NE(map, nullptr) << last;
    const int32_t width = GXGetGSPixMapWidth(map), height = GXGetGSPixMapHeight(map);
    // The built-in layout tiles the left two thirds into the main view above and two views
    // side by side below it; the right third holds the item list and the properties, where
    // nothing of the scene is drawn. A view without its frame is a plain white box.
    const struct {
        const char* where;
        double x, y;
        bool cube;
    } places[] = {
        {"the main view", 0.34, 0.30, true},
        {"the lower left view", 0.17, 0.80, true},
        {"the lower right view", 0.51, 0.80, true},
        {"the item list", 0.84, 0.25, false},
    };
    for (const auto& place : places) {
        SCOPED_TRACE(place.where);
        const int cube =
            CubePixelsAround(map, static_cast<int32_t>(width * place.x), static_cast<int32_t>(height * place.y));
        if (place.cube)
            EXPECT_GT(cube, 1200) << last;  // of the 1600 around the middle
        else
            EXPECT_EQ(cube, 0) << last;
    }
    GXDeleteGSPixMap(map);
}

TEST(ExampleScript, OpensTheCubeInTheEditorWithItInEachOffScreenView) { ExpectTheCubeInEachView("env -u DISPLAY"); }

TEST(ExampleScript, OpensTheCubeInTheEditorWithItInEachViewOnAnXDisplay)
{
    TSL_REQUIRE_XVFB_DISPLAY();
    ExpectTheCubeInEachView("env");
}

TEST(ExampleScript, CreatesThePartThroughTheToolbarAndUpdatesItAndItDrawsAsTheBatchImportsPart)
{
    const tsltest::TempFolder temp;
    const fs::path work = fs::path(temp.Host()) / "example", shots = work / "shots", drawn = work / "Drawn";
    const fs::path top = fs::weakly_canonical(fs::path(TSL_TEST_DATA) / ".." / "..");
    const tsltest::HostRun run =
        tsltest::RunHostProgram("--work '" + work.string() + "' --snapshot '" + shots.string() + "' --script '" +
                                    (top / "tools" / "host" / "examples" / "open-in-editor.script").string() +
                                    "' --evaluate '" + drawn.string() + "' '" + TSL_ADDON_DIR + "/tessaline_26.so'",
                                "cd '" + top.string() + "' && env -u DISPLAY ");
    ASSERT_EQ(run.status, 0) << run.output;
    const size_t created = run.output.find("Import was SUCCESSFUL, the new Library part is READY to be used!");
    const size_t updated = run.output.find("The Library object has been updated!");
    ASSERT_NE(created, std::string::npos) << run.output;
    ASSERT_NE(updated, std::string::npos) << run.output;
    EXPECT_LT(created, updated);
    EXPECT_NE(run.output.find("Object Tool was automatically activated"), std::string::npos) << run.output;
    EXPECT_TRUE(run.output.ends_with("stopped cleanly\n")) << run.output;
    int createPages = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(shots))
        if (entry.path().filename().string().ends_with("-Tessaline_-_Create_Library_Object.png")) ++createPages;
    EXPECT_GE(createPages, 2) << "a picture of the create page before each create";

    // The batch import of the same model, drawn the same way.
    const fs::path batchWork = fs::path(temp.Host()) / "batch", batchDrawn = batchWork / "Drawn";
    const tsltest::HostRun batch = tsltest::RunHostProgram(
        "--work '" + batchWork.string() + "' --batch-import resources/samples/cube.obj --evaluate '" +
            batchDrawn.string() + "' '" + TSL_ADDON_DIR + "/tessaline_26.so'",
        "cd '" + top.string() + "' && env -u DISPLAY ");
    ASSERT_EQ(batch.status, 0) << batch.output;
    const std::string expected = tsltest::DrawnSummary(batchDrawn, "cube");
    ASSERT_FALSE(expected.empty()) << batch.output;
    EXPECT_EQ(tsltest::DrawnSummary(drawn, "ExampleCube"), expected) << run.output;
}

}  // namespace
