// tegl::TVulkan: the add-on's device. Constructing it starts Vulkan at once; when that
// fails it stays alive without a device and the add-on runs with its views disabled.
#pragma once

#include "vulkan/TVulkan.h"
#include "vulkan/scene/ActiveScene.h"

namespace tegl {

class TVulkan : public tgl::TVulkan {
public:
    TVulkan();
    ~TVulkan() override;

    bool CreateDescriptorLayouts() override;
    // Requirements, log path, Init, then the Vulkan-unavailable report.
    void Startup();
    // Makes the scene (or none) the device's active scene, under the device lock.
    void SetActiveScene(t3d::Scene* scene);

    ActiveSceneRecord& activeScene;  // the process's record; the views draw its scene
};

// The requirements the add-on's device is chosen by.
tgl::DeviceRequirements MainDeviceRequirements();

}  // namespace tegl
