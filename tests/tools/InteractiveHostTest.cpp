// The host program's interactive mode as a person uses it on an X display: the real X input
// of the XTEST extension opens the sample cube through the host window's "Open 3D Model..."
// and its file dialog, turns the main view to a perspective camera and orbits it, selects the
// mesh by a click in the view, creates the part through the toolbar with a name typed over
// the one a double click selected and answers the alert, and opens the properties by a right
// click in the view; the palette's window shows it all, and the part it wrote draws through
// the GDL engine as the batch import's part of the same model does.
#include "platform/gx/GxPixelMap.h"
#include "platform/io/FileTypeManager.h"
#include "platform/io/Location.h"
#include "tests/common/TempFolder.h"
#include "tests/common/XvfbDisplay.h"
#include "tests/tools/DrawnSummary.h"
#include "tests/tools/HostProcess.h"
#include "tests/tools/HostSession.h"
#include "tests/tools/XTestUser.h"
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <string>

namespace {

namespace fs = std::filesystem;
using tsltest::ShownWindow;
using tsltest::WindowPixels;
using tsltest::XTestUser;

// The cube's sides are the red of its material (0.8, 0.1, 0.1).
bool CubeRed(uint32_t rgb)
{
    const int red = (rgb >> 16) & 0xFF, green = (rgb >> 8) & 0xFF, blue = rgb & 0xFF;
    return red > 120 && green < 70 && blue < 70;
}

// The selected cube's sides, its red crossed with the selection's orange.
bool SelectedCube(uint32_t rgb)
{
    const int red = (rgb >> 16) & 0xFF, green = (rgb >> 8) & 0xFF, blue = rgb & 0xFF;
    return red > 150 && red > green + 60 && red > blue + 60;
}

// The dialog manager's selection colour, 0x0078D7, as list rows show it.
bool SelectionBlue(uint32_t rgb) { return (rgb & 0xFFFFFF) == 0x0078D7; }

// Places in the windows, from their top left. The host window: its title, the first command
// ("Tessaline Editor..."), then "Open 3D Model...".
constexpr int kOpenModelX = 120, kOpenModelY = 70;
// The file dialog's edit.
constexpr int kFileEditX = 260, kFileEditY = 42;
// The editor palette's built-in layout: the main view at (4, 36), 607 x 433, with its camera
// pop-up in the bar along its bottom; the item list's first row; the toolbar's "Create".
constexpr int kViewLeft = 4, kViewTop = 36, kViewWidth = 607, kViewHeight = 433;
constexpr int kViewCentreX = kViewLeft + kViewWidth / 2, kViewCentreY = kViewTop + kViewHeight / 2;
constexpr int kCameraPopUpX = 103, kCameraPopUpY = 478;
constexpr int kPerspectiveEntry = 7;  // Top, Bottom, Front, Back, Left, Right, Perspective, Ortho, Floor
constexpr int kCameraEntries = 9;
constexpr int kFirstRowLeft = 630, kFirstRowTop = 60, kFirstRowWidth = 140, kFirstRowHeight = 14;
constexpr int kCreateX = 69, kCreateY = 15;
// The create page: its name edit and its "Create" button.
constexpr int kNameEditX = 335, kNameEditY = 18, kCreatePageButtonX = 488, kCreatePageButtonY = 351;

int CubePixels(const WindowPixels& palette, int x, int y, int w, int h) { return palette.Count(x, y, w, h, CubeRed); }

// Keeps what the palette's window showed as a PNG when the test fails.
struct KeepPictureOnFailure {
    const XTestUser& user;
    const ShownWindow& palette;
    tsltest::HostSession& host;
    ~KeepPictureOnFailure()
    {
        if (!::testing::Test::HasFailure()) return;
        const WindowPixels shown = user.Pixels(palette);
        std::cerr << "the host program wrote:\n" << host.Stop();
        if (shown.pixels.empty()) return;
        GSPixMapHandle map = GXCreateGSPixMap(shown.width, shown.height, GXPixelType_ARGB32, 72, 0);
        if (!map) return;
        uint8_t* bytes = GXGetGSPixMapBaseAddr(map);
        for (int y = 0; y < shown.height; ++y)
            for (int x = 0; x < shown.width; ++x) {
                uint8_t* to = bytes + static_cast<size_t>(shown.height - 1 - y) * GXGetGSPixMapRowBytes(map) + x * 4;
                const uint32_t rgb = shown.At(x, y);
                to[0] = 0xFF;
                to[1] = static_cast<uint8_t>(rgb >> 16);
                to[2] = static_cast<uint8_t>(rgb >> 8);
                to[3] = static_cast<uint8_t>(rgb);
            }
        const fs::path file = fs::path(::testing::TempDir()) / ("tsl-interactive-" + std::to_string(getpid()) + ".png");
        if (GX::ImageBase::WriteFile(IO::Location(GS::UniString::FromUtf8(file.string())), FTM::PngType, map,
                                     nullptr) == NoError)
            std::cerr << "the palette's window is in " << file.string() << "\n";
        GXDeleteGSPixMap(map);
    }
};

TEST(InteractiveHost, APersonOpensOrbitsSelectsAndCreatesThePartWithTheMouseAndKeyboard)
{
    TSL_REQUIRE_XVFB_DISPLAY();
    const tsltest::TempFolder temp;
    const fs::path work = fs::path(temp.Host()) / "interactive", drawn = work / "Drawn";
    const fs::path top = fs::weakly_canonical(fs::path(TSL_TEST_DATA) / ".." / "..");
    const std::string cube = (top / "resources" / "samples" / "cube.obj").string();
    tsltest::HostSession host({"--interactive", "--work", work.string(), "--evaluate", drawn.string(),
                               std::string(TSL_ADDON_DIR) + "/tessaline_26.so"},
                              temp.Host());
    ASSERT_TRUE(host.Started());
    XTestUser user;
    ASSERT_TRUE(user.Open());

    ShownWindow menus, chooser, palette, dropDown, createPage, alert;
    const KeepPictureOnFailure keep{user, palette, host};
    ASSERT_TRUE(user.WaitForWindow("Tessaline Host", menus));
    user.Click(menus.x + kOpenModelX, menus.y + kOpenModelY);
    ASSERT_TRUE(user.WaitForWindow("Tessaline - Import", chooser)) << "the open dialog";
    user.Click(chooser.x + kFileEditX, chooser.y + kFileEditY);
    ASSERT_TRUE(user.WaitForFocus(chooser.window));
    user.Type(cube);
    user.Key(XK_Return);

    ASSERT_TRUE(user.WaitForWindow("Tessaline", palette)) << "the editor palette";
    ASSERT_TRUE(XTestUser::WaitFor([&] {
        return CubePixels(user.Pixels(palette), kViewCentreX - 20, kViewCentreY - 20, 40, 40) > 1200;
    })) << "the cube in the main view";
    // The top camera fills the view with the cube's top; a perspective one shows all of it.
    user.Click(palette.x + kCameraPopUpX, palette.y + kCameraPopUpY);
    ASSERT_TRUE(user.WaitForWindow("", dropDown, menus.window)) << "the camera pop-up's list";
    const int rowHeight = (dropDown.height - 2) / kCameraEntries;
    user.Click(dropDown.x + 20, dropDown.y + 1 + (kPerspectiveEntry - 1) * rowHeight + rowHeight / 2);
    ASSERT_TRUE(XTestUser::WaitFor([&] {
        return CubePixels(user.Pixels(palette), kViewCentreX - 25, kViewTop + 10, 50, 30) == 0;
    })) << "the perspective camera leaves room above the cube";

    // Once the camera's flight to its new place has ended, a drag that starts beside the cube
    // orbits it.
    WindowPixels beforeOrbit;
    ASSERT_TRUE(XTestUser::WaitFor([&] {
        const WindowPixels earlier = user.Pixels(palette);
        usleep(200 * 1000);
        beforeOrbit = user.Pixels(palette);
        return earlier.pixels == beforeOrbit.pixels;
    })) << "the view at rest";
    ASSERT_GE(beforeOrbit.height, kViewTop + kViewHeight) << "the main view on the screen";
    // The view drops the moves that come while its device is drawing, so that a drag on a busy
    // view may not turn it; a person then drags again.
    const auto orbited = [&] {
        return XTestUser::WaitFor(
            [&] {
                const WindowPixels now = user.Pixels(palette);
                if (now.pixels.size() != beforeOrbit.pixels.size()) return false;
                int changed = 0;
                for (int y = kViewTop; y < kViewTop + kViewHeight; y += 4)
                    for (int x = kViewLeft; x < kViewLeft + kViewWidth; x += 4)
                        changed += now.At(x, y) != beforeOrbit.At(x, y);
                return changed > 500;
            },
            3);
    };
    bool turned = false;
    for (int attempt = 0; attempt < 5 && !turned; ++attempt) {
        user.Drag(palette.x + kViewLeft + 40, palette.y + kViewCentreY, 150, 60);
        turned = orbited();
    }
    ASSERT_TRUE(turned) << "the orbited view";

    // A click on the cube selects its mesh instead of the scene that the item list shows chosen.
    ASSERT_GT(user.Pixels(palette).Count(kFirstRowLeft, kFirstRowTop, kFirstRowWidth, kFirstRowHeight, SelectionBlue),
              500);
    user.Click(palette.x + kViewCentreX, palette.y + kViewCentreY);
    ASSERT_TRUE(XTestUser::WaitFor([&] {
        return user.Pixels(palette).Count(kFirstRowLeft, kFirstRowTop, kFirstRowWidth, kFirstRowHeight,
                                          SelectionBlue) == 0;
    })) << "the scene's row no longer chosen";

    // The toolbar's "Create", a name typed over the model's own (a double click selects it
    // as a word; a mistyped letter is taken back), the page's "Create".
    user.Click(palette.x + kCreateX, palette.y + kCreateY);
    ASSERT_TRUE(user.WaitForWindow("Tessaline - Create Library Object", createPage));
    user.Click(createPage.x + kNameEditX, createPage.y + kNameEditY);
    ASSERT_TRUE(user.WaitForFocus(createPage.window)) << std::hex << user.Focus() << " " << createPage.window;
    user.DoubleClick(createPage.x + kNameEditX, createPage.y + kNameEditY);  // "cube"
    user.Type("InteractiveCubf");
    user.Key(XK_BackSpace);
    user.Type("e");
    user.Click(createPage.x + kCreatePageButtonX, createPage.y + kCreatePageButtonY);
    ASSERT_TRUE(user.WaitForWindow("Tessaline", alert, palette.window)) << "the alert that ends the create";
    ASSERT_TRUE(user.WaitForFocus(alert.window));
    user.Key(XK_Return);  // its "OK"
    ASSERT_TRUE(XTestUser::WaitFor([&] { return user.Windows("Tessaline").size() == 1; }));

    // The palette, drawn again once the alert has gone, still shows the cube from the orbited
    // camera, and the mesh, not the scene, chosen.
    WindowPixels last;
    ASSERT_TRUE(XTestUser::WaitFor([&] {
        last = user.Pixels(palette);
        return last.height >= kViewTop + kViewHeight &&
               last.Count(kViewLeft, kViewTop, kViewWidth, kViewHeight, SelectedCube) > 5000;
    })) << "the selected cube in the main view";
    EXPECT_EQ(CubePixels(last, kViewCentreX - 25, kViewTop + 10, 50, 30), 0) << "the room above it";
    EXPECT_EQ(last.Count(kFirstRowLeft, kFirstRowTop, kFirstRowWidth, kFirstRowHeight, SelectionBlue), 0);

    // A right click in the view opens the properties in a palette of their own.
    user.Click(palette.x + kViewCentreX, palette.y + kViewCentreY, 3);
    ShownWindow properties;
    EXPECT_TRUE(user.WaitForWindow("Tessaline - Properties", properties)) << "the properties opened from the view";

    user.Close(menus.window);
    std::string output;
    ASSERT_EQ(host.Finish(output), 0) << output;
    EXPECT_NE(output.find("chose menu 32502 item 1 \"Open 3D Model...\"\n"), std::string::npos) << output;
    EXPECT_NE(output.find("Import was SUCCESSFUL, the new Library part is READY to be used!"), std::string::npos)
        << output;
    EXPECT_TRUE(output.ends_with("stopped cleanly\n")) << output;

    const fs::path batchWork = fs::path(temp.Host()) / "batch", batchDrawn = batchWork / "Drawn";
    const tsltest::HostRun batch =
        tsltest::RunHostProgram("--work '" + batchWork.string() + "' --batch-import '" + cube + "' --evaluate '" +
                                    batchDrawn.string() + "' '" + TSL_ADDON_DIR + "/tessaline_26.so'",
                                "env -u DISPLAY ");
    ASSERT_EQ(batch.status, 0) << batch.output;
    const std::string expected = tsltest::DrawnSummary(batchDrawn, "cube");
    ASSERT_FALSE(expected.empty()) << batch.output;
    EXPECT_EQ(tsltest::DrawnSummary(drawn, "InteractiveCube"), expected) << output;
}

TEST(InteractiveHost, SaysSoAndFailsWithoutADisplay)
{
    const tsltest::TempFolder temp;
    const tsltest::HostRun run = tsltest::RunHostProgram(
        "--interactive --work '" + temp.Host() + "' '" + TSL_ADDON_DIR + "/tessaline_26.so'", "env -u DISPLAY ");
    EXPECT_EQ(run.status, 2) << run.output;
    EXPECT_EQ(run.output, "tessaline_host: --interactive needs an X display, and DISPLAY is not set\n");
    EXPECT_FALSE(fs::exists(fs::path(temp.Host()) / "Install")) << "nothing was installed";
}

}  // namespace
