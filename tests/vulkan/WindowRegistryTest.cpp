// The device's registered windows: removal, the last-window and last-view calls, and the
// main window among them.
#include <gtest/gtest.h>

#include <memory>

#include "vulkan/TVView.h"
#include "vulkan/TVulkan.h"
#include "vulkan/VulkanSwapchain.h"
#include "vulkan/Window.h"

namespace {

// A wrapper without instance or device that counts its last-window and last-view calls.
class CountingWrapper : public tgl::TVulkan {
public:
    // Stubs that let the wrapper work with no device: layouts report success and no pipelines are
    // built.
    bool CreateDescriptorLayouts() override { return true; }
    tegl::PipelineTable* BuildPipelines(const tgl::RenderPassKey&, VkRenderPass) override { return nullptr; }
    void OnLastWindowRemoved() override { ++lastWindowCalls; }
    void OnLastViewRemoved() override { ++lastViewCalls; }
    int lastWindowCalls = 0, lastViewCalls = 0;
};

// A window with its view, registered by hand as AddWindow registers it.
struct ViewWindow {
    // View and window hold pointers to each other, and Register puts their addresses in the
    // wrapper's lists, so an object must stay where it was built.
    explicit ViewWindow(tgl::TVulkan& vulkan, int64_t entered = 0, int32_t inside = 0) : view(&vulkan)
    {
        window.view = &view;
        view.window = &window;
        view.entryTime = entered;
        view.pointerInside = inside;
    }
    void Register(tgl::TVulkan& vulkan, bool withSwapchain)
    {
        // The swapchain decides whether RemoveWindow acts at all; it takes ownership of this raw
        // pointer and nulls it.
        if (withSwapchain) window.swapchain = new tgl::VulkanSwapchain;
        vulkan.views.push_back(&view);
        vulkan.windows.push_back(&window);
    }
    tgl::TVView view;
    tgl::Window window;
};

TEST(WindowRegistry, RemovingAWindowWithoutSwapchainChangesNothing)
{
    CountingWrapper vulkan;
    ViewWindow first(vulkan), second(vulkan);
    first.Register(vulkan, false);
    second.Register(vulkan, true);
    // Still reports success, though the window stays in both lists.
    EXPECT_TRUE(vulkan.RemoveWindow(first.window));
    EXPECT_EQ(vulkan.windows, (std::vector<tgl::Window*>{&first.window, &second.window}));
    EXPECT_EQ(vulkan.views, (std::vector<tgl::TVView*>{&first.view, &second.view}));
    EXPECT_EQ(vulkan.lastWindowCalls, 0);

    EXPECT_TRUE(vulkan.RemoveWindow(second.window));
    EXPECT_EQ(second.window.swapchain, nullptr);
    EXPECT_EQ(vulkan.windows, (std::vector<tgl::Window*>{&first.window}));
    EXPECT_EQ(vulkan.views, (std::vector<tgl::TVView*>{&first.view}));
    // The first window is still registered, so neither last call may come.
    EXPECT_EQ(vulkan.lastWindowCalls, 0);
    EXPECT_EQ(vulkan.lastViewCalls, 0);
    // The windows are destroyed before the wrapper, being declared after it, so the lists are
    // emptied first to leave no dangling pointers in them.
    vulkan.windows.clear();
    vulkan.views.clear();
}

TEST(WindowRegistry, RemovingTheOnlyWindowCallsTheLastWindowAndViewOnce)
{
    CountingWrapper vulkan;
    ViewWindow only(vulkan);
    only.Register(vulkan, true);
    EXPECT_TRUE(vulkan.RemoveWindow(only.window));
    EXPECT_TRUE(vulkan.windows.empty());
    EXPECT_TRUE(vulkan.views.empty());
    EXPECT_EQ(vulkan.lastWindowCalls, 1);
    EXPECT_EQ(vulkan.lastViewCalls, 1);
    // A repeated removal succeeds without calling either hook again, even though the lists are
    // empty.
    EXPECT_TRUE(vulkan.RemoveWindow(only.window));  // removed already: no swapchain any more
    EXPECT_EQ(vulkan.lastWindowCalls, 1);
    EXPECT_EQ(vulkan.lastViewCalls, 1);
}

// With false, FindMainWindow accepts just a window that has the pointer inside; with true it falls
// back to the latest entry time.
TEST(WindowRegistry, MainWindowIsThePointersElseTheLatestEntered)
{
    CountingWrapper vulkan;
    EXPECT_EQ(vulkan.FindMainWindow(false), nullptr);
    EXPECT_EQ(vulkan.FindMainWindow(true), nullptr);

    // Entry times 100, 200 and 200: the second and third tie for latest, and the one registered
    // first wins.
    ViewWindow first(vulkan, 100), second(vulkan, 200), third(vulkan, 200);
    first.Register(vulkan, false);
    second.Register(vulkan, false);
    third.Register(vulkan, false);
    EXPECT_EQ(vulkan.FindMainWindow(true), &second.window) << "the earlier of equal times";
    EXPECT_EQ(vulkan.FindMainWindow(false), nullptr);

    // The pointer outranks the entry time: the first window wins with 100 against 200, whichever
    // argument is passed.
    first.view.pointerInside = 1;
    EXPECT_EQ(vulkan.FindMainWindow(false), &first.window);
    EXPECT_EQ(vulkan.FindMainWindow(true), &first.window);
    vulkan.windows.clear();
    vulkan.views.clear();
}

}  // namespace
