// The device layer's answers to the scene device calls: buffer release after an idle wait
// and the texture pools of scenes.
#pragma once

#include "vulkan/scene/SceneDeviceCalls.h"

namespace tgl {

const SceneDeviceCalls& DeviceSceneCalls();

}  // namespace tgl
