// Picking: the view renders ids into the off-screen target over a small square around
// the cursor, and the nearest id in it is read back.
#include <algorithm>
#include <chrono>

#include "vulkan/TVView.h"
#include "vulkan/TVulkan.h"
#include "vulkan/VulkanCalls.h"

namespace tgl {

PickResult TVView::PickAt(const float cursor[2], float radius)
{
    PickResult result;
    result.cursor[0] = cursor[0];
    result.cursor[1] = cursor[1];
    if (!device || !(cursor[0] >= 0.0f && cursor[0] < width && cursor[1] >= 0.0f && cursor[1] < height)) return result;
    float left = cursor[0] - radius, top = cursor[1] - radius;
    const float right = std::min(left + 2.0f * radius + 1.0f, width);
    const float bottom = std::min(top + 2.0f * radius + 1.0f, height);
    float offset[2] = {radius, radius};
    if (left < 0.0f) {
        offset[0] += left;
        left = 0.0f;
    }
    if (top < 0.0f) {
        offset[1] += top;
        top = 0.0f;
    }
    // Picking never waits for the lock: a busy device means no pick this time.
    if (right - left < 1.0f || bottom - top < 1.0f || !device->deviceLock.TryLock()) return result;
    const auto started = std::chrono::steady_clock::now();
    ++pickCounter;
    picking = 1;
    float savedRect[4];
    std::copy(readRect, readRect + 4, savedRect);
    readRect[0] = left;
    readRect[1] = top;
    readRect[2] = right;
    readRect[3] = bottom;
    RenderTarget& target = device->pickTarget;
    bool rendered = false;
    if (device->device.logicalDevice) {
        Vk().vkDeviceWaitIdle(device->device.logicalDevice);
        uint32_t actual = 1;
        if (target.key.samples != 1) target.SetSampleCount(1, actual);
        rendered = target.Render(*this);
    }
    std::copy(savedRect, savedRect + 4, readRect);
    picking = 0;
    // Read while the lock is held: the target is the device's, and another view may render into it next.
    float position[2] = {0.0f, 0.0f};
    if (rendered) result.id = static_cast<int32_t>(target.ReadNearest(offset, radius, position));
    device->deviceLock.Unlock();
    if (!rendered) return result;
    result.found[0] = position[0] - offset[0] + cursor[0];
    result.found[1] = position[1] - offset[1] + cursor[1];
    if (result.id != 0 && result.id != -1)
        result.exact = result.found[0] == cursor[0] && result.found[1] == cursor[1] ? 1 : 0;
    const double milliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    pickRate = static_cast<float>(1000.0 / milliseconds);
    return result;
}

}  // namespace tgl
