// The 3D view page and the named events: "camera_fitToAll" places its view's camera over
// the active scene at once, events that need the window are ignored without one, the
// context-menu request asks for the properties pop-up, then for the item list, and the
// capture menu offers the browser thumbnail only for scenes opened from a model file; each
// camera choice looks through its preset, which keeps the user's navigation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LIB_ArchiCad/UIDialog.h"
#include "LIB_ArchiCad/controls/UIBindedControl.h"
#include "Src/Page3dViewCameras.h"
#include "Src/PageOpener.h"
#include "foundation/AxisRotation.h"
#include "platform/standin/HostContextMenus.h"
#include "tests/shell/Page3dViewFixture.h"

namespace {

using tsltest::Page3dViewTest;

// Drives a live page through the three ways it is steered: named events sent to its message
// handler, a click on its thumbnail button, and a direct call that applies the chosen camera. The
// results are read from the window's view, whose camera is a pointer into the page's own presets,
// and from the shared context, which records posted events and holds the open dialogs. Who sent an
// event matters: the fit is obeyed when it has no sender, the context-menu request when it names
// this page's variables. Whatever a test installs in the shared context must be taken out again
// before the next one runs.
TEST_F(Page3dViewTest, FitToAllPlacesTheCameraOverTheActiveSceneAtOnce)
{
    tegl::TVView& view = Window().view3D;
    const tvect::V3f before = view.camera->target;
    Send("itemValueBasicChanged");
    EXPECT_EQ(view.camera->target, before) << "a change only redraws";
    Send("camera_fitToAll", page.get());
    EXPECT_EQ(view.camera->target, before) << "from a sender it is not the broadcast";

    Send("camera_fitToAll");
    const tvect::V3f target = view.camera->target;
    // The target is the centre of the box, which spans 20 to 22, 20 to 21 and 0 to 1: (20 + 22) /
    // 2 = 21, then 20.5 and 0.5.
    EXPECT_NEAR(target.x, 21.0f, 0.01f);
    EXPECT_NEAR(target.y, 20.5f, 0.01f);
    EXPECT_NEAR(target.z, 0.5f, 0.01f);
    EXPECT_EQ(view.registry.animationRequests, 0u) << "no flight";
    EXPECT_TRUE(view.animation.keys.empty());
}

TEST_F(Page3dViewTest, WithoutItsWindowThePageLeavesTheCameraAlone)
{
    ui::Page3dView bare("3dView_2", "3D View");
    ASSERT_EQ(bare.Window(), nullptr);
    const tvect::V3f before = bare.presets[bare.variables.viewCam].target;
    archiCad::ui::UIEvent event;
    // The event is built by hand because the fixture's Send reaches only the fixture's page, which
    // does have a window.
    event.name = "camera_fitToAll";
    bare.OnMessage(event);
    EXPECT_EQ(bare.presets[bare.variables.viewCam].target, before);
}

// The pages the request asks the opener for, and what the opener answers for them.
std::vector<std::string> askedFor;
// Passes each request on to the real opener after noting it, so the pop-ups do open and the next
// request can find them. The names are kept outside the function because it is installed as a
// plain function pointer; a test clears them before it counts.
int16_t RecordingOpener(const std::string& name, void* argument)
{
    askedFor.push_back(name);
    return plugin::OpenPageByName(name, argument);
}

TEST_F(Page3dViewTest, AContextMenuRequestAsksForThePropertiesThenTheItemList)
{
    askedFor.clear();
    archiCad::ui::UIContext& context = archiCad::ui::UIContext::Get();
    context.SetPageOpener(&RecordingOpener);
    ui::Page3dView other("3dView_2", "3D View");
    Send("gview_contextMenu", &other.variables);  // another page's request
    // The page object is not a valid sender either: the request is matched by the address of the
    // variables, so both of these must go unanswered.
    Send("gview_contextMenu", &other);
    EXPECT_TRUE(askedFor.empty());

    // The view's window names the page's variables as the sender.
    Send("gview_contextMenu", &page->variables);
    // The context is shared by all tests, so the recording opener is removed right after the
    // request and before any check.
    context.SetPageOpener(nullptr);
    EXPECT_EQ(askedFor, (std::vector<std::string>{"properties"}));
    EXPECT_NE(context.FindDialog("PROPERTIES"), nullptr) << "the properties pop-up opens";
    context.CloseAllDialogs();

    // With a properties pop-up open the item list is asked for, with both open nothing.
    for (const char* name : {"PROPERTIES", "ITEMLIST"}) {
        // The pop-ups add up, as nothing is closed between the rounds: the first has only
        // PROPERTIES open and asks for "itemList", the second has both open and asks for nothing.
        archiCad::ui::UIDialog::OpenPopup(std::make_unique<archiCad::ui::UIPage>(name, name), false, name, 0, false,
                                          250, 400, 0, 0, 0);
        ASSERT_NE(context.FindDialog(name), nullptr) << name;
        askedFor.clear();
        context.SetPageOpener(&RecordingOpener);
        Send("gview_contextMenu", &page->variables);
        context.SetPageOpener(nullptr);
        EXPECT_EQ(askedFor,
                  std::string(name) == "PROPERTIES" ? std::vector<std::string>{"itemList"} : std::vector<std::string>{})
            << name;
    }
    context.CloseAllDialogs();
}

TEST_F(Page3dViewTest, TheCaptureMenuOffersTheBrowserThumbnailOnlyWithItsPath)
{
    auto& menus = host::HostContextMenus::Get();
    const struct {
        const char* path;
        const char* choice;
        std::vector<std::string> lines;
        std::vector<std::string> events;
    } cases[] = {
        {"", "Capture View - to Preview Image", {"Capture View - to Preview Image"}, {"thumbnail_preview_changed"}},
        {"C:\\Models\\box.fbx.png",
         "Capture View - to Both",
         {"Capture View - to Preview Image", "Capture View - to Browser Thumbnail", "Capture View - to Both"},
         {"thumbnail_preview_changed", "thumbnail_browser_changed"}},
        {"C:\\Models\\box.fbx.png",
         "Capture View - to Browser Thumbnail",
         {"Capture View - to Preview Image", "Capture View - to Browser Thumbnail", "Capture View - to Both"},
         {"thumbnail_browser_changed"}},
        {"C:\\Models\\box.fbx.png",
         "",
         {"Capture View - to Preview Image", "Capture View - to Browser Thumbnail", "Capture View - to Both"},
         {}},
    };
    auto* thumbnail = page->FindBindedControl("thumbnail");
    ASSERT_NE(thumbnail, nullptr);
    Send("camera_fitToAll");  // the box in the view
    for (const auto& c : cases) {
        SCOPED_TRACE(c.choice);
        scene->thumbnailPath = c.path;
        // The old picture is dropped before each click, so pixels found afterwards can only have
        // been rendered by that click.
        scene->snapshot = {};
        // The choice is queued ahead of the click because the menu is shown and answered inside
        // the call, with nobody there to pick a line.
        menus.QueueChoice(c.choice);
        bool handled = false;
        page->OnControlAction(*thumbnail, DG_MSG_CLICK, 0, handled);
        ASSERT_FALSE(menus.Shown().empty());
        EXPECT_EQ(menus.Shown().back().lines, c.lines);
        EXPECT_EQ(TakeEventNames(), c.events);
        // The first event is enough to tell, since the preview event comes first when both are
        // posted: "to Both" gives true, "to Browser Thumbnail" gives false. The test for empty
        // keeps front() from being called on an empty list.
        const bool preview = !c.events.empty() && c.events.front() == "thumbnail_preview_changed";
        EXPECT_EQ(!scene->snapshot.pixels.empty(), preview) << "the preview picture is rendered through the view";
    }
    EXPECT_EQ(tsltest::ValidationMessages(warningsBefore, errorsBefore), "");

    // Without an active scene the button shows no menu.
    const size_t shown = menus.Shown().size();
    vulkan->SetActiveScene(nullptr);
    bool handled = false;
    page->OnControlAction(*thumbnail, DG_MSG_CLICK, 0, handled);
    EXPECT_EQ(menus.Shown().size(), shown);
}

TEST_F(Page3dViewTest, EachCameraChoiceLooksThroughItsPresetAndFloorDisablesTheDisplayModes)
{
    tegl::TVView& view = Window().view3D;
    archiCad::ui::UIBindedControl* modes = page->FindBindedControl("displayOptions");
    ASSERT_NE(modes, nullptr);
    const struct {
        int16_t viewCam;
        // The floor camera comes first so that the perspective case after it also shows the modes
        // being enabled again.
        bool modesEnabled;
    } cases[] = {{tegl::kCameraFloor, false}, {tegl::kCameraPerspective, true}, {tegl::kCameraFront, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.viewCam);
        page->variables.viewCam = c.viewCam;
        page->ApplyCamera();
        // Addresses are compared, not values: the view must look through the preset itself, so
        // that navigation in the view changes what the page keeps.
        EXPECT_EQ(view.camera, &page->presets[c.viewCam]);
        EXPECT_EQ(modes->isEnabled, c.modesEnabled);
        const tvect::V3f target = view.camera->target;
        EXPECT_NEAR(target.x, 21.0f, 0.01f) << "fitted to the scene at once";
        EXPECT_NEAR(target.y, 20.5f, 0.01f);
    }
}

TEST_F(Page3dViewTest, ThePerspectivePresetKeepsTheUsersOrbitWhileAnotherCameraIsChosen)
{
    page->variables.viewCam = tegl::kCameraPerspective;
    page->ApplyCamera();
    tgl::ViewCamera& persp = page->presets[tegl::kCameraPerspective];
    ui::TurnAroundTarget(persp, tvect::AxisRotation<float>(2, 0.5f));  // the user orbits
    // This has to be a copy. A reference would follow the preset and the last comparison would
    // then hold whatever happened to it.
    const tvect::M33<float> orbited = persp.transform.m;
    page->variables.viewCam = tegl::kCameraTop;
    page->ApplyCamera();
    page->variables.viewCam = tegl::kCameraPerspective;
    page->ApplyCamera();
    EXPECT_EQ(Window().view3D.camera, &persp);
    // The orientation is compared exactly, so applying the camera may move the preset to fit the
    // scene but must not recompute its rotation. The target is left out of the comparison.
    EXPECT_EQ(persp.transform.m, orbited) << "the same orientation as before";
}

}  // namespace
