// The instance: its extensions, debug mode with the validation layer, the one-time Init,
// an instance without debug mode, and a device whose creation fails.
#include <gtest/gtest.h>

#include "foundation/Files.h"
#include "platform/win/WinWindow.h"
#include "tests/vulkan/TestDevice.h"
#include "vulkan/VulkanSwapchain.h"

using tgl::VulkanInstance;

namespace {

TEST(InstanceExtensions, RequiredInOrderThenOfferedOptional)
{
    struct Case {
        const char* what;
        std::vector<std::string> offered, required, optional, enabled;
    };
    // In the first case the result follows the required list's order, a then b, although c and opt
    // are offered before them; opt is appended, missing is dropped and c, which nobody asked for,
    // stays out. In the second case b is not offered, so the result is empty instead of a partial
    // list with a and opt.
    const Case cases[] = {
        {"all offered", {"c", "opt", "a", "b"}, {"a", "b"}, {"opt", "missing"}, {"a", "b", "opt"}},
        {"a required one missing", {"a", "opt"}, {"a", "b"}, {"opt"}, {}},
        {"nothing offered", {}, {}, {"opt"}, {}},
        {"no requirement", {"opt"}, {}, {"opt"}, {"opt"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VulkanInstance::FilterExtensions(c.offered, c.required, c.optional), c.enabled) << c.what;
}

TEST(InstanceExtensions, SurfaceAndThePlatformsSurfaceWhenItHasOne)
{
    std::vector<std::string> expected{"VK_KHR_surface"};
    // A null name means the platform has no surface extension of its own, and then one entry is
    // expected. The vectors are compared whole, so the order counts too.
    if (const char* platformSurface = win::SurfaceExtensionName()) expected.emplace_back(platformSurface);
    EXPECT_EQ(VulkanInstance::RequiredExtensions(), expected);
}

using MainInstance = tsltest::DeviceTest;

TEST_F(MainInstance, DebugModeWithValidationAndMessenger)
{
    EXPECT_NE(vulkan->instance.instance, nullptr);
    EXPECT_TRUE(vulkan->instance.debug);
    EXPECT_TRUE(vulkan->instance.messengerCreated);
    EXPECT_EQ(vulkan->instance.logPath, tgl::VulkanLogPath());
    // The missing names come back in the order they were asked for, so an empty result means that
    // the validation layer is installed on the machine running the test.
    EXPECT_TRUE(VulkanInstance::MissingLayers({"VK_LAYER_KHRONOS_validation"}).empty());
    EXPECT_EQ(VulkanInstance::MissingLayers({"VK_LAYER_TSL_none", "VK_LAYER_KHRONOS_validation", "VK_LAYER_TSL_x"}),
              (std::vector<std::string>{"VK_LAYER_TSL_none", "VK_LAYER_TSL_x"}));
    EXPECT_TRUE(vulkan->instance.startupMessages.empty());
}

TEST_F(MainInstance, InitRunsOnce)
{
    VkInstance before = vulkan->instance.instance;
    // The arguments differ from those of the first start on purpose: an empty log path would turn
    // debug mode off if it were taken up. Success with the old handle and the old path shows that
    // they are ignored.
    EXPECT_TRUE(vulkan->Init("again", tgl::DeviceRequirements{}, true, "", 1));
    EXPECT_EQ(vulkan->instance.instance, before);
    EXPECT_EQ(vulkan->instance.logPath, tgl::VulkanLogPath());
}

// A wrapper of the tests' own that starts only what a test asks for.
class BareWrapper : public tgl::TVulkan {
public:
    bool CreateDescriptorLayouts() override { return true; }
    tegl::PipelineTable* BuildPipelines(const tgl::RenderPassKey&, VkRenderPass) override { return nullptr; }
};

class SecondInstance : public ::testing::Test {
protected:
    // A fatal failure here skips the test body, so no second instance is started without a shared
    // device to go back to.
    void SetUp() override { ASSERT_NE(tsltest::Device(), nullptr); }
    // The dispatch goes back to the shared device for the tests that follow.
    void TearDown() override { tsltest::RebindDevice(); }
};

TEST_F(SecondInstance, EmptyLogPathMeansNoValidationMessengerOrLog)
{
    const std::string log = tgl::VulkanLogPath();
    // A log left by an earlier instance would make the last check fail, so it goes first.
    tutil::RemoveFile(log);
    {
        BareWrapper bare;
        ASSERT_TRUE(bare.Init("bare", tegl::MainDeviceRequirements(), false, "", 0));
        EXPECT_NE(bare.instance.instance, nullptr);
        EXPECT_FALSE(bare.instance.debug);
        EXPECT_FALSE(bare.instance.messengerCreated);
        EXPECT_FALSE(bare.instance.CreateMessenger());
        EXPECT_FALSE(bare.device.ready) << "no device without create-now";
    }
    // The inner block has ended, so the second instance's destruction is covered by this check as
    // well.
    EXPECT_FALSE(tutil::PathExists(log));
}

TEST_F(SecondInstance, FailedDeviceCreationIsNeverReady)
{
    BareWrapper bare;
    ASSERT_TRUE(bare.Init("bare", tegl::MainDeviceRequirements(), false, "", 0));
    win::HWND window = win::CreateHiddenWindow(16, 16);
    ASSERT_NE(window, nullptr);
    tgl::VulkanSwapchain swapchain;
    ASSERT_TRUE(swapchain.CreateSurface(bare.instance, window));
    ASSERT_TRUE(bare.instance.PickDevice(swapchain.surface, bare.device, bare.requirements));
    // Init was called with 0 and left the device uncreated; PickDevice is the step that makes it
    // ready.
    EXPECT_TRUE(bare.device.ready);

    // The same choice once more, now with an extension no device has.
    tgl::VulkanDevice record = bare.device;
    // The copy still carries the handles of bare's live device. Clearing them lets the null checks
    // below show that the failed creation left nothing behind.
    record.logicalDevice = nullptr;
    record.allocator = nullptr;
    record.ready = false;
    record.extensions.push_back("VK_TSL_not_an_extension");
    EXPECT_FALSE(record.CreateLogicalDevice(bare.requirements));
    EXPECT_FALSE(record.ready);
    EXPECT_EQ(record.logicalDevice, nullptr);
    EXPECT_EQ(record.allocator, nullptr);

    // The surface goes before its window and before the instance, which ends with bare at the end
    // of the test.
    swapchain.Destroy();
    win::DestroyWindow(window);
}

}  // namespace
