// A view window presenting frames from its own thread: frames on paint requests, resizes,
// a minimised window that keeps its swapchain, and a zero size that destroys it until the
// window has a size again. Off-screen and on a private X display.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include "platform/win/WinWindow.h"
#include "tests/common/XvfbDisplay.h"
#include "tests/vulkan/TestDevice.h"
#include "vulkan/TVView.h"
#include "vulkan/VulkanSwapchain.h"
#include "vulkan/Window.h"

namespace {

// Waits up to ten seconds for the condition.
bool WaitFor(const std::function<bool()>& condition)
{
    // The condition is tested before the clock, so one that already holds returns true at once. It
    // runs on the calling thread once per poll, about 2 ms apart, and callers use that to repeat a
    // request inside the condition as well as to test for its result.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// A view that draws its background and counts the frames it drew.
class CountingView : public tgl::TVView {
public:
    explicit CountingView(tgl::TVulkan* owner) : TVView(owner) { background[1] = 0.5f; }
    // Counts the paint before looking at the table, so a paint step that has no table raises
    // `paints` and leaves `frames` alone. The zero-size part of Run depends on that difference.
    bool BeginFrame(tegl::PipelineTable* table) override
    {
        ++paints;
        return table != nullptr;
    }
    void Draw() override
    {
        // The frame is counted after the base class has drawn, so a raised count means that the
        // drawing calls have returned.
        TVView::Draw();
        ++frames;
    }
    // Both counters are atomic because the window's thread raises them while the test's thread
    // polls them.
    std::atomic<int> paints{0};  // paint steps that asked the view for a frame
    std::atomic<int> frames{0};  // frames drawn
};

class ViewWindow : public tgl::Window {
public:
    explicit ViewWindow(tgl::TVulkan* device) : drawn(device)
    {
        view = &drawn;
        drawn.window = this;
    }
    // The wait belongs in this destructor body: `drawn` is destroyed right after it, and the
    // window's thread may still be calling into that view until `threadRunning` turns false.
    ~ViewWindow() override
    {
        Destroy();
        WaitFor([&] { return !threadRunning.load(); });
    }
    CountingView drawn;
};

class Presentation : public tsltest::DeviceTest {
protected:
    void SetUp() override
    {
        tsltest::DeviceTest::SetUp();
        // A fatal assertion in the base SetUp returns from that function alone, so the failure has
        // to be checked before `vulkan` is used here.
        if (HasFatalFailure()) return;
        window = std::make_unique<ViewWindow>(vulkan);
        ASSERT_TRUE(window->Create(nullptr, 1, 1));
        ASSERT_NE(window->swapchain, nullptr);
    }
    void TearDown() override
    {
        // The window was built on the fixture's device, so it has to go before the base class
        // tears down.
        window.reset();
        tsltest::DeviceTest::TearDown();
    }
    // Asks for frames until the view has drawn `count` more.
    bool DrawFrames(int count)
    {
        // The target is relative to the frames already drawn: with 30 counted, DrawFrames(3) waits
        // for 33. The request is repeated at every poll, so one that yields no frame doesn't stall
        // the wait.
        const int target = window->drawn.frames.load() + count;
        return WaitFor([&] {
            window->Redraw(0);
            return window->drawn.frames.load() >= target;
        });
    }
    // The swapchain's state, read under the device lock the window's thread changes it in.
    struct State {
        bool hasSwapchain;
        VkSwapchainKHR handle;
        VkExtent2D extent;
        uint32_t offscreenImages;
    };
    State Read()
    {
        // The fields are copied out under one lock, so handle, extent and image count belong to
        // the same moment. Without an off-screen surface the image count reads 0.
        vulkan->deviceLock.Lock();
        const tgl::VulkanSwapchain& record = *window->swapchain;
        const State state{record.HasSwapchain(), record.swapchain, record.extent,
                          record.offscreenSurface ? record.offscreen.presentCount : 0u};
        vulkan->deviceLock.Unlock();
        return state;
    }
    bool WaitForExtent(uint32_t width, uint32_t height)
    {
        return WaitFor([&] {
            const State state = Read();
            return state.hasSwapchain && state.extent.width == width && state.extent.height == height;
        });
    }
    void Run();

    std::unique_ptr<ViewWindow> window;
};

// Returns void because the ASSERT macros need it. A failed assertion ends Run but not the test
// that called it.
void Presentation::Run()
{
    ASSERT_TRUE(WaitFor([&] { return Read().hasSwapchain; }));
    ASSERT_TRUE(DrawFrames(30));

    const int sizes[][2] = {{300, 200}, {64, 48}, {517, 333}};
    for (const auto& size : sizes) {
        window->SetSize(size[0], size[1]);
        ASSERT_TRUE(WaitForExtent(static_cast<uint32_t>(size[0]), static_cast<uint32_t>(size[1])))
            << size[0] << " × " << size[1];
        EXPECT_TRUE(DrawFrames(3));
    }

    // The reference state has the last size, 517 × 333. An equal handle after minimising shows
    // that the swapchain was kept and not rebuilt at the same size.
    const State before = Read();
    win::ShowWindow(window->handle, win::SW_MINIMIZE);
    window->Redraw(1);
    const State minimised = Read();
    EXPECT_TRUE(minimised.hasSwapchain) << "a minimised window keeps its swapchain";
    EXPECT_EQ(minimised.handle, before.handle);
    EXPECT_EQ(minimised.extent.width, before.extent.width);
    win::ShowWindow(window->handle, win::SW_RESTORE);

    // X11 refuses windows of zero width or height, so this step is for the off-screen surface.
    if (window->swapchain->offscreenSurface) {
        window->SetSize(0, 0);
        ASSERT_TRUE(WaitFor([&] { return !Read().hasSwapchain; }));
        // Both counts are taken after the swapchain has gone, so that frames drawn before that
        // don't enter the comparison.
        const int framesBefore = window->drawn.frames.load();
        const int paintsBefore = window->drawn.paints.load();
        // Five more paints prove that the window's thread is still serving requests. Without them
        // an unchanged frame count could just mean that nothing ran.
        EXPECT_TRUE(WaitFor([&] {
            window->Redraw(0);
            return window->drawn.paints.load() >= paintsBefore + 5;
        }));
        EXPECT_EQ(window->drawn.frames.load(), framesBefore) << "nothing is drawn without a size";
        EXPECT_FALSE(Read().hasSwapchain);
    }
    window->SetSize(120, 90);
    ASSERT_TRUE(WaitForExtent(120, 90));
    EXPECT_TRUE(DrawFrames(2));
}

TEST_F(Presentation, OffscreenWindowPresentsThroughResizesMinimisingAndAZeroSize)
{
    if (win::WindowsOnDisplay()) GTEST_SKIP() << "this process's windows are on a display";
    Run();
    // Run waits for at least 30 + 3 × 3 + 2 = 41 drawn frames. Frames are counted in Draw, ahead
    // of their presentation, so the presented images are held to a lower bound and not to an exact
    // number.
    EXPECT_GE(Read().offscreenImages, 38u);
}

class XvfbPresentation : public Presentation {
protected:
    void SetUp() override
    {
        TSL_REQUIRE_XVFB_DISPLAY();
        // Skipping returns before the window is made. TearDown still runs then, and resetting the
        // empty pointer does nothing.
        if (!win::WindowsOnDisplay()) GTEST_SKIP() << "this process chose off-screen windows before the display ran";
        Presentation::SetUp();
    }
};

TEST_F(XvfbPresentation, XWindowPresentsThroughResizesAndMinimising)
{
    // Makes sure the test can't pass on the off-screen path. It also means that Run leaves out its
    // zero-size step.
    ASSERT_FALSE(window->swapchain->offscreenSurface);
    Run();
}

}  // namespace
