// The 3D view without frames: its construction, the pixel grid, its events, its scale
// and the growth rule of its blocks.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "libpart/te3d/Scene.h"
#include "platform/win/WinWindow.h"
#include "tests/vulkan/TestDevice.h"
#include "view/BlockGrowth.h"
#include "view/Snapshot.h"
#include "view/TVView.h"
#include "view/ViewPage.h"
#include "vulkan/VulkanCalls.h"
#include "vulkan/Window.h"

namespace {

using View3D = tsltest::DeviceTest;

// Checks a view's own state without drawing a frame: its starting values, pixel snapping, what a
// scale change or an event discards, and the arithmetic of buffer growth. The tests set fields
// directly and then call OnScaleChanged or OnEvent, which act on what they find there. Since no
// frame is drawn to make a descriptor pool, tests that watch it being dropped create a small one
// themselves and store it in the view.
TEST_F(View3D, StartsWithThePerspectivePresetAndTheBlockSizes)
{
    tegl::TVView view(vulkan);
    EXPECT_EQ(view.camera, &view.ownCamera);
    EXPECT_EQ(view.camera->mode, 6);
    // A quarter of pi, or 45 degrees, the same angle as the camera's second angle below.
    EXPECT_FLOAT_EQ(view.camera->fieldOfView, 0.7853982f);
    EXPECT_FLOAT_EQ(view.camera->secondAngle, std::numbers::pi_v<float> / 4);
    // Element sizes are bytes for one entry; a block's byte size is a count times this.
    EXPECT_EQ(view.blocks.matrices3D.elementSize, 208u);
    EXPECT_EQ(view.blocks.settings.elementSize, 96u);
    EXPECT_EQ(view.blocks.viewSize.elementSize, 8u);
    EXPECT_EQ(view.list2D.vertices.elementSize, 16u);
    EXPECT_EQ(view.list2D.indices.elementSize, 4u);
    EXPECT_EQ(view.list3D.vertices.elementSize, 20u);
    EXPECT_EQ(view.list3D.indices.elementSize, 4u);
    EXPECT_EQ(view.registry.animationFrameRate, 50.0f);
    EXPECT_EQ(view.registry.hoverId, tegl::kNoReading);
    EXPECT_EQ(view.overlayMargin, 6.0f);
    EXPECT_EQ(view.page, &tegl::DefaultViewPage());
    EXPECT_EQ(view.displayMode, nullptr);
    EXPECT_EQ(view.uniformBlocks, &view.blocks);
    EXPECT_EQ(view.descriptorPool, VK_NULL_HANDLE);
}

TEST_F(View3D, SnapsToPixelCentresOnlyOnceItHasAScale)
{
    tegl::TVView view(vulkan);
    float rect[4] = {10, 10, 20, 0};
    // Leaves the array as it was, so the same numbers can be snapped again once a scale is set.
    view.pixelGrid.SnapRect(rect);
    EXPECT_EQ(rect[0], 10.0f) << "no scale taken yet";
    view.scaleFactor = 1.5f;
    view.OnScaleChanged();
    view.pixelGrid.SnapRect(rect);
    // Each value is scaled, rounded, moved by half a pixel and scaled back: 10 times 1.5 is 15,
    // and 15.5 / 1.5 is 10.3333. A zero also moves, to 0.3333.
    EXPECT_FLOAT_EQ(rect[0], 10.333333f);
    EXPECT_FLOAT_EQ(rect[2], (std::round(30.0001f) + 0.5f) / 1.5f);
    EXPECT_FLOAT_EQ(rect[3], 0.5f / 1.5f);
}

TEST_F(View3D, AScaleChangeDropsThePoolOnceAndSetsTheUnits)
{
    tegl::TVView view(vulkan);
    view.Resize(300, 150);
    // The smallest pool that will do: one set with one uniform buffer. Only its handle matters
    // here.
    const VkDescriptorPoolSize size{VK_DESCRIPTOR_TYPE_UNIFORM_BUFFER, 1};
    VkDescriptorPoolCreateInfo info{VK_STRUCTURE_TYPE_DESCRIPTOR_POOL_CREATE_INFO, nullptr, 0, 1, 1, &size};
    ASSERT_EQ(tgl::Vk().vkCreateDescriptorPool(vulkan->device.logicalDevice, &info, nullptr, &view.descriptorPool),
              VK_SUCCESS);
    view.scaleFactor = 1.5f;  // a window at 96 dots per inch times 1.5, as 144 gives
    view.OnScaleChanged();
    EXPECT_EQ(view.uiScale, 1.5f);
    // Logical units are pixels divided by the scale: 300 / 1.5 is 200 and 150 / 1.5 is 100.
    EXPECT_EQ(view.logicalWidth, 200.0f);
    EXPECT_EQ(view.logicalHeight, 100.0f);
    EXPECT_EQ(view.descriptorPool, VK_NULL_HANDLE);
    // A second pool is needed to see that repeating the call with an unchanged scale leaves it
    // alone.
    ASSERT_EQ(tgl::Vk().vkCreateDescriptorPool(vulkan->device.logicalDevice, &info, nullptr, &view.descriptorPool),
              VK_SUCCESS);
    view.OnScaleChanged();
    EXPECT_NE(view.descriptorPool, VK_NULL_HANDLE) << "the same scale changes nothing";
}

// Here scaleFactor is left untouched and the scale comes from the page's window: 144 / 96 is 1.5.
// The window must be on the page before OnScaleChanged is called.
TEST_F(View3D, AWindowAt144DotsPerInchGivesScaleOneAndAHalfAndDropsThePoolOnce)
{
    tgl::Window window;
    window.handle = win::CreateHiddenWindow(300, 150);
    ASSERT_NE(window.handle, nullptr);
    // The resolution is set for an off-screen window, so the test does not apply where windows are
    // on a display.
    if (win::XWindowOf(window.handle) != 0) GTEST_SKIP() << "this process's windows are on a display";
    ASSERT_TRUE(win::SetOffscreenDpiForTest(window.handle, 144));
    tegl::TVView view(vulkan);
    tegl::ViewPage page;
    page.window = &window;
    view.page = &page;
    view.Resize(300, 150);
    const VkDescriptorPoolSize size{VK_DESCRIPTOR_TYPE_UNIFORM_BUFFER, 1};
    VkDescriptorPoolCreateInfo info{VK_STRUCTURE_TYPE_DESCRIPTOR_POOL_CREATE_INFO, nullptr, 0, 1, 1, &size};
    ASSERT_EQ(tgl::Vk().vkCreateDescriptorPool(vulkan->device.logicalDevice, &info, nullptr, &view.descriptorPool),
              VK_SUCCESS);
    view.OnScaleChanged();
    EXPECT_EQ(view.uiScale, 1.5f);
    EXPECT_EQ(view.logicalWidth, 200.0f);
    EXPECT_EQ(view.logicalHeight, 100.0f);
    EXPECT_EQ(view.descriptorPool, VK_NULL_HANDLE);
    ASSERT_EQ(tgl::Vk().vkCreateDescriptorPool(vulkan->device.logicalDevice, &info, nullptr, &view.descriptorPool),
              VK_SUCCESS);
    view.OnScaleChanged();
    EXPECT_NE(view.descriptorPool, VK_NULL_HANDLE) << "the same resolution changes nothing";
    win::DestroyWindow(window.handle);
    window.handle = nullptr;
}

// Events 1, 2 and 3 clear the hover, and 2 and 3 also empty the widget lists. Event 0 drops the
// pool but keeps the hover, and event 4 leaves the mesh widgets in place.
TEST_F(View3D, EventsDropThePoolResetHoverOrDropTheSceneWidgets)
{
    tegl::TVView view(vulkan);
    tegl::TVViewWidgets& set = view.WidgetSet();
    // Puts the view in the state after a collected scene with something hovered. The widgets hold
    // null, as they are only counted and never drawn.
    auto fill = [&] {
        set.meshWidgets.emplace_back(nullptr, nullptr);
        set.cameraWidgets.emplace_back(nullptr);
        set.meshesCollected = set.camerasCollected = true;
        view.registry.hoverId = 7;
        view.registry.hoveredValid = true;
    };
    fill();
    view.OnEvent(1, 0, 0);
    EXPECT_EQ(view.registry.hoverId, tegl::kNoReading);
    EXPECT_FALSE(view.registry.hoveredValid);
    EXPECT_EQ(set.meshWidgets.size(), 1u) << "event 1 keeps the mesh widgets";
    for (int32_t event : {2, 3}) {
        // Filled again for each event, because the one before has emptied the lists.
        fill();
        view.OnEvent(event, 0, 0);
        EXPECT_TRUE(set.meshWidgets.empty()) << event;
        EXPECT_TRUE(set.cameraWidgets.empty()) << event;
        // The flags have to fall together with the lists; if they stayed set, the empty lists
        // would pass for a finished collection.
        EXPECT_FALSE(set.meshesCollected || set.camerasCollected) << event;
        EXPECT_EQ(view.registry.hoverId, tegl::kNoReading) << event;
    }
    fill();
    const VkDescriptorPoolSize size{VK_DESCRIPTOR_TYPE_UNIFORM_BUFFER, 1};
    VkDescriptorPoolCreateInfo info{VK_STRUCTURE_TYPE_DESCRIPTOR_POOL_CREATE_INFO, nullptr, 0, 1, 1, &size};
    ASSERT_EQ(tgl::Vk().vkCreateDescriptorPool(vulkan->device.logicalDevice, &info, nullptr, &view.descriptorPool),
              VK_SUCCESS);
    view.OnEvent(0, 0, 0);
    EXPECT_EQ(view.descriptorPool, VK_NULL_HANDLE);
    EXPECT_EQ(view.registry.hoverId, 7u) << "a reset keeps the hover";
    view.OnEvent(4, 0, 0);
    EXPECT_EQ(set.meshWidgets.size(), 1u);
}

// All three products end in a half and go up: 2251.5 to 2252, 4501.5 to 4502 and 1.5 to 2. Even a
// demand of one therefore gains room.
TEST(BlockGrowth, GrowsByHalfAgainOverTheDemandRounded)
{
    EXPECT_EQ(tegl::GrownCount(1501), 2252u);
    EXPECT_EQ(tegl::GrownCount(3001), 4502u);
    EXPECT_EQ(tegl::GrownCount(1), 2u);
}

}  // namespace
