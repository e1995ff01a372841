// The wait for the device: callers that need the device's sample counts poll its ready
// flag, which the start-up sets on another thread.
#pragma once

namespace tgl {

class VulkanDevice;

// Polls every 5 ms until the device is there and ready (a record that names no device yet
// is waited for as well); gives up after 10 s, logs the failure under the caller's name
// and returns false.
bool WaitForDeviceReady(VulkanDevice* const& device, const char* caller);

}  // namespace tgl
