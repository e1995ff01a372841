// Start-up on a machine without any Vulkan driver: the add-on starts, reports once that
// Vulkan is unavailable, and the commands that need the device report it again.
// Runs in a child process, so that the loader finds no driver from its first call on.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/standin/StandInHost.h"
#include "tests/vulkan/TestDevice.h"
#include "vulkan/MainDevice.h"
#include "vulkan/VulkanUnavailable.h"
#include "vulkan/scene/BufferCalls.h"

namespace {

int StartWithoutDriver()
{
    setenv("VK_ICD_FILENAMES", "/nonexistent/tessaline_no_driver.json", 1);
    setenv("VK_DRIVER_FILES", "/nonexistent/tessaline_no_driver.json", 1);
    tsltest::DocumentsFolder();
    host::StandInHost& host = host::StandInHost::Get();
    host.Install();
    tegl::TVulkan vulkan;
    if (vulkan.deviceResourcesReady || vulkan.device.ready) return 10;
    const std::vector<host::AlertRecord> alerts = host.Alerts();
    if (alerts.size() != 1) return 11;
    if (alerts[0].title != "Tessaline - ERROR") return 12;
    if (alerts[0].largeText !=
        "Tessaline Was not able to initialize the Vulkan API.\nMost of the functions are disabled.")
        return 13;
    if (alerts[0].smallText.rfind("It is possible that your graphics driver is obsolete", 0) != 0) return 14;

    // Unforced reports stay silent after the first; forced ones show the message each time.
    if (!ReportVulkanUnavailable(vulkan, false) || host.Alerts().size() != 1) return 15;
    if (!ReportVulkanUnavailable(vulkan, true) || host.Alerts().size() != 2) return 16;
    if (!ReportVulkanUnavailable(vulkan, true) || host.Alerts().size() != 3) return 17;

    // The last start-up message is added as additional information.
    vulkan.instance.startupMessages = {"first", "Vulkan can not find the graphics device."};
    if (!ReportVulkanUnavailable(vulkan, true) || host.Alerts().size() != 4) return 20;
    const std::string text = host.Alerts().back().smallText;
    if (text.find("restart Archicad.\n \nAdditional information:\nVulkan can not find the graphics device.") ==
        std::string::npos)
        return 21;

    // The lower subsystems' buffer calls fail cleanly.
    VkBuffer buffer = nullptr;
    VmaAllocation allocation = nullptr;
    if (tgl::CreateBuffer(vulkan.device, buffer, allocation, 64, 0x80, tgl::MEMORY_USAGE_CPU_TO_GPU)) return 18;
    if (buffer || allocation) return 19;
    return 0;
}

TEST(NoDriverDeathTest, StartUpCompletesAndReportsVulkanUnavailable)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::exit(StartWithoutDriver()), ::testing::ExitedWithCode(0), "");
}

using AvailableDevice = tsltest::DeviceTest;

TEST_F(AvailableDevice, ReportsNothing)
{
    host::StandInHost& host = host::StandInHost::Get();
    host.Install();
    host.Reset();
    EXPECT_FALSE(ReportVulkanUnavailable(*vulkan, false));
    EXPECT_FALSE(ReportVulkanUnavailable(*vulkan, true));
    EXPECT_TRUE(host.Alerts().empty());
    host.Uninstall();
}

}  // namespace
