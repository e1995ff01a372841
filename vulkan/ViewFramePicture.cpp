// A view's frame read back from the picking target's host-visible image.
#include "vulkan/ViewFramePicture.h"

#include <algorithm>

#include "libpart/te3d/TextureImages.h"
#include "vulkan/OneShotCommands.h"
#include "vulkan/TVView.h"
#include "vulkan/TVulkan.h"
#include "vulkan/VulkanCalls.h"
#include "vulkan/VulkanDevice.h"

namespace tgl {

// Lends the view temporary settings, draws it off-screen through the device's pick target and
// copies the pixels out of mapped memory. CaptureViewFrame holds the device lock from before it
// changes readRect and picking until both are restored, because PickAt changes the same fields and
// target under that lock. An early exit or a failed render leaves an image without pixels, which
// SaveViewFrame reports as false.
void ReadTargetPixels(const RenderTarget& target, bool cropToAlpha, bool flipRows, t3d::Image& image)
{
    image.Free();
    if (!target.readBack.image || target.readSize[0] == 0 || target.readSize[1] == 0) return;
    VulkanDevice& device = *target.commands->device;
    const VkImageSubresource subresource{VK_IMAGE_ASPECT_COLOR_BIT, 0, 0};
    VkSubresourceLayout layout{};
    // The driver chooses where the rows start and how far apart they lie, so a 100-pixel RGBA row
    // of 400 bytes may take 512. FromPixels needs both values to skip the padding.
    Vk().vkGetImageSubresourceLayout(device.logicalDevice, target.readBack.image, &subresource, &layout);
    void* mapped = nullptr;
    if (vmaMapMemory(device.allocator, target.readBack.allocation, &mapped) != VK_SUCCESS) return;
    image.FromPixels(static_cast<const uint8_t*>(mapped) + layout.offset, layout.rowPitch, target.readSize[0],
                     target.readSize[1], cropToAlpha, flipRows);
    vmaUnmapMemory(device.allocator, target.readBack.allocation);
}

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
    // Other colour formats give no picture, since the alpha loop below relies on four bytes per
    // pixel with alpha as the fourth.
    if (target.Render(view) && target.key.colorFormat == VK_FORMAT_R8G8B8A8_UNORM) {
        ReadTargetPixels(target, false, false, image);
        // The view clears alpha to 0, which a window shows as opaque: so does the picture.
        for (size_t alpha = 3; alpha < image.pixels.size(); alpha += 4) image.pixels[alpha] = 255;
    }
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
