// Frames of the 3D view drawn off-screen through the device's picking target with the
// validation layer on: the empty scene's frame, what it registers, the lists' first sizes
// and their growth, and the passes walked in their order. A failing frame is saved as PNG.
#include <gtest/gtest.h>

#include <string>

#include "tests/view/TestWidget.h"
#include "tests/vulkan/OffscreenTarget.h"
#include "tests/vulkan/TestDevice.h"
#include "view/FramePasses.h"
#include "view/TVView.h"
#include "view/ViewDisplayMode.h"
#include "view/ViewPage.h"
#include "vulkan/ViewFramePicture.h"
#include "vulkan/scene/BufferCalls.h"

namespace {

using View3DFrame = tsltest::DeviceTest;

TEST_F(View3DFrame, AnEmptySceneDrawsTheBackgroundAndRegistersTheSceneWidget)
{
    ASSERT_EQ(vulkan->activeScene.activeScene, nullptr);
    tegl::TVView view(vulkan);
    tegl::ViewPage page;
    view.page = &page;
    view.Resize(64, 48);
    const t3d::Image picture = tgl::CaptureViewFrame(view);
    ASSERT_EQ(picture.width, 64u);
    tsltest::Frame frame{picture.width, picture.height, picture.pixels};
    const float* grey = tegl::EditorViewSettings().colorOf3DViewBackground;
    tsltest::ExpectRegions(frame, {{0, 0, 64, 48, tsltest::Expected(grey[0], grey[1], grey[2], 1.0f)}}, "empty_scene");
    EXPECT_EQ(view.registry.widgets.size(), 0u) << "the least-form scene widget is counted but listed for nothing";
    EXPECT_EQ(view.list2D.vertices.byteSize, 1500u * 16u);
    EXPECT_EQ(view.list2D.indices.byteSize, 3000u * 4u);
    EXPECT_EQ(view.list3D.vertices.byteSize, 1500u * 20u);
    EXPECT_EQ(view.list3D.indices.byteSize, 3000u * 4u);
    EXPECT_NE(view.descriptorPool, VK_NULL_HANDLE);
    EXPECT_EQ(vulkan->currentView, &view);
    EXPECT_EQ(vulkan->fillColor.x, 1.0f) << "the painter's frame defaults";
    EXPECT_EQ(vulkan->miterLimit, 10.0f);
}

TEST_F(View3DFrame, ACustomBackgroundShowsInTheFrameButNeverInThePickingPass)
{
    tegl::TVView view(vulkan);
    tegl::ViewPage page;
    page.useCustomColorBackground = 1;
    page.customColorBackground[0] = 1.0f;
    view.page = &page;
    view.Resize(16, 16);
    ASSERT_TRUE(view.BeginFrame(nullptr));
    EXPECT_EQ(view.background[0], 1.0f);
    view.picking = 1;
    ASSERT_TRUE(view.BeginFrame(nullptr));
    EXPECT_EQ(view.background[0], 0.0f);
    EXPECT_EQ(view.frameDisplayMode, &tegl::EditorViewSettings().scanIds);
    view.picking = 0;
}

TEST_F(View3DFrame, AListThatOverflowedGrowsByHalfAgainAtTheNextPreparation)
{
    tegl::TVView view(vulkan);
    view.Resize(32, 32);
    ASSERT_FALSE(tgl::CaptureViewFrame(view).pixels.empty());
    ASSERT_EQ(view.list2D.vertices.byteSize, 1500u * 16u);
    view.list2D.vertices.usedCount = 1501;  // what a frame's painter counted past the room
    vulkan->gpu.changeFlags |= te3d::kChangeEntryWritten;
    view.Draw();
    EXPECT_EQ(vulkan->gpu.changeFlags, 0u);
    EXPECT_EQ(view.list2D.vertices.byteSize, 2252u * 16u);
    EXPECT_EQ(view.list2D.vertices.usedCount, 0u);
    EXPECT_EQ(view.list2D.indices.byteSize, 3000u * 4u) << "a list within its room keeps its size";
    EXPECT_NE(view.descriptorPool, VK_NULL_HANDLE) << "prepared again";
}

// The installed buffer calls with the creation of one buffer size failing, put back at the end.
class FailingBufferSize {
public:
    explicit FailingBufferSize(uint64_t size) : saved(tgl::InstalledBufferCalls())
    {
        failingSize = size;
        failures = 0;
        original = saved;
        tgl::BufferCalls wrapped = saved;
        wrapped.createBuffer = [](tgl::VulkanDevice& device, VkBuffer& buffer, VmaAllocation& allocation,
                                  uint64_t bytes, VkBufferUsageFlags usage, uint32_t memoryUsage) {
            if (bytes == failingSize) {
                ++failures;
                return false;
            }
            return original.createBuffer(device, buffer, allocation, bytes, usage, memoryUsage);
        };
        tgl::InstallBufferCalls(wrapped);
    }
    ~FailingBufferSize() { tgl::InstallBufferCalls(saved); }
    static inline uint32_t failures = 0;

private:
    static inline uint64_t failingSize = 0;
    static inline tgl::BufferCalls original{};
    tgl::BufferCalls saved;
};

size_t Occurrences(const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

TEST_F(View3DFrame, ABufferThatCannotBeMadeIsTriedABoundedNumberOfTimesAndTheRestIsDrawn)
{
    tegl::TVView view(vulkan);
    tegl::ViewPage page;
    view.page = &page;
    view.Resize(32, 24);
    t3d::Image picture;
    std::string log;
    {
        FailingBufferSize failing(tegl::kFirstListVertices * sizeof(tegl::Overlay2DVertex));
        testing::internal::CaptureStderr();
        picture = tgl::CaptureViewFrame(view);
        log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(FailingBufferSize::failures, tegl::kBufferAttempts) << "one try per recording, then given up";
        EXPECT_EQ(Occurrences(log, "could not be made"), 1u) << log;
        testing::internal::CaptureStderr();
        ASSERT_FALSE(tgl::CaptureViewFrame(view).pixels.empty());
        log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(FailingBufferSize::failures, tegl::kBufferAttempts) << "a buffer given up is not tried each frame";
        EXPECT_EQ(Occurrences(log, "could not be made"), 0u) << log;
    }
    EXPECT_EQ(view.list2D.vertices.buffer, VK_NULL_HANDLE);
    EXPECT_NE(view.list2D.indices.buffer, VK_NULL_HANDLE);
    EXPECT_NE(view.list3D.vertices.buffer, VK_NULL_HANDLE);
    EXPECT_NE(view.blocks.matrices3D.buffer, VK_NULL_HANDLE);
    EXPECT_NE(view.descriptorPool, VK_NULL_HANDLE);
    EXPECT_EQ(vulkan->gpu.changeFlags, 0u);
    ASSERT_EQ(picture.width, 32u);
    tsltest::Frame frame{picture.width, picture.height, picture.pixels};
    const float* grey = tegl::EditorViewSettings().colorOf3DViewBackground;
    tsltest::ExpectRegions(frame, {{0, 0, 32, 24, tsltest::Expected(grey[0], grey[1], grey[2], 1.0f)}},
                           "buffer_given_up");
    view.scaleFactor = 2.0f;  // a new scale tries again
    view.OnScaleChanged();
    ASSERT_FALSE(tgl::CaptureViewFrame(view).pixels.empty());
    EXPECT_NE(view.list2D.vertices.buffer, VK_NULL_HANDLE);
}

// The passes of a frame from the flags of listed widgets.
struct PassWalk : ::testing::Test {
    void SetUp() override { input.pipelines = &table; }
    tegl::PassTrace Walk(std::vector<tsltest::TestWidget*> list)
    {
        registry.StartFrame(nullptr, nullptr, 0, input.picking, false);
        for (tsltest::TestWidget* widget : list) registry.Add(*widget);
        input.registry = &registry;
        input.displayMode = &mode;
        input.trace = &trace;
        trace.clear();
        tegl::RecordFramePasses(input, nullptr);
        return trace;
    }
    tegl::PipelineTable table;
    tegl::WidgetRegistry registry;
    tegl::ViewDisplayMode mode{true, true, true, true, 1, 2, true, 1, 2};
    tegl::FramePassInput input;
    tegl::PassTrace trace;
};

constexpr uint32_t kAll = 0x7FE;

TEST_F(PassWalk, TheNormalFrameBindsAndDrawsInItsOrder)
{
    tsltest::TestWidget all(1, kAll);
    const tegl::PassTrace expected{{1, 0},  {1, 1},  {6, 0},  {6, 2},  {-1, 7}, {11, 0}, {11, 3},  {20, 0},
                                   {20, 4}, {21, 0}, {21, 6}, {20, 0}, {20, 5}, {-1, 8}, {-1, 10}, {-1, 9}};
    EXPECT_EQ(Walk({&all}), expected);
    EXPECT_EQ(all.drawnModes, (std::vector<uint32_t>{1, 2, 7, 3, 4, 6, 5, 8, 10, 9}));
}

TEST_F(PassWalk, RepeatedPassesRunAsOftenAsThePageAsksAndResetSafeOnesWaitForTheReset)
{
    tsltest::TestWidget all(1, kAll);
    input.repeats = 3;
    input.resetPending = true;
    Walk({&all});
    EXPECT_EQ(all.drawnModes, (std::vector<uint32_t>{1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 6, 6, 6, 5, 5, 5}));
}

TEST_F(PassWalk, ThePickingFrameDrawsIdsAndTheOverlay)
{
    tsltest::TestWidget solid(2, tegl::PassFlag(tegl::kPassSolid)), overlay(1, tegl::PassFlag(tegl::kPassOverlay));
    input.picking = true;
    EXPECT_EQ(Walk({&solid, &overlay}), (tegl::PassTrace{{24, 0}, {24, 1}, {-1, 9}}));
    mode.drawSolid = false;
    EXPECT_EQ(Walk({&solid, &overlay}), (tegl::PassTrace{{-1, 9}}));
}

TEST_F(PassWalk, APassWithoutAFlaggedWidgetOrItsSwitchIsSkipped)
{
    tsltest::TestWidget wire(1, tegl::PassFlag(tegl::kPassWire));
    mode.drawWire = false;
    EXPECT_TRUE(Walk({&wire}).empty());
    tsltest::TestWidget none(1, 0);
    EXPECT_TRUE(Walk({&none}).empty());
}

TEST_F(View3DFrame, OverlayPushConstantsMapUnitsToClipSpace)
{
    tegl::TVView view(vulkan);
    view.Resize(200, 100);
    const tegl::OverlayPlacement placement = tegl::Overlay2DPlacement(view);
    EXPECT_FLOAT_EQ(placement.scale[0], 2.0f / 200.0f);
    EXPECT_FLOAT_EQ(placement.scale[1], 2.0f / 100.0f);
    EXPECT_EQ(placement.translate[0], -1.0f);
    EXPECT_EQ(placement.translate[1], -1.0f);
}

}  // namespace
