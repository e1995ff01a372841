// The Vulkan log "tessaline_vulkan.log": the first message of a process replaces an old
// log with the header; messages follow with their severity prefixes and object names.
// Runs in a child process, where no message has been logged yet.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "foundation/Paths.h"
#include "foundation/TextFile.h"
#include "platform/win/WinFiles.h"
#include "tests/vulkan/TestDevice.h"
#include "vulkan/VulkanInstance.h"

namespace {

std::string ReadLog(const std::string& path)
{
    std::ifstream file(win::ToHostPath(path.c_str()), std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    std::string content = text.str(), plain;
    for (size_t i = 0; i < content.size(); ++i)  // text mode stores line feeds as CR LF
        if (!(content[i] == '\r' && i + 1 < content.size() && content[i + 1] == '\n')) plain += content[i];
    return plain;
}

void Send(tgl::VulkanInstance& instance, VkDebugUtilsMessageSeverityFlagBitsEXT severity, const char* message,
          const char* objectName)
{
    VkDebugUtilsObjectNameInfoEXT object{};
    object.sType = VK_STRUCTURE_TYPE_DEBUG_UTILS_OBJECT_NAME_INFO_EXT;
    object.pObjectName = objectName;
    VkDebugUtilsMessengerCallbackDataEXT data{};
    data.sType = VK_STRUCTURE_TYPE_DEBUG_UTILS_MESSENGER_CALLBACK_DATA_EXT;
    data.pMessage = message;
    data.objectCount = 1;
    data.pObjects = &object;
    EXPECT_EQ(
        tgl::VulkanInstance::DebugCallback(severity, VK_DEBUG_UTILS_MESSAGE_TYPE_VALIDATION_BIT_EXT, &data, &instance),
        VK_FALSE);
}

// The child's checks; its exit code tells the parent how they went.
int WriteAndCheckLog()
{
    tgl::VulkanInstance instance;
    instance.logPath = tutil::JoinPath(tsltest::DocumentsFolder(), "tessaline_vulkan.log");
    {
        tutil::TextFile old;
        if (!old.OpenWrite(instance.logPath, false, true) || !old.Write("an earlier run\n")) return 10;
    }
    Send(instance, VK_DEBUG_UTILS_MESSAGE_SEVERITY_WARNING_BIT_EXT, "first warning", nullptr);
    const std::string header = "\n\n--- LOG START ------------------\n";
    if (ReadLog(instance.logPath) != header + "\n[WARNING] first warning\n") return 11;

    Send(instance, VK_DEBUG_UTILS_MESSAGE_SEVERITY_WARNING_BIT_EXT, "second warning", nullptr);
    Send(instance, VK_DEBUG_UTILS_MESSAGE_SEVERITY_INFO_BIT_EXT, "an info", "TVULKAN_MAIN_DEVICE");
    Send(instance, VK_DEBUG_UTILS_MESSAGE_SEVERITY_ERROR_BIT_EXT, "an error", nullptr);
    Send(instance, VK_DEBUG_UTILS_MESSAGE_SEVERITY_VERBOSE_BIT_EXT, nullptr, "obj");
    const std::string expected = header + "\n[WARNING] first warning\n" + "\n[WARNING] second warning\n" +
                                 "[INFO] NAME: TVULKAN_MAIN_DEVICE\nan info\n" + "\n[ERROR] an error\n" +
                                 "[VERBOSE] NAME: obj\n\n";
    if (ReadLog(instance.logPath) != expected) return 12;
    if (instance.warnings != std::vector<std::string>{"first warning", "second warning"}) return 13;
    if (instance.errors != std::vector<std::string>{"an error"}) return 14;

    // Without its folder the log is not written and the lists stay as they are.
    instance.logPath = tutil::JoinPath(tsltest::DocumentsFolder(), "missing\\tessaline_vulkan.log");
    Send(instance, VK_DEBUG_UTILS_MESSAGE_SEVERITY_ERROR_BIT_EXT, "lost", nullptr);
    if (instance.errors.size() != 1) return 15;
    return 0;
}

TEST(VulkanLogDeathTest, HeaderOncePerProcessThenPrefixedMessages)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::exit(WriteAndCheckLog()), ::testing::ExitedWithCode(0), "");
}

}  // namespace
