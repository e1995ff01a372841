// The 3D view page and the events posted for every view: "camera_fitToAll" places its
// view's camera over the active scene at once, events that name a sender are not taken as
// such, and a page without a view window ignores them. The window is not created: the page
// is called on the test's thread as the UI thread calls it.
#include <gtest/gtest.h>

#include <memory>
#include <numbers>

#include "Src/Page3dView.h"
#include "libpart/te3d/Scene.h"
#include "tests/common/SceneClassRegistration.h"
#include "tests/libpart/GdlTestScene.h"
#include "tests/view/RecordingInterface.h"
#include "tests/vulkan/TestDevice.h"
#include "view/ViewWindow.h"
#include "vulkan/MainDevice.h"

namespace {

class Page3dViewEvents : public tsltest::DeviceTest {
protected:
    void SetUp() override
    {
        DeviceTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        tsltest::RegisterSceneClasses();
        scene = std::make_unique<te3d::Scene>();
        // A box far to the side of where the camera looks.
        gdltest::AddBoxMesh(*scene, *gdltest::AddLocator(*scene, *scene), {20, 20, 0}, {22, 21, 1});
        vulkan->SetActiveScene(scene.get());
        camera.transform.t = {0, 0, 10};
        camera.target = {0, 0, 0};
        camera.fieldOfView = std::numbers::pi_v<float> / 4;
        window = std::make_unique<tegl::Window>(vulkan, page.variables, camera);
        window->view3D.Resize(200, 150);
        page.variables.window = window.get();
    }
    void TearDown() override
    {
        page.variables.window = nullptr;
        window.reset();
        if (vulkan) vulkan->SetActiveScene(nullptr);
        DeviceTest::TearDown();
    }
    void Send(const std::string& name, void* sender = nullptr)
    {
        archiCad::ui::UIEvent event;
        event.name = name;
        event.sender = sender;
        page.OnMessage(event);
    }

    tsltest::RecordingInterface ui;
    ui::Page3dView page;
    tgl::ViewCamera camera;
    std::unique_ptr<tegl::Window> window;
    std::unique_ptr<te3d::Scene> scene;
};

TEST_F(Page3dViewEvents, FitToAllPlacesTheCameraOverTheActiveSceneAtOnce)
{
    const tvect::V3f before = window->view3D.camera->target;
    Send("itemValueBasicChanged");
    EXPECT_EQ(window->view3D.camera->target, before) << "a change only redraws";
    Send("camera_fitToAll", &page);
    EXPECT_EQ(window->view3D.camera->target, before) << "from a sender it is not the broadcast";

    Send("camera_fitToAll");
    const tvect::V3f target = window->view3D.camera->target;
    EXPECT_NEAR(target.x, 21.0f, 0.01f);
    EXPECT_NEAR(target.y, 20.5f, 0.01f);
    EXPECT_NEAR(target.z, 0.5f, 0.01f);
    EXPECT_EQ(window->view3D.registry.animationRequests, 0u) << "no flight";
    EXPECT_TRUE(window->view3D.animation.keys.empty());

    // Without its window the page leaves the camera alone.
    camera.target = {0, 0, 0};
    page.variables.window = nullptr;
    Send("camera_fitToAll");
    EXPECT_EQ(camera.target, (tvect::V3f{0, 0, 0}));
}

}  // namespace
