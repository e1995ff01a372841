// The message that tells the user, once, that the 3D device could not be started.
#pragma once

namespace tgl {
class TVulkan;
}

// False when the device is usable. Otherwise true, after showing the message the first
// time or whenever `force` is set.
bool ReportVulkanUnavailable(tgl::TVulkan& device, bool force);
