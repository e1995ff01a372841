// The Vulkan-unavailable report.
#include "vulkan/VulkanUnavailable.h"

#include <string>

#include "foundation/ErrorReport.h"
#include "vulkan/TVulkan.h"

namespace {

// Tells the user that the device could not be started: an unready device gives true on each call,
// but the message appears only the first time or when forced.
bool firstReport = true;

}  // namespace

bool ReportVulkanUnavailable(tgl::TVulkan& device, bool force)
{
    if (device.deviceResourcesReady) return false;
    if (firstReport || force) {
        std::string text =
            "It is possible that your graphics driver is obsolete or not installed properly.\n"
            "Please install the latest driver and restart Archicad.";
        // Only the newest startup message is quoted, the last in the list.
        if (!device.instance.startupMessages.empty())
            text += "\n \nAdditional information:\n" + device.instance.startupMessages.back();
        tutil::ShowErrorReport(
            "Tessaline Was not able to initialize the Vulkan API.\nMost of the functions are disabled.", text);
    }
    firstReport = false;
    return true;
}
