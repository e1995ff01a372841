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

// Renders frames of a view off-screen and checks their pixels, then the buffers, registry and
// device state they leave behind; a second group records the passes with no device at all. The
// View3DFrame tests build a view on the fixture's device, give it a size and either capture a
// picture or call one stage directly. The PassWalk tests fill a shared input, let Walk register
// the listed widgets and record them, and compare the returned trace. Both groups set state by
// hand that a frame would otherwise set, so the order of the assignments before each draw matters.
TEST_F(View3DFrame, AnEmptySceneDrawsTheBackgroundAndRegistersTheSceneWidget)
{
    // A scene left active by an earlier test would bring in its own widgets and change both the
    // picture and the registry count.
    ASSERT_EQ(vulkan->activeScene.activeScene, nullptr);
    tegl::TVView view(vulkan);
    tegl::ViewPage page;
    view.page = &page;
    view.Resize(160, 120);
    const t3d::Image picture = tgl::CaptureViewFrame(view);
    ASSERT_EQ(picture.width, 160u);
    tsltest::Frame frame{picture.width, picture.height, picture.pixels};
    const float* grey = tegl::EditorViewSettings().colorOf3DViewBackground;
    // The hint and its button take the top-left corner; below them the background.
    tsltest::ExpectRegions(frame, {{0, 70, 160, 120, tsltest::Expected(grey[0], grey[1], grey[2], 1.0f)}},
                           "empty_scene");
    ASSERT_EQ(view.registry.widgets.size(), 2u) << "the scene widget and its open button";
    EXPECT_EQ(view.registry.widgets[0], &view.WidgetSet().scene);
    EXPECT_EQ(view.registry.widgets[1], &view.WidgetSet().scene.openButton);
    // Sizes are in bytes: 1500 vertices of 16 bytes make 24000, and 3000 indices of 4 bytes make
    // 12000. A 3D vertex takes 20 bytes, so its list starts at 30000.
    EXPECT_EQ(view.list2D.vertices.byteSize, 1500u * 16u);
    EXPECT_EQ(view.list2D.indices.byteSize, 3000u * 4u);
    EXPECT_EQ(view.list3D.vertices.byteSize, 1500u * 20u);
    EXPECT_EQ(view.list3D.indices.byteSize, 3000u * 4u);
    EXPECT_NE(view.descriptorPool, VK_NULL_HANDLE);
    EXPECT_EQ(vulkan->currentView, &view);
    EXPECT_EQ(vulkan->fillColor.x, 1.0f) << "the painter's frame defaults";
    EXPECT_EQ(vulkan->miterLimit, 10.0f);
}

// Calls BeginFrame twice on one view without drawing. The second call has to replace the red of 1
// left by the first with the 0 of the picking pass, though the page still asks for its own colour.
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
    // Compared by address: the picking frame uses the shared settings entry itself, not a copy
    // held by the view.
    EXPECT_EQ(view.frameDisplayMode, &tegl::EditorViewSettings().scanIds);
    view.picking = 0;
}

TEST_F(View3DFrame, AListThatOverflowedGrowsByHalfAgainAtTheNextPreparation)
{
    tegl::TVView view(vulkan);
    view.Resize(32, 32);
    // This first frame makes the buffers at their starting size, so there is something to grow
    // from.
    ASSERT_FALSE(tgl::CaptureViewFrame(view).pixels.empty());
    ASSERT_EQ(view.list2D.vertices.byteSize, 1500u * 16u);
    view.list2D.vertices.usedCount = 1501;  // what a frame's painter counted past the room
    // Raised by hand, as no buffer entry was really written; that it reads zero after Draw shows
    // Draw has dealt with it.
    vulkan->gpu.changeFlags |= te3d::kChangeEntryWritten;
    view.Draw();
    EXPECT_EQ(vulkan->gpu.changeFlags, 0u);
    // Growth starts from the demand and not from the old room: 1501 times 1.5 is 2251.5, rounded
    // to 2252 elements, while 1500 would have given 2250.
    EXPECT_EQ(view.list2D.vertices.byteSize, 2252u * 16u);
    // The old demand does not carry over into the grown list.
    EXPECT_EQ(view.list2D.vertices.usedCount, 0u);
    EXPECT_EQ(view.list2D.indices.byteSize, 3000u * 4u) << "a list within its room keeps its size";
    EXPECT_NE(view.descriptorPool, VK_NULL_HANDLE) << "prepared again";
}

// The installed buffer calls with the creation of one buffer size failing, put back at the end.
class FailingBufferSize {
public:
    // The wrapper captures nothing and works on static members, so only one object of this class
    // can be in use at a time. The static copy of the real calls has to be filled before the
    // wrapper is installed, because each size that is let through is forwarded to it.
    explicit FailingBufferSize(uint64_t size) : saved(tgl::InstalledBufferCalls())
    {
        failingSize = size;
        failures = 0;
        original = saved;
        tgl::BufferCalls wrapped = saved;
        wrapped.createBuffer = [](tgl::VulkanDevice& device, VkBuffer& buffer, VmaAllocation& allocation,
                                  uint64_t bytes, VkBufferUsageFlags usage, uint32_t memoryUsage) {
            // The byte count is the only test, so two buffers of equal size would both fail; the
            // caller has to choose a size that belongs to one buffer alone.
            if (bytes == failingSize) {
                ++failures;
                return false;
            }
            return original.createBuffer(device, buffer, allocation, bytes, usage, memoryUsage);
        };
        tgl::InstallBufferCalls(wrapped);
    }
    ~FailingBufferSize() { tgl::InstallBufferCalls(saved); }
    // Starts at zero with each new object and is read through the class name while that object
    // lives.
    static inline uint32_t failures = 0;

private:
    static inline uint64_t failingSize = 0;
    static inline tgl::BufferCalls original{};
    tgl::BufferCalls saved;
};

// Searches again one character after each match, so overlapping matches count too: "aa" is found
// twice in "aaa".
size_t Occurrences(const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

// Two frames are captured while the 2D vertex buffer fails, then one more after the real calls are
// back and the scale has changed. The inner block ends the failure before that last frame, since
// its destructor reinstalls the saved calls.
TEST_F(View3DFrame, ABufferThatCannotBeMadeIsTriedABoundedNumberOfTimesAndTheRestIsDrawn)
{
    tegl::TVView view(vulkan);
    tegl::ViewPage page;
    view.page = &page;
    view.Resize(32, 24);
    t3d::Image picture;
    std::string log;
    {
        // The 2D list's first vertex size differs from the sizes of its indices and of both 3D
        // buffers, so the other list buffers are still made.
        FailingBufferSize failing(tegl::kFirstListVertices * sizeof(tegl::Overlay2DVertex));
        testing::internal::CaptureStderr();
        picture = tgl::CaptureViewFrame(view);
        log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(FailingBufferSize::failures, tegl::kBufferAttempts) << "one try per recording, then given up";
        EXPECT_EQ(Occurrences(log, "could not be made"), 1u) << log;
        // Captured anew for the second frame; otherwise the message of the first would be counted
        // again.
        testing::internal::CaptureStderr();
        ASSERT_FALSE(tgl::CaptureViewFrame(view).pixels.empty());
        log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(FailingBufferSize::failures, tegl::kBufferAttempts) << "a buffer given up is not tried each frame";
        EXPECT_EQ(Occurrences(log, "could not be made"), 0u) << log;
    }
    // Only the failing buffer is missing. The index buffer of the same list exists, so a list can
    // be half made.
    EXPECT_EQ(view.list2D.vertices.buffer, VK_NULL_HANDLE);
    EXPECT_NE(view.list2D.indices.buffer, VK_NULL_HANDLE);
    EXPECT_NE(view.list3D.vertices.buffer, VK_NULL_HANDLE);
    EXPECT_NE(view.blocks.matrices3D.buffer, VK_NULL_HANDLE);
    EXPECT_NE(view.descriptorPool, VK_NULL_HANDLE);
    EXPECT_EQ(vulkan->gpu.changeFlags, 0u);
    ASSERT_EQ(picture.width, 32u);
    tsltest::Frame frame{picture.width, picture.height, picture.pixels};
    const float* grey = tegl::EditorViewSettings().colorOf3DViewBackground;
    // The whole picture is background, right from the top-left corner where the empty scene's hint
    // would otherwise be.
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
    // Tests change input and mode before calling this. The registry is restarted and the trace
    // emptied each time, so several walks in one test do not add up. The command buffer is null:
    // the outcome is read from the trace and from the modes noted by the widgets.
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

// Bits 1 to 10, matching the ten modes the normal frame draws.
constexpr uint32_t kAll = 0x7FE;

TEST_F(PassWalk, TheNormalFrameBindsAndDrawsInItsOrder)
{
    tsltest::TestWidget all(1, kAll);
    // A step is a pipeline and a mode: mode 0 is the bind, and pipeline -1 marks a step without
    // one. Pipeline 20 is bound twice because 21 comes in between.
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
    // Repeats follow each other within a pass, so the order of passes stays the same. Modes 7, 8,
    // 10 and 9 of the normal frame are absent while the reset is pending.
    EXPECT_EQ(all.drawnModes, (std::vector<uint32_t>{1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 6, 6, 6, 5, 5, 5}));
}

TEST_F(PassWalk, ThePickingFrameDrawsIdsAndTheOverlay)
{
    tsltest::TestWidget solid(2, tegl::PassFlag(tegl::kPassSolid)), overlay(1, tegl::PassFlag(tegl::kPassOverlay));
    input.picking = true;
    // The solid pass goes through pipeline 24 here instead of 1; switching solids off removes its
    // bind as well as its draw and leaves the overlay.
    EXPECT_EQ(Walk({&solid, &overlay}), (tegl::PassTrace{{24, 0}, {24, 1}, {-1, 9}}));
    mode.drawSolid = false;
    EXPECT_EQ(Walk({&solid, &overlay}), (tegl::PassTrace{{-1, 9}}));
}

// Either condition alone is enough to skip a pass, and the empty trace shows that not even its
// pipeline is bound.
TEST_F(PassWalk, APassWithoutAFlaggedWidgetOrItsSwitchIsSkipped)
{
    tsltest::TestWidget wire(1, tegl::PassFlag(tegl::kPassWire));
    mode.drawWire = false;
    EXPECT_TRUE(Walk({&wire}).empty());
    tsltest::TestWidget none(1, 0);
    EXPECT_TRUE(Walk({&none}).empty());
}

TEST_F(PassWalk, TheHoveredElementIsHighlightedAfterTheStencilEdgesAndBeforeTheGrid)
{
    tsltest::TestWidget edgesAndGrid(1, tegl::PassFlag(tegl::kPassEdgesOnTop) | tegl::PassFlag(tegl::kPassGrid));
    // Six points are two groups of three, which is the 2 in the highlight steps below. The second
    // point is moved to x = 1 so that the edge's ends can be told apart.
    std::vector<tegl::ElementOverlayPoint> points(6);
    points[1].x = 1.0f;
    std::vector<std::pair<float, float>> edges;  // the ends' x of each edge line asked for
    input.hovered.points = &points;
    input.hovered.drawEdge = [&](const tegl::ElementOverlayPoint& a, const tegl::ElementOverlayPoint& b) {
        edges.emplace_back(a.x, b.x);
    };
    const tegl::PassStep before[2] = {{20, 0}, {20, 5}}, grid{-1, 8};
    struct Case {
        int16_t selectionMode;
        std::vector<tegl::PassStep> highlight;
    };
    const std::vector<Case> cases{
        {2, {{28, 0}, {28, tegl::kHoveredElementStep, 2}}},  // a vertex per group of three
        {4, {{30, 0}, {30, tegl::kHoveredElementStep, 2}}},  // a triangle per group
        {3, {{-1, tegl::kHoveredElementStep, 0}}},           // a line of the 2D list
        {0, {}},
        {1, {}},
    };
    for (const Case& c : cases) {
        input.hovered.selectionMode = c.selectionMode;
        tegl::PassTrace expected{before[0], before[1]};
        expected.insert(expected.end(), c.highlight.begin(), c.highlight.end());
        expected.push_back(grid);
        EXPECT_EQ(Walk({&edgesAndGrid}), expected) << "selection mode " << c.selectionMode;
    }
    // Of the five walks only selection mode 3 asks for a line, and only one, although there are
    // two groups of points.
    ASSERT_EQ(edges.size(), 1u);
    EXPECT_EQ(edges[0], (std::pair<float, float>{0.0f, 1.0f})) << "from the first point to the second";

    input.hovered.selectionMode = 2;
    input.resetPending = true;
    // A pending reset drops the highlight and the grid but keeps the stencil edges.
    EXPECT_EQ(Walk({&edgesAndGrid}), (tegl::PassTrace{before[0], before[1]})) << "the frame is recorded again";
    input.resetPending = false;
    // The input still points at this vector, so emptying it is enough to end the hover.
    points.clear();
    EXPECT_EQ(Walk({&edgesAndGrid}), (tegl::PassTrace{before[0], before[1], grid})) << "nothing hovered";
}

TEST_F(PassWalk, TheTwoDimensionalListIsDrawnOncePerClipRange)
{
    tegl::OverlayBlock list;
    list.vertices.elementSize = sizeof(tegl::Overlay2DVertex);
    list.vertices.byteSize = 16 * sizeof(tegl::Overlay2DVertex);
    list.vertices.usedCount = 8;
    list.indices.elementSize = 4;
    list.indices.byteSize = 12 * 4;
    list.indices.usedCount = 12;
    // Cuts at 3 and 9 part the twelve used indices into the runs 0 to 3, 3 to 9 and 9 to 12, which
    // agrees with the 3 in the expected step.
    list.clipRanges = {{3, {0, 0, 10, 10}}, {9, {5, 5, 20, 20}}};
    input.list2D = &list;
    input.viewPixels[0] = input.viewPixels[1] = 40;
    tsltest::TestWidget none(1, 0);
    EXPECT_EQ(Walk({&none}), (tegl::PassTrace{{22, 0, 3}}));
    input.picking = true;
    EXPECT_TRUE(Walk({&none}).empty()) << "the picking frame draws its list only after its overlay pass";
}

TEST_F(View3DFrame, TheHoveredEdgeIsAThickLineOfTheOverlayInTheBrightenedHighlight)
{
    tegl::TVView view(vulkan);
    view.Resize(64, 48);
    ASSERT_FALSE(tgl::CaptureViewFrame(view).pixels.empty());
    // Outside a frame the painter has no list to write to, so the view's own is set here. It is
    // emptied next, so that the counts and the first vertex read below belong to the edge alone.
    vulkan->overlay2D = &view.list2D;
    tegl::ClearOverlayBlock(view.list2D);
    const tegl::HoveredElement hovered = view.HoveredHighlight();
    const float* highlight = tegl::EditorViewSettings().colorOfHighlight;
    // A channel of 0.5 becomes 0.85, while 0.8 would reach 1.36 and is held at 1.
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(hovered.colour[i], std::min(highlight[i] * 1.7f, 1.0f)) << i;
    EXPECT_EQ(hovered.colour[3], 0.75f);
    EXPECT_EQ(hovered.points, &view.elementOverlay);
    vulkan->lineWidth = 1.0f;
    vulkan->strokeColor = {0, 0, 0, 1};
    view.viewTransform = tvect::Transformf{};  // identity: the eye at the origin, looking down -z
    // One end that cannot be projected drops the whole line, even though the other lies ten units
    // ahead.
    hovered.drawEdge({0, 0, 0, 1}, {1, 0, -10, 1});
    EXPECT_EQ(view.list2D.indices.usedCount, 0u) << "an end at the eye does not project";
    hovered.drawEdge({-1, 0, -10, 1}, {1, 0, -10, 1});
    ASSERT_GT(view.list2D.indices.usedCount, 0u);
    EXPECT_EQ(vulkan->lineWidth, 1.0f) << "the painter's state is restored";
    EXPECT_EQ(vulkan->strokeColor.x, 0.0f);
    ASSERT_NE(view.list2D.vertices.mapped, nullptr);
    const auto* first = static_cast<const tegl::Overlay2DVertex*>(view.list2D.vertices.mapped);
    EXPECT_EQ(first->color, tegl::PackOverlayColor(hovered.colour[0], hovered.colour[1], hovered.colour[2], 0.75f));
    tegl::UnmapOverlayBlock(view.list2D);
    // The list goes away with the local view, while the device record belongs to the fixture and
    // must not keep pointing at it.
    vulkan->overlay2D = nullptr;
}

// With a width of 200, x = 0 lands on -1, 100 on 0 and 200 on 1; y works likewise over 100.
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
