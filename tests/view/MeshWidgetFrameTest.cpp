// A scene with one box drawn by the 3D view off-screen through the production frame: the box
// shows in the frame, and the picking pass reads back an id of the block its mesh widget
// was given.
#include <gtest/gtest.h>

#include <memory>

#include "tests/common/SceneClassRegistration.h"
#include "tests/libpart/GdlTestScene.h"
#include "tests/vulkan/OffscreenTarget.h"
#include "tests/vulkan/TestDevice.h"
#include "view/MeshWidget.h"
#include "view/TVView.h"
#include "view/ViewDisplayMode.h"
#include "view/ViewPage.h"
#include "view/ViewWidgets.h"
#include "vulkan/ViewFramePicture.h"

namespace {

class MeshWidgetFrame : public tsltest::DeviceTest {
protected:
    void SetUp() override
    {
        tsltest::DeviceTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        tsltest::RegisterSceneClasses();  // before the scene, whose identity record comes from the registry
        scene = std::make_unique<te3d::Scene>();
        box = gdltest::AddBoxMesh(*scene, *gdltest::AddLocator(*scene, *scene), {-0.5, -0.5, -0.5}, {0.5, 0.5, 0.5});
        vulkan->SetActiveScene(scene.get());
    }
    void TearDown() override
    {
        if (vulkan) vulkan->SetActiveScene(nullptr);
        tsltest::DeviceTest::TearDown();
    }
    std::unique_ptr<te3d::Scene> scene;
    te3d::Mesh* box = nullptr;
};

TEST_F(MeshWidgetFrame, ABoxShowsAndItsPickingPassReadsItsWidgetsId)
{
    tegl::TVView view(vulkan);
    tegl::ViewPage page;
    view.page = &page;
    view.Resize(160, 120);
    // Looking at the box from 4 units away, turned so that three faces show.
    view.ownCamera.fieldOfView = 0.7853982f;
    view.ownCamera.transform.t = {0, 0, 4};
    view.ownCamera.transform.RotateAxis(0, 0.4f);
    view.ownCamera.transform.RotateAxis(1, 0.5f);
    view.ownCamera.target = {0, 0, 0};
    view.camera = &view.ownCamera;
    const t3d::Image picture = tgl::CaptureViewFrame(view);
    ASSERT_EQ(picture.width, 160u);
    tsltest::Frame frame{picture.width, picture.height, picture.pixels};
    ASSERT_EQ(view.WidgetSet().meshWidgets.size(), 1u);
    const tsltest::Rgba corner = frame.At(1, 1), centre = frame.At(80, 60);
    const float* grey = tegl::EditorViewSettings().colorOf3DViewBackground;
    EXPECT_TRUE(tsltest::PixelIs(frame, 1, 1, tsltest::Expected(grey[0], grey[1], grey[2], 1.0f)));
    const bool differs = corner.r != centre.r || corner.g != centre.g || corner.b != centre.b;
    EXPECT_TRUE(differs) << "the box's face should cover the centre, not the background";
    if (!differs) frame.Save("box");

    const float cursor[2] = {80, 60};
    const tgl::PickResult pick = view.PickAt(cursor, 0);
    const tegl::Widget_Mesh& widget = view.WidgetSet().meshWidgets.front();
    EXPECT_GE(pick.id, static_cast<int32_t>(widget.firstId));
    EXPECT_LT(pick.id, static_cast<int32_t>(widget.firstId + widget.idCount));
}

}  // namespace
