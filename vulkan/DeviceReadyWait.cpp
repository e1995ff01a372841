// The bounded wait for the device's ready flag.
#include "vulkan/DeviceReadyWait.h"

#include "foundation/ErrorLog.h"
#include "foundation/Thread.h"
#include "vulkan/VulkanDevice.h"

namespace tgl {

namespace {

constexpr uint32_t kPollMilliseconds = 5;
constexpr uint32_t kPolls = 2000;  // 10 s: a device that takes longer is not coming

}  // namespace

bool WaitForDeviceReady(VulkanDevice* const& device, const char* caller)
{
    // The pointer and flag are written by the thread that creates the device; the sleep
    // between reads makes every read a fresh one.
    for (uint32_t poll = 0; poll < kPolls; ++poll) {
        if (device && device->ready) return true;
        tutil::Sleep(kPollMilliseconds);
    }
    if (device && device->ready) return true;
    tutil::LogError(caller, "no Vulkan device became ready within 10 seconds");
    return false;
}

}  // namespace tgl
