// Picking through the device: widgets paint their ids in the picking pass of a view into
// the device's picking target, and the registry reads the id near the cursor back, finds
// the widget and refreshes the hover state.
#include <gtest/gtest.h>

#include <vector>

#include "tests/view/TestWidget.h"
#include "tests/vulkan/TestDevice.h"
#include "view/HoverUpdate.h"
#include "view/PickingColour.h"
#include "view/WidgetRegistry.h"
#include "vulkan/TVView.h"
#include "vulkan/VulkanCalls.h"

namespace {

using tsltest::TestWidget;

// Stands in for the 3D view: each frame registers its widgets and walks the passes their
// flags ask for; widgets paint through PaintId.
class PickingView : public tgl::TVView {
public:
    explicit PickingView(tgl::TVulkan* owner) : TVView(owner), registry(this)
    {
        clearAttachments = reinterpret_cast<PFN_vkCmdClearAttachments>(
            tgl::Vk().vkGetDeviceProcAddr(owner->device.logicalDevice, "vkCmdClearAttachments"));
        Resize(32, 24);
    }
    bool BeginFrame(tegl::PipelineTable*) override { return true; }
    void RebuildWidgets(VkCommandBuffer commandBuffer, uint32_t) override
    {
        recording = commandBuffer;
        registry.StartFrame(this, nullptr, tegl::MonotonicNanoseconds(), picking != 0, pointerInside != 0);
        for (tgl::Widget* widget : roots) registry.Add(*widget);
        for (uint32_t passMode = tegl::kPassSolid; passMode <= tegl::kPassFree; ++passMode)
            if (registry.RunsPass(passMode)) registry.DrawPass(passMode);
        recording = VK_NULL_HANDLE;
    }
    // Fills a rectangle of view pixels with the colour of an id, as a widget's picking fill.
    void PaintId(uint32_t id, int32_t x, int32_t y, uint32_t size)
    {
        VkClearAttachment clear{};
        clear.aspectMask = VK_IMAGE_ASPECT_COLOR_BIT;
        const std::array<float, 4> colour = tegl::PickingColour(id);
        for (int i = 0; i < 4; ++i) clear.clearValue.color.float32[i] = colour[i];
        const VkClearRect rect{{{x, y}, {size, size}}, 0, 1};
        clearAttachments(recording, 1, &clear, 1, &rect);
    }

    tegl::WidgetRegistry registry;
    std::vector<tgl::Widget*> roots;
    VkCommandBuffer recording = VK_NULL_HANDLE;
    PFN_vkCmdClearAttachments clearAttachments = nullptr;
};

// A widget that paints its first id over a square in the picking pass, and draws nothing
// in the others.
class SquareWidget : public TestWidget {
public:
    SquareWidget(int32_t x, int32_t y, uint32_t size, bool isInteractive = false)
        : TestWidget(1, tegl::PassFlag(tegl::kPassOverlay), isInteractive)
    {
        onDraw = [x, y, size](TestWidget& self) {
            if (!self.registry->pickingPass) return;
            static_cast<PickingView*>(self.registry->ownerView)->PaintId(self.firstId, x, y, size);
        };
    }
};

class WidgetPicking : public tsltest::DeviceTest {
protected:
    void SetUp() override
    {
        tsltest::DeviceTest::SetUp();
        if (HasFatalFailure()) return;
        uint32_t actual = 0;
        vulkan->pickTarget.SetSampleCount(1, actual);
        view = std::make_unique<PickingView>(vulkan);
        view->pointerInside = 1;
    }
    void TearDown() override
    {
        view.reset();
        tsltest::DeviceTest::TearDown();
    }
    void PickAt(float x, float y)
    {
        const float cursor[2] = {x, y};
        view->registry.PickAt(cursor, 8.0f);
    }
    std::unique_ptr<PickingView> view;
};

TEST_F(WidgetPicking, AnIdPaintedInItsColourIsReadBackAsTheLittleEndianId)
{
    // Ids from 1: a widget that takes the ids below 0x80C0FFEE makes the square's id one
    // with four different bytes.
    TestWidget filler(0x80C0FFEDu, 0);
    SquareWidget square(10, 10, 3);
    view->roots = {&filler, &square};
    PickAt(11.0f, 11.0f);
    EXPECT_EQ(square.firstId, 0x80C0FFEEu);
    EXPECT_EQ(view->registry.hoverId, 0x80C0FFEEu);
    EXPECT_TRUE(view->registry.hitExact);
    EXPECT_EQ(view->registry.GetHoveredWidget(), &square);
    EXPECT_TRUE(square.IsHovered());
    EXPECT_TRUE(view->registry.pickingPass);
}

TEST_F(WidgetPicking, TheBackgroundReadsZeroAndAPointOutsideTheViewMakesNoReading)
{
    SquareWidget square(2, 2, 2);
    view->roots = {&square};
    PickAt(25.0f, 18.0f);
    EXPECT_EQ(view->registry.hoverId, 0u);
    EXPECT_EQ(view->registry.GetHoveredWidget(), nullptr);
    EXPECT_EQ(view->registry.HoveredPolygon(), tegl::kNoElement);

    PickAt(-4.0f, 5.0f);
    EXPECT_EQ(view->registry.hoverId, tegl::kNoReading);
    EXPECT_EQ(view->registry.GetHoveredWidget(), nullptr);
    EXPECT_EQ(view->registry.HoveredVertex(), tegl::kNoElement);
}

TEST_F(WidgetPicking, AnIdWithinTheRadiusHoversOnlyAnInteractiveWidget)
{
    SquareWidget button(10, 10, 1), mesh(20, 10, 1, true);
    view->roots = {&button, &mesh};
    PickAt(13.0f, 10.0f);  // the button 3 pixels away, the mesh 7
    EXPECT_EQ(view->registry.hoverId, button.firstId);
    EXPECT_FALSE(view->registry.hitExact);
    EXPECT_EQ(view->registry.GetHoveredWidget(), nullptr);
    EXPECT_FALSE(view->registry.DispatchClick());

    PickAt(17.0f, 10.0f);  // now the mesh is the nearer one
    EXPECT_EQ(view->registry.hoverId, mesh.firstId);
    EXPECT_EQ(view->registry.GetHoveredWidget(), &mesh);
    EXPECT_TRUE(view->registry.DispatchClick());
    EXPECT_EQ(mesh.clicks, 1);
}

TEST_F(WidgetPicking, TheHoverRefreshStopsWhenNothingChangedInTheItemAndMaterialModes)
{
    SquareWidget button(10, 10, 2);
    view->roots = {&button};
    int hides = 0;
    const auto hide = [&hides] { ++hides; };
    tegl::MouseEvent event;
    const auto moveTo = [&](float x, float y, tegl::HoverSettings settings) {
        event.currentPosition[0] = x;
        event.currentPosition[1] = y;
        return tegl::UpdateHover(view->registry, event, settings, hide);
    };
    const tegl::HoverSettings itemMode{8.0f, false, 0}, materialMode{8.0f, false, 1}, vertexMode{8.0f, false, 2},
        alwaysRedraw{8.0f, true, 0};
    moveTo(28.0f, 20.0f, itemMode);  // start over the background
    hides = 0;

    EXPECT_TRUE(moveTo(10.0f, 10.0f, itemMode));
    EXPECT_EQ(button.hovers, 1);
    EXPECT_EQ(hides, 1);
    EXPECT_FALSE(moveTo(11.0f, 11.0f, itemMode));
    EXPECT_FALSE(moveTo(11.0f, 10.0f, materialMode));
    // The hovered element inside a mesh may have changed: the same id goes on.
    EXPECT_TRUE(moveTo(11.0f, 11.0f, vertexMode));
    EXPECT_EQ(button.hovers, 1);  // still the same widget
    EXPECT_EQ(hides, 1);

    EXPECT_TRUE(moveTo(28.0f, 20.0f, itemMode));
    EXPECT_EQ(hides, 2);
    EXPECT_FALSE(moveTo(27.0f, 20.0f, itemMode));
    EXPECT_TRUE(moveTo(27.0f, 20.0f, alwaysRedraw));
    EXPECT_TRUE(moveTo(27.0f, 20.0f, alwaysRedraw));

    EXPECT_TRUE(moveTo(10.0f, 11.0f, itemMode));
    EXPECT_EQ(button.hovers, 2);
}

}  // namespace
