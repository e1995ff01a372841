// The installed scene device calls, and the texture handle's release through them.
#include "vulkan/scene/SceneDeviceCalls.h"

namespace tgl {

namespace {

SceneDeviceCalls installed{};

}  // namespace

void InstallSceneDeviceCalls(const SceneDeviceCalls& calls) { installed = calls; }

const SceneDeviceCalls& InstalledSceneDeviceCalls() { return installed; }

void TextureHandle::Release()
{
    if (SlotOf(index) >= 0 && installed.releaseTexture) installed.releaseTexture(*this);
    index = kNone;
}

}  // namespace tgl
