// The options pop-up of a 3D view page: the field of view only for the perspective camera,
// shown as an angle from the page's own camera and stored back into it, and the alert when
// the device cannot give the anti-aliasing asked for, after which the count in use is kept.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "Src/Page3dViewOptions.h"
#include "tests/shell/Page3dViewFixture.h"

namespace {

using tsltest::Page3dViewTest;

TEST_F(Page3dViewTest, TheFieldOfViewRowIsThereOnlyForThePerspectiveCamera)
{
    const struct {
        int16_t viewCam;
        bool shown;
    } cases[] = {{tegl::kCameraTop, false}, {tegl::kCameraPerspective, true}, {tegl::kCameraOrthographic, false}};
    for (const auto& c : cases) {
        page->variables.viewCam = c.viewCam;
        ui::Page3dViewOptions options("", "", *page);
        archiCad::ui::UIControl* row = options.FindControl("FOV");
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->isVisible, c.shown) << c.viewCam;
    }
}

TEST_F(Page3dViewTest, TheFieldOfViewIsTheOwnCamerasConvertedForItsEdit)
{
    page->variables.viewCam = tegl::kCameraPerspective;
    ui::Page3dViewOptions options("", "", *page);
    auto* row = options.FindBindedControl("FOV");
    ASSERT_NE(row, nullptr);
    const archiCad::ui::Binding binding = row->GetBinding();
    ASSERT_NE(binding.descriptor, nullptr);
    ASSERT_EQ(binding.ObjectCount(), 1u);

    // An angle binding: degrees in single precision, back to radians for the angle edit.
    const float quarter = std::numbers::pi_v<float> / 4;
    EXPECT_EQ(page->camera.fieldOfView, quarter);
    const double expected = static_cast<double>(quarter * 57.29578f) / 57.29577951308283;
    EXPECT_DOUBLE_EQ(options.FieldOfViewForEdit(binding), expected);
    // A binding of no angle shows the degrees themselves.
    auto* grid = options.FindBindedControl("showGrid");
    ASSERT_NE(grid, nullptr);
    EXPECT_FLOAT_EQ(static_cast<float>(options.FieldOfViewForEdit(grid->GetBinding())), 45.0f);

    const double typed = 0.5;
    bool changed = false;
    options.SetBoundValue(*row, binding, &typed, changed);
    EXPECT_TRUE(changed);
    EXPECT_FLOAT_EQ(page->camera.fieldOfView, 0.5f);
    changed = false;
    options.SetBoundValue(*grid, grid->GetBinding(), &typed, changed);
    EXPECT_FALSE(changed) << "other bindings are the framework's";
    EXPECT_FLOAT_EQ(page->camera.fieldOfView, 0.5f);
}

TEST_F(Page3dViewTest, AnAntialiasingLevelTheDeviceLacksIsToldAndTheCountInUseKept)
{
    ui::Page3dViewOptions options("", "", *page);
    auto* samples = options.FindBindedControl("AASamples");
    ASSERT_NE(samples, nullptr);
    const auto index = [](uint32_t count) {
        int16_t i = 0;
        while ((1u << i) < count) ++i;
        return i;
    };
    const uint32_t most = vulkan->device.MaxUsableSampleCount(64);
    ASSERT_LT(most, 64u) << "the test device gives fewer than 64 samples";

    host::StandInHost::Get().Reset();
    page->variables.AASamples = 6;  // 64x
    bool handled = false;
    options.OnControlAction(*samples, DG_MSG_CHANGE, 0, handled);
    const std::vector<host::AlertRecord> alerts = host::StandInHost::Get().Alerts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].kind, -2);
    EXPECT_EQ(alerts[0].title, "Tessaline");
    EXPECT_EQ(alerts[0].largeText, "The requested Antialias level is not supported by the hardware!");
    EXPECT_EQ(alerts[0].smallText, "Tessaline will use the maximum allowed value.");
    EXPECT_EQ(alerts[0].buttons[0], "OK");
    EXPECT_EQ(page->variables.AASamples, index(most));
    EXPECT_EQ(Window().key.samples, most);

    // The count in use is asked again: no alert.
    options.OnControlAction(*samples, DG_MSG_CHANGE, 0, handled);
    EXPECT_EQ(host::StandInHost::Get().Alerts().size(), 1u);
    EXPECT_EQ(page->variables.AASamples, index(most));
    EXPECT_EQ(tsltest::ValidationMessages(warningsBefore, errorsBefore), "");
}

}  // namespace
