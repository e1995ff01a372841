// Start-up through a real X window: where Xvfb is installed the test runs it, and a child
// process brings the device up through an Xlib surface of a hidden window, validation on.
#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/win/WinWindow.h"
#include "tests/vulkan/TestDevice.h"

namespace {

constexpr const char* kDisplayVariable = "TSL_TEST_XVFB_DISPLAY";

bool XvfbInstalled()
{
    const char* path = std::getenv("PATH");
    std::string folders = path ? path : "/usr/bin:/bin";
    size_t start = 0;
    while (start <= folders.size()) {
        const size_t end = std::min(folders.find(':', start), folders.size());
        if (access((folders.substr(start, end - start) + "/Xvfb").c_str(), X_OK) == 0) return true;
        start = end + 1;
    }
    return false;
}

// Starts Xvfb on a free display; its number comes back through the pipe it is given.
pid_t StartXvfb(std::string& display)
{
    int fds[2];
    if (pipe(fds) != 0) return -1;
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        const std::string fd = std::to_string(fds[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "640x480x24", "-nolisten", "tcp",
               static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    std::string number;
    pollfd wait{fds[0], POLLIN, 0};
    char c = 0;
    while (poll(&wait, 1, 10000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (number.empty()) {
        if (pid > 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
        return -1;
    }
    display = ":" + number;
    return pid;
}

int StartOnDisplay()
{
    const char* display = std::getenv(kDisplayVariable);
    if (!display) return 10;
    setenv("DISPLAY", display, 1);
    tsltest::DocumentsFolder();
    const char* extension = win::SurfaceExtensionName();
    if (!extension || std::strcmp(extension, "VK_KHR_xlib_surface") != 0) return 11;
    tegl::TVulkan vulkan;
    if (!vulkan.deviceResourcesReady || !vulkan.device.ready) return 12;
    if (!vulkan.instance.debug) return 13;
    if (!vulkan.instance.errors.empty() || !vulkan.instance.warnings.empty()) return 14;
    return 0;
}

TEST(X11DeathTest, DeviceThroughAnXlibSurfaceOfAHiddenWindow)
{
    if (!XvfbInstalled()) GTEST_SKIP() << "Xvfb is not installed";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child runs this body again up to the statement; only the parent starts the server.
    if (::testing::internal::InDeathTestChild()) {
        EXPECT_EXIT(std::exit(StartOnDisplay()), ::testing::ExitedWithCode(0), "");
        return;
    }
    std::string display;
    const pid_t server = StartXvfb(display);
    ASSERT_GT(server, 0) << "Xvfb did not start";
    setenv(kDisplayVariable, display.c_str(), 1);
    EXPECT_EXIT(std::exit(StartOnDisplay()), ::testing::ExitedWithCode(0), "");
    unsetenv(kDisplayVariable);
    kill(server, SIGTERM);
    waitpid(server, nullptr, 0);
}

}  // namespace
