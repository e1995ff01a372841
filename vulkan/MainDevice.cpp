// Start-up and active scene of the add-on's device.
#include "vulkan/MainDevice.h"

#include "vulkan/VulkanCalls.h"
#include "vulkan/VulkanUnavailable.h"

namespace tegl {

// Builds the device from fixed requirements, switches the scene its views draw and tears
// everything down again. The constructor links the shared active-scene record to this device's gpu
// member before Startup runs Init. The destructor tests the logical device before its Vulkan
// calls, because start-up may have failed.
tgl::DeviceRequirements MainDeviceRequirements()
{
    tgl::DeviceRequirements requirements;
    requirements.wideLines = {false, 100};
    requirements.sampleRateShading = {false, 100};
    requirements.surfaceFormats = {{VK_FORMAT_R8G8B8A8_UNORM, VK_COLOR_SPACE_SRGB_NONLINEAR_KHR, 100},
                                   {VK_FORMAT_B8G8R8A8_UNORM, VK_COLOR_SPACE_SRGB_NONLINEAR_KHR, 100}};
    requirements.depthFormats = {{VK_FORMAT_D32_SFLOAT_S8_UINT, 0}, {VK_FORMAT_D24_UNORM_S8_UINT, 0}};
    requirements.depthFormatRequired = true;
    return requirements;
}

TVulkan::TVulkan() : activeScene(MainActiveScene())
{
    activeScene.context = &gpu;
    Startup();
}

TVulkan::~TVulkan()
{
    // Vulkan forbids destroying objects that pending work still uses, so the wait precedes the
    // release of atlases, layouts and render passes.
    if (device.logicalDevice) tgl::Vk().vkDeviceWaitIdle(device.logicalDevice);
    DestroyFontAtlases();
    if (device.logicalDevice) {
        for (tgl::DescriptorLayout* layout :
             {&layouts.matrices3DLayout, &layouts.materialLayout, &layouts.textureLayout, &layouts.settingsLayout,
              &layouts.viewSizeLayout, &layouts.fontLayout})
            if (layout->setLayout)
                tgl::Vk().vkDestroyDescriptorSetLayout(device.logicalDevice, layout->setLayout, nullptr);
        DestroyRenderPasses();
    }
    // The record is not owned here and would keep a dangling pointer; a context set by another
    // device stays.
    if (activeScene.context == &gpu) activeScene.context = nullptr;
}

void TVulkan::Startup()
{
    Init("myApp", MainDeviceRequirements(), true, tgl::VulkanLogPath(), 0);
    ReportVulkanUnavailable(*this, false);
}

void TVulkan::SetActiveScene(t3d::Scene* scene)
{
    deviceLock.Lock();
    // The views hear of the change before the scene is replaced, so that they can still
    // let go of what they hold of the old one.
    if (!IsActiveScene(activeScene, scene)) {
        gpu.changeFlags = 1;
        NotifyViews(tgl::kEventActiveSceneChanged, 0, 0);
        // The qualified name picks the free function; unqualified, it would find this member.
        tegl::SetActiveScene(activeScene, scene);
    }
    deviceLock.Unlock();
}

}  // namespace tegl
