// A view's frame read back from the picking target's host-visible image.
#include "vulkan/ViewFramePicture.h"

#include <algorithm>
#include <cstring>

#include "libpart/te3d/TextureImages.h"
#include "vulkan/OneShotCommands.h"
#include "vulkan/TVView.h"
#include "vulkan/TVulkan.h"
#include "vulkan/VulkanCalls.h"
#include "vulkan/VulkanDevice.h"

namespace tgl {

namespace {

// The read-back image's rows as tightly packed RGBA; the view clears alpha to 0, which a
// window shows as opaque, so the picture is made opaque too.
t3d::Image ReadBackPixels(const RenderTarget& target)
{
    t3d::Image image;
    if (!target.readBack.image || target.readSize[0] == 0 || target.readSize[1] == 0) return image;
    VulkanDevice& device = *target.commands->device;
    const VkImageSubresource subresource{VK_IMAGE_ASPECT_COLOR_BIT, 0, 0};
    VkSubresourceLayout layout{};
    Vk().vkGetImageSubresourceLayout(device.logicalDevice, target.readBack.image, &subresource, &layout);
    void* mapped = nullptr;
    if (vmaMapMemory(device.allocator, target.readBack.allocation, &mapped) != VK_SUCCESS) return image;
    image.width = target.readSize[0];
    image.height = target.readSize[1];
    image.channels = 4;
    image.pixels.resize(size_t{image.width} * image.height * 4);
    const auto* start = static_cast<const uint8_t*>(mapped) + layout.offset;
    for (uint32_t r = 0; r < image.height; ++r) {
        uint8_t* row = image.pixels.data() + size_t{r} * image.width * 4;
        std::memcpy(row, start + r * layout.rowPitch, size_t{image.width} * 4);
        for (uint32_t c = 0; c < image.width; ++c) row[c * 4 + 3] = 255;
    }
    vmaUnmapMemory(device.allocator, target.readBack.allocation);
    return image;
}

}  // namespace

t3d::Image CaptureViewFrame(TVView& view)
{
    t3d::Image image;
    if (!view.device || !view.device->device.ready || view.width < 1.0f || view.height < 1.0f) return image;
    TVulkan& device = *view.device;
    RenderTarget& target = device.pickTarget;
    device.deviceLock.Lock();
    float kept[4];
    std::copy(view.readRect, view.readRect + 4, kept);
    const float whole[4] = {0.0f, 0.0f, view.width, view.height};
    std::copy(whole, whole + 4, view.readRect);
    const uint8_t picking = view.picking;
    view.picking = 0;
    uint32_t samples = 1;
    target.SetSampleCount(1, samples);
    if (target.Render(view) && target.key.colorFormat == VK_FORMAT_R8G8B8A8_UNORM) image = ReadBackPixels(target);
    view.picking = picking;
    std::copy(kept, kept + 4, view.readRect);
    device.deviceLock.Unlock();
    return image;
}

bool SaveViewFrame(TVView& view, const std::string& path)
{
    const t3d::Image frame = CaptureViewFrame(view);
    return !frame.pixels.empty() && te3d::WriteImagePng(frame, path);
}

}  // namespace tgl
