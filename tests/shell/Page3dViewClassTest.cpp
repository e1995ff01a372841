// The 3D view page's class: the descriptor keys the strip and the options pop-up test, the
// members in the order the palette layout saves them, reading a layout without some of
// them, the camera presets with their framing, the sample counts of the anti-aliasing
// entries and the display modes offered with and without debug mode.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <thread>
#include <vector>

#include "LIB_ArchiCad/controls/UIBindedControl.h"
#include "Src/ClassRegistration.h"
#include "Src/Globals.h"
#include "Src/Page3dView.h"
#include "Src/Page3dViewCameras.h"
#include "Src/Page3dViewOptions.h"
#include "foundation/Guid.h"
#include "tclass/ClassInfo.h"
#include "tclass/TextFormat.h"
#include "tests/shell/ShellClasses.h"
#include "vulkan/scene/DeviceLock.h"

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

class Page3dViewClass : public ::testing::Test {
protected:
    // Runs once before the first test of the suite and not before each one: the class descriptions
    // read by these tests are static and shared by all of them.
    static void SetUpTestSuite() { tsltest::PrepareShellClasses(); }
    static const tclass::ClassDress& Dress() { return *ui::Page3dView::StaticClassInfo().dress; }
    // The names of the page's own saved members, in the order of its text.
    static std::vector<std::string> SavedNames(const ui::Page3dView& page)
    {
        std::vector<std::string> lines;
        // The handle needs a pointer to a non-const page, though the page is only written out as
        // text here.
        tclass::WriteText(tclass::Class::MakeHandle(const_cast<ui::Page3dView*>(&page)), lines, "");
        std::vector<std::string> names;
        // Members that stand in the same text but are not the page's own. They are left out, so
        // the expected list names the view's variables alone.
        const std::vector<std::string> base = {"idName",          "title",       "drawBackground",
                                               "colorBackground", "allowScroll", "scrollSize"};
        for (const std::string& line : lines) {
            // Keeps the lines with exactly one leading tab. The header and the braces have none,
            // and a line with two tabs belongs to something nested. The length is tested first
            // because the second character is read.
            if (line.size() < 2 || line[0] != '\t' || line[1] == '\t') continue;
            // For "\tshowGrid=1" the sign is found at 9, so the 8 characters from position 1 on
            // give "showGrid". A line without the sign yields all that follows the tab.
            const std::string name = line.substr(1, line.find('=') - 1);
            if (std::find(base.begin(), base.end(), name) == base.end()) names.push_back(name);
        }
        return names;
    }
};

TEST_F(Page3dViewClass, TheActionsAndVariablesCarryTheKeysTheirHandlersTest)
{
    // The handlers tell the members apart by these numbers, so a changed key sends an action to
    // the wrong branch. Members without a key of their own carry -1, which is why that value may
    // occur more than once.
    const struct {
        const char* name;
        int16_t key;
    } cases[] = {{"options", 0},
                 {"thumbnail", 1},
                 {"fitAll", 2},
                 {"fitSelected", 3},
                 {"viewCam", 4},
                 {"FOV", 5},
                 {"showModelInfo", 6},
                 {"showGrid", 7},
                 {"showAxis", 8},
                 {"showTriangleInfo", 9},
                 {"useCustomColorBackground", 11},
                 {"customColorBackground", 12},
                 {"displayOptions", -1},
                 {"showSpeedIndicator", -1},
                 {"AASamples", -1},
                 {"test_upVectorMode", -1}};
    for (const auto& c : cases) {
        const tclass::Dress* member = Dress().FindMember(c.name);
        ASSERT_NE(member, nullptr) << c.name;
        EXPECT_EQ(member->key, c.key) << c.name;
    }
    EXPECT_EQ(Dress().FindByKey(10), nullptr) << "key 10 belongs to nothing";
    // Unit code and transience are read through the description of a variable, so the member is
    // cast to it. The cast gives null if the member is of another kind.
    const auto* fieldOfView = dynamic_cast<const tclass::VarDress*>(Dress().FindMember("FOV"));
    ASSERT_NE(fieldOfView, nullptr);
    // A transient variable is not written to the layout: "FOV" is missing from the saved names in
    // the next test.
    EXPECT_TRUE(fieldOfView->IsTransient());
    EXPECT_EQ(fieldOfView->unitCode, 1) << "an angle";
}

TEST_F(Page3dViewClass, ThePaletteLayoutSavesTheVariablesInTheirOrder)
{
    ui::Page3dView page("3dView_1", "3D View");
    // Compared as a whole, so an added, missing, renamed or moved member fails the test.
    const std::vector<std::string> expected = {"viewCam",
                                               "displayOptions",
                                               "showModelInfo",
                                               "showGrid",
                                               "showAxis",
                                               "showTriangleInfo",
                                               "showSpeedIndicator",
                                               "useCustomColorBackground",
                                               "showVertexIdForSelected",
                                               "filterVertexIds",
                                               "showEdgeIdForSelected",
                                               "filterEdgeIds",
                                               "useACSun",
                                               "showACEdges",
                                               "isDoubleSidedShading",
                                               "isSpecularDisabled",
                                               "AASamples",
                                               "debug_3DMultiDraw",
                                               "debug_alwaysRedraw",
                                               "customColorBackground",
                                               "showDebugInfo",
                                               "showNodes",
                                               "showSelectionInfo",
                                               "showPixelTest",
                                               "test_origoHighlightMode",
                                               "test_upVectorMode"};
    EXPECT_EQ(SavedNames(page), expected);
}

TEST_F(Page3dViewClass, ALayoutWithoutSomeMembersKeepsTheirDefaults)
{
    ui::Page3dView page("3dView_1", "3D View");
    EXPECT_EQ(page.variables.viewCam, tegl::kCameraTop);
    EXPECT_FALSE(page.variables.showGrid);
    EXPECT_EQ(page.variables.debug_3DMultiDraw, 1);
    // Moved away from the default, so that the value found after the reading comes from the text
    // and not from the constructor.
    page.variables.viewCam = tegl::kCameraFront;
    const std::vector<std::string> lines = {
        "UIPage=3dView", "{", "\tviewCam=nowhere", "\tshowGrid=1", "\tAASamples=8x", "\tdisplayOptions=nothing", "}"};
    size_t index = 0;
    tclass::ReadText(tclass::Class::MakeHandle(&page), lines, index, false);
    EXPECT_EQ(page.variables.viewCam, 0) << "a name of no entry reads as the first";
    EXPECT_EQ(page.variables.displayOptions, 0);
    EXPECT_TRUE(page.variables.showGrid);
    // The stored value is the index of the entry and not the number of samples: "8x" is entry 3.
    EXPECT_EQ(page.variables.AASamples, 3);
    // This member and the next do not occur in the text, so the reading must leave them as
    // constructed.
    EXPECT_FALSE(page.variables.isDoubleSidedShading);
    EXPECT_FALSE(page.variables.isSpecularDisabled);
}

// Where the camera looks: its -z axis in the world.
tvect::V3f LookDirection(const tgl::ViewCamera& camera)
{
    // Applies the rotation alone. The camera's position has no part in a direction.
    return tvect::M33<float>::Apply({0.0f, 0.0f, -1.0f}, camera.transform.m);
}

TEST_F(Page3dViewClass, EachPresetTurnsTheCameraAndSetsItsCodeAndProjection)
{
    ui::Page3dView page("3dView_1", "3D View");
    // The code is a number of its own and not the preset's index: Top and Floor share code 6, and
    // both look straight down.
    const struct {
        int16_t viewCam;
        int32_t code;
        tvect::V3f look;
        bool orthographic;
    } cases[] = {
        {tegl::kCameraTop, 6, {0, 0, -1}, true},   {tegl::kCameraBottom, 1, {0, 0, 1}, true},
        {tegl::kCameraFront, 4, {0, 1, 0}, true},  {tegl::kCameraBack, 5, {0, -1, 0}, true},
        {tegl::kCameraLeft, 2, {-1, 0, 0}, true},  {tegl::kCameraRight, 3, {1, 0, 0}, true},
        {tegl::kCameraFloor, 6, {0, 0, -1}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.viewCam);
        // The presets are indexed by the same constants that viewCam holds.
        const tgl::ViewCamera& preset = page.presets[c.viewCam];
        EXPECT_EQ(preset.mode, c.code);
        const tvect::V3f look = LookDirection(preset);
        // The directions come out of float rotations, so a component meant to be 0 may be off by a
        // rounding error.
        EXPECT_NEAR(look.x, c.look.x, 1e-5f);
        EXPECT_NEAR(look.y, c.look.y, 1e-5f);
        EXPECT_NEAR(look.z, c.look.z, 1e-5f);
        EXPECT_EQ(preset.secondFlag, 1);
        EXPECT_EQ(preset.allowRotation, 0);
        EXPECT_FLOAT_EQ(preset.fieldOfView, ui::kOrthographicFieldOfView);
        // The perspective angle is remembered beside the orthographic one in use, so that going
        // back has an angle to return to.
        EXPECT_FLOAT_EQ(preset.secondAngle, kPi / 4);
    }

    // Perspective: 600 from the origin, tilted by 80 degrees about X, then turned by 45 about Z.
    const tgl::ViewCamera& persp = page.presets[tegl::kCameraPerspective];
    // With these angles the expected position is about (417.8, -417.8, 104.2): 600 * sin 80° is
    // 590.9, which the turn by 45° splits evenly between x and -y, and 600 * cos 80° is the
    // height.
    const float tilt = 80.0f * kPi / 180.0f, turn = kPi / 4;
    EXPECT_NEAR(persp.transform.t.x, 600.0f * std::sin(tilt) * std::sin(turn), 0.01f);
    EXPECT_NEAR(persp.transform.t.y, -600.0f * std::sin(tilt) * std::cos(turn), 0.01f);
    EXPECT_NEAR(persp.transform.t.z, 600.0f * std::cos(tilt), 0.01f);
    EXPECT_EQ(persp.mode, 6);
    EXPECT_FLOAT_EQ(persp.fieldOfView, kPi / 4);
    EXPECT_EQ(persp.secondFlag, 0);
    EXPECT_EQ(persp.allowRotation, 1);
    const tgl::ViewCamera& ortho = page.presets[tegl::kCameraOrthographic];
    // Compared exactly, so the two presets have to share one rotation and not merely a similar
    // one.
    EXPECT_EQ(ortho.transform.m, persp.transform.m) << "the ortho preset looks as persp does";
    EXPECT_EQ(ortho.secondFlag, 1);
}

TEST_F(Page3dViewClass, GoingOrthographicAndBackKeepsTheFraming)
{
    const struct {
        float fieldOfView;
        float distance;
    } cases[] = {{kPi / 4, 10.0f}, {kPi / 3, 250.0f}, {0.2f, 1.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fieldOfView);
        tgl::ViewCamera camera = ui::DefaultViewCamera();
        camera.fieldOfView = c.fieldOfView;
        // Target and camera differ in z alone, so the distance can be read as the camera's z minus
        // 3.
        camera.target = {1, 2, 3};
        camera.transform.t = {1, 2, 3 + c.distance};
        ui::MakeOrthographic(camera);
        // What fills the picture at the target has the size distance * tan(angle). Keeping that
        // product while the angle changes gives the new distance; for 45 degrees and 10 it is 10 /
        // tan(kOrthographicFieldOfView).
        const float expected = c.distance * std::tan(c.fieldOfView) / std::tan(ui::kOrthographicFieldOfView);
        // The tolerance grows with the distance, since a float keeps a relative precision and the
        // distances of the cases differ widely.
        EXPECT_NEAR(camera.transform.t.z - 3, expected, expected * 1e-4f);
        EXPECT_FLOAT_EQ(camera.secondAngle, c.fieldOfView);
        const tvect::V3f far = camera.transform.t;
        // A second call must also leave the remembered angle alone. Storing the angle again would
        // replace it by the orthographic one, and the way back below could not restore the first
        // angle.
        ui::MakeOrthographic(camera);
        EXPECT_EQ(camera.transform.t, far) << "once orthographic, it stays as it is";
        ui::MakePerspective(camera);
        // Looser than the check above, because the distance has gone through two conversions by
        // now.
        EXPECT_NEAR(camera.transform.t.z - 3, c.distance, c.distance * 1e-3f);
        EXPECT_FLOAT_EQ(camera.fieldOfView, c.fieldOfView);
        EXPECT_EQ(camera.allowRotation, 1);
        EXPECT_EQ(camera.secondFlag, 0);
    }
}

TEST_F(Page3dViewClass, TheAntialiasingIndexGivesItsSampleCount)
{
    ui::Page3dView page("3dView_1", "3D View");
    // Index i stands for 2 to the power i from 0 to 6, so 3 gives 8 samples. The indices 7 and -1
    // on either side of that range fall back to one sample.
    const struct {
        int16_t index;
        int32_t samples;
    } cases[] = {{0, 1}, {1, 2}, {2, 4}, {3, 8}, {4, 16}, {5, 32}, {6, 64}, {7, 1}, {-1, 1}};
    for (const auto& c : cases) {
        page.variables.AASamples = c.index;
        EXPECT_EQ(page.SampleCountFromIndex(), c.samples) << c.index;
    }
    page.variables.AASamples = 2;
    EXPECT_FALSE(page.ApplySampleCount()) << "without a window no count is given";
    // The refused change leaves the chosen entry as it was.
    EXPECT_EQ(page.variables.AASamples, 2);
}

TEST_F(Page3dViewClass, TheDisplayModePopUpOffersTheOrdinaryModesOrAllInDebugMode)
{
    const plugin::Globals& globals = plugin::Globals::Instance();
    const auto* member = dynamic_cast<const tclass::VarDress*>(Dress().FindMember("displayOptions"));
    ASSERT_NE(member, nullptr);
    ASSERT_NE(member->enumTable, nullptr);
    // Debug mode comes first, so the second pass also shows that the longer list is cut back. The
    // list is static, so this order leaves the ordinary modes in place for the tests that follow.
    for (const bool debugMode : {true, false}) {
        SCOPED_TRACE(debugMode);
        ui::Page3dView::FillDisplayModes(debugMode);
        const tclass::EnumTable& entries = *member->enumTable;
        // Fatal, because the entries are indexed below.
        ASSERT_EQ(entries.size(), debugMode ? 8u : 2u);
        EXPECT_EQ(entries[0].label, "Shaded");
        EXPECT_EQ(entries[1].label, "Floor");
        for (size_t i = 0; i < entries.size(); ++i) {
            // An entry is named by the mode's GUID as text and labelled with its readable name.
            // Entry i has to belong to displayModes[i], or the chosen index would pick another
            // mode.
            EXPECT_EQ(entries[i].name, tutil::GuidToString(globals.displayModes[i].guid));
            EXPECT_EQ(entries[i].label, globals.displayModes[i].name);
        }
    }
}

TEST_F(Page3dViewClass, FindDisplayModeComparesTheWholeGuid)
{
    const plugin::Globals& globals = plugin::Globals::Instance();
    const tutil::Guid floor = globals.displayModeGuids[plugin::Globals::kFloor];
    const plugin::DisplayMode* found = globals.FindDisplayMode(floor);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->name, "Floor");
    tutil::Guid nearly = floor;
    // Flips the lowest bit of the last byte, so a comparison that stops before the end would still
    // find "Floor".
    nearly.bytes[15] ^= 1;
    EXPECT_EQ(globals.FindDisplayMode(nearly), nullptr);
}

// Whether another thread, as a view thread does before it draws, could take the device lock now.
bool AnotherThreadTakesTheDeviceLock()
{
    bool taken = false;
    // The attempt has to come from a thread of its own, as the calling thread may be the holder
    // and could not show what others meet. It tries and does not wait, so a held lock gives false
    // and no deadlock.
    std::thread viewThread([&taken] {
        taken = tgl::DeviceLock().TryLock();
        // Given back at once, so that asking does not itself keep the lock from the page.
        if (taken) tgl::DeviceLock().Unlock();
    });
    // The thread has to end before its result is read.
    viewThread.join();
    return taken;
}

TEST_F(Page3dViewClass, TheFrameworkWritesAControlsValueUnderTheDeviceLock)
{
    ui::Page3dView page("3dView_1", "3D View");
    // Covers a debug switch, the camera choice and the display mode, which all have to be written
    // in the same way.
    for (const char* name : {"debug_alwaysRedraw", "viewCam", "displayOptions"}) {
        SCOPED_TRACE(name);
        // A control bound to a variable is looked for first, then one known by its own name.
        archiCad::ui::UIControl* control = page.FindBindedControl(name);
        if (!control) control = page.FindControl(name);
        ASSERT_NE(control, nullptr);
        bool cancel = false, handled = false;
        // The order of the three calls matters: the lock is taken at the beginning, given back by
        // the time the page's own action returns, and must still be free after the end.
        page.BeginControlAction(*control, DG_MSG_CHANGE, cancel);
        EXPECT_FALSE(cancel);
        EXPECT_FALSE(AnotherThreadTakesTheDeviceLock()) << "the value is written while the views wait";
        page.OnControlAction(*control, DG_MSG_CHANGE, 0, handled);
        EXPECT_TRUE(AnotherThreadTakesTheDeviceLock()) << "the page's own action takes the lock where it needs it";
        page.EndControlAction(*control, DG_MSG_CHANGE);
        EXPECT_TRUE(AnotherThreadTakesTheDeviceLock());
    }
    // The options pop-up writes the same variables.
    ui::Page3dViewOptions options("", "", page);
    // The pop-up was given the page, so its control changes the page's showGrid and needs the same
    // lock around the writing.
    archiCad::ui::UIControl* grid = options.FindBindedControl("showGrid");
    ASSERT_NE(grid, nullptr);
    bool cancel = false, handled = false;
    options.BeginControlAction(*grid, DG_MSG_CLICK, cancel);
    EXPECT_FALSE(AnotherThreadTakesTheDeviceLock());
    options.OnControlAction(*grid, DG_MSG_CLICK, 0, handled);
    options.EndControlAction(*grid, DG_MSG_CLICK);
    // Checked after the end of the action: a lock left behind by the pop-up would keep the view
    // threads waiting.
    EXPECT_TRUE(AnotherThreadTakesTheDeviceLock());
}

}  // namespace
