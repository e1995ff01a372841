// The debug messenger's callback: every message goes to standard error and, where the
// log folder exists, to the log file of this process run.
#include <cstdio>

#include "foundation/Files.h"
#include "foundation/Paths.h"
#include "foundation/TextFile.h"
#include "vulkan/VulkanInstance.h"

namespace tgl {

namespace {

// Turns a debug message into one tagged log entry, opening and closing the file around it. This
// flag is shared by all VulkanInstance objects of the process: the first message that reaches the
// file removes the old one and writes a start marker, and later messages leave it in place.
// Warnings and errors are also collected in the VulkanInstance passed as user data.
bool logNotStarted = true;  // the file still holds an earlier run's messages

}  // namespace

VKAPI_ATTR VkBool32 VKAPI_CALL VulkanInstance::DebugCallback(VkDebugUtilsMessageSeverityFlagBitsEXT severity,
                                                             VkDebugUtilsMessageTypeFlagsEXT,
                                                             const VkDebugUtilsMessengerCallbackDataEXT* data,
                                                             void* userData)
{
    const std::string message = data && data->pMessage ? data->pMessage : "";
    std::fprintf(stderr, "VULKAN: %s\n", message.c_str());
    std::fflush(stderr);

    auto* record = static_cast<VulkanInstance*>(userData);
    // Without a log folder the message ends at standard error and does not reach the warnings and
    // errors lists either.
    if (!record || !tutil::FolderExists(tutil::ParentOf(record->logPath))) return VK_FALSE;
    if (logNotStarted) tutil::RemoveFile(record->logPath);
    tutil::TextFile file;
    if (!file.OpenWrite(record->logPath, true, true)) return VK_FALSE;
    // The flag falls only after a successful open, so a failed one makes the next message remove
    // the old file again.
    if (logNotStarted) {
        file.Write("\n\n--- LOG START ------------------\n");
        logNotStarted = false;
    }
    switch (severity) {
    case VK_DEBUG_UTILS_MESSAGE_SEVERITY_VERBOSE_BIT_EXT: file.Write("[VERBOSE] "); break;
    case VK_DEBUG_UTILS_MESSAGE_SEVERITY_INFO_BIT_EXT: file.Write("[INFO] "); break;
    case VK_DEBUG_UTILS_MESSAGE_SEVERITY_WARNING_BIT_EXT:
        file.Write("\n[WARNING] ");
        record->warnings.push_back(message);
        break;
    case VK_DEBUG_UTILS_MESSAGE_SEVERITY_ERROR_BIT_EXT:
        file.Write("\n[ERROR] ");
        record->errors.push_back(message);
        break;
    default: break;
    }
    if (data && data->objectCount > 0 && data->pObjects && data->pObjects[0].pObjectName) {
        file.Write("NAME: ");
        file.Write(data->pObjects[0].pObjectName);
        file.Write("\n");
    }
    file.Write(message);
    file.Write("\n");
    file.Close();
    // VK_FALSE lets the Vulkan call that raised the message go ahead.
    return VK_FALSE;
}

}  // namespace tgl
