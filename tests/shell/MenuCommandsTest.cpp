// The menu command handler of the version 26 build: each menu item reaches its command,
// the device commands only report the Vulkan-unavailable message without a device.
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

#include "Src/MenuCommands.h"
#include "platform/dg/DGAlert.h"
#include "platform/standin/HostContextMenus.h"
#include "platform/standin/HostOpenDialog.h"
#include "tests/shell/AddOnFixture.h"

namespace {

using host::HostRegistrations;
using tsltest::AddOnTest;
using tsltest::LoadedAddOn;

size_t AlertCount() { return host::StandInHost::Get().Alerts().size(); }

bool ShowsVulkanUnavailable(const host::AlertRecord& alert)
{
    return alert.largeText.rfind("Tessaline Was not able to initialize the Vulkan API.", 0) == 0;
}

TEST_F(AddOnTest, EachMenuItemReachesItsCommand)
{
    LoadedAddOn addOn(26);
    ASSERT_TRUE(addOn.Loaded());
    addOn.GiveHostTable();
    addOn.Start();
    if (AlertCount() > 0 && ShowsVulkanUnavailable(host::StandInHost::Get().Alerts().back()))
        GTEST_SKIP() << "no Vulkan device on this machine";
    host::HostOpenDialog& dialog = host::HostOpenDialog::Get();

    // Open 3D Model... and Batch Import... ask for one file and for many.
    ASSERT_EQ(HostRegistrations::Get().Choose(32502, 1), NoError);
    ASSERT_EQ(dialog.Requests().size(), 1u);
    EXPECT_FALSE(dialog.Requests()[0].multiple);
    ASSERT_EQ(HostRegistrations::Get().Choose(32522, 1), NoError);
    ASSERT_EQ(dialog.Requests().size(), 2u);
    EXPECT_TRUE(dialog.Requests()[1].multiple);
    EXPECT_EQ(dialog.Requests()[1].title, "Tessaline - Import");

    // The editor (its palette opens), browser, preferences and about need no file and tell
    // nothing.
    for (int16_t menu : {32500, 32550, 32504, 32552, 32506, 32510})
        EXPECT_EQ(HostRegistrations::Get().Choose(menu, 1), NoError) << menu;
    EXPECT_EQ(dialog.Requests().size(), 2u);
    EXPECT_EQ(AlertCount(), 0u);

    // Import from ARCHICAD... reaches the host-element import, which finds nothing selected.
    EXPECT_EQ(HostRegistrations::Get().Choose(32520, 1), NoError);
    ASSERT_EQ(AlertCount(), 1u);
    const host::AlertRecord alert = host::StandInHost::Get().Alerts()[0];
    EXPECT_NE((alert.largeText + alert.smallText).find("You have to select ARCHICAD object(s) first!"),
              std::string::npos);
    // As the host does before it unloads the add-on: the open editor palette closes.
    EXPECT_EQ(addOn.funcs.freeData(), NoError);
}

TEST_F(AddOnTest, DeviceCommandsWithoutTheDeviceOnlyReportVulkanUnavailable)
{
    // No driver: the loader finds no device.
    setenv("VK_ICD_FILENAMES", "/nonexistent/tessaline-no-driver.json", 1);
    setenv("VK_DRIVER_FILES", "/nonexistent/tessaline-no-driver.json", 1);
    LoadedAddOn addOn(26);
    ASSERT_TRUE(addOn.Loaded());
    addOn.GiveHostTable();
    addOn.Start();
    host::HostOpenDialog::Get().QueueChoice({"/nonexistent/model.obj"});
    for (int16_t menu : {32500, 32550, 32502, 32522, 32520}) {
        const size_t before = AlertCount();
        EXPECT_EQ(HostRegistrations::Get().Choose(menu, 1), NoError) << menu;
        const std::vector<host::AlertRecord> alerts = host::StandInHost::Get().Alerts();
        ASSERT_EQ(alerts.size(), before + 1) << menu;
        EXPECT_TRUE(ShowsVulkanUnavailable(alerts.back())) << menu;
    }
    EXPECT_TRUE(host::HostOpenDialog::Get().Requests().empty());
    // The commands that need no device still run without telling anything.
    const size_t before = AlertCount();
    for (int16_t menu : {32504, 32506, 32510}) EXPECT_EQ(HostRegistrations::Get().Choose(menu, 1), NoError);
    EXPECT_EQ(AlertCount(), before);
    unsetenv("VK_ICD_FILENAMES");
    unsetenv("VK_DRIVER_FILES");
}

TEST_F(AddOnTest, DeveloperMenuOffersOpenV1ModeOnlyWithTheDeveloperFlag)
{
    std::filesystem::create_directories(DataFolder());
    std::ofstream(DataFolder() / "tsl_developer_b.flag") << "";
    LoadedAddOn addOn(26);
    ASSERT_TRUE(addOn.Loaded());
    addOn.GiveHostTable();
    addOn.Start();
    const std::vector<int16_t> menus = HostRegistrations::Get().HandlerMenus();
    ASSERT_NE(std::find(menus.begin(), menus.end(), 32514), menus.end());
    host::HostContextMenus& context = host::HostContextMenus::Get();
    const size_t before = AlertCount();

    EXPECT_EQ(HostRegistrations::Get().Choose(32514, 1), NoError);  // dismissed
    EXPECT_EQ(AlertCount(), before);
    context.QueueChoice("Open V1 Mode");
    EXPECT_EQ(HostRegistrations::Get().Choose(32514, 1), NoError);
    ASSERT_EQ(context.Shown().size(), 2u);
    EXPECT_EQ(context.Shown()[1].lines, std::vector<std::string>{"Open V1 Mode"});
    ASSERT_EQ(AlertCount(), before + 1);
    const host::AlertRecord alert = host::StandInHost::Get().Alerts().back();
    EXPECT_EQ(alert.kind, DG_ERROR);
    EXPECT_EQ(alert.title, "Tessaline - Error");
    EXPECT_EQ(alert.largeText, "V1 mode was not built into the plugin!");
}

}  // namespace
