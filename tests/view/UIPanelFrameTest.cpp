// A panel drawn by the 3D view off-screen through the production frame: the log panel,
// shown by its page switch over a box scene, with its half-clear title bar over the scene,
// its opaque content area hiding the box, and the scene around it.
#include <gtest/gtest.h>

#include <memory>

#include "tests/common/SceneClassRegistration.h"
#include "tests/libpart/GdlTestScene.h"
#include "tests/vulkan/OffscreenTarget.h"
#include "tests/vulkan/TestDevice.h"
#include "view/TVView.h"
#include "view/ViewDisplayMode.h"
#include "view/ViewPage.h"
#include "view/ViewWidgets.h"
#include "vulkan/ViewFramePicture.h"

namespace {

class UIPanelFrame : public tsltest::DeviceTest {
protected:
    void SetUp() override
    {
        tsltest::DeviceTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        tsltest::RegisterSceneClasses();  // before the scene, whose identity record comes from the registry
        scene = std::make_unique<te3d::Scene>();
        gdltest::AddBoxMesh(*scene, *gdltest::AddLocator(*scene, *scene), {-0.5, -0.5, -0.5}, {0.5, 0.5, 0.5});
        vulkan->SetActiveScene(scene.get());
    }
    void TearDown() override
    {
        if (vulkan) vulkan->SetActiveScene(nullptr);
        tsltest::DeviceTest::TearDown();
    }
    std::unique_ptr<te3d::Scene> scene;
};

TEST_F(UIPanelFrame, TheLogPanelShowsItsTitleBarAndContentOverTheScene)
{
    tegl::TVView view(vulkan);
    tegl::ViewPage page;
    page.showLog = true;
    // The panel alone over the scene: the name line, grid and axis gizmo stay off.
    page.showModelInfo = page.showGrid = page.showAxis = false;
    view.page = &page;
    view.Resize(800, 640);
    view.ownCamera.fieldOfView = 0.7853982f;
    view.ownCamera.transform.t = {0, 0, 4};
    view.ownCamera.target = {0, 0, 0};
    view.camera = &view.ownCamera;
    const t3d::Image picture = tgl::CaptureViewFrame(view);
    ASSERT_EQ(picture.width, 800u);
    const tsltest::Frame frame{picture.width, picture.height, picture.pixels};
    EXPECT_EQ(view.WidgetSet().log.drawnRect, (tegl::OverlayRect{200, 200, 600, 600}));

    const float* grey = tegl::EditorViewSettings().colorOf3DViewBackground;
    const tsltest::Rgba background = tsltest::Expected(grey[0], grey[1], grey[2], 1.0f);
    tsltest::Rgba title = tsltest::Blended(tsltest::Expected(0.7f, 0.7f, 0.7f, 0.5f), background);
    title.a = tsltest::kAny;
    const tsltest::Rgba content = tsltest::Expected(0.87f, 0.87f, 0.87f, tsltest::kAny);
    tsltest::ExpectRegions(frame,
                           {
                               {10, 10, 190, 190, background},  // the scene's background beside the panel
                               {520, 203, 590, 217, title},     // the half-clear title bar, right of the box behind it
                               {210, 230, 590, 590, content},   // over the box, opaque
                               {610, 10, 790, 630, background},
                           },
                           "log_panel");
}

}  // namespace
