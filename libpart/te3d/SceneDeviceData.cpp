// A scene's data on the device: the material block with its default entry, the texture
// pool with the default texture, and their release.
#include <cstring>

#include "libpart/te3d/Material.h"
#include "libpart/te3d/Mesh.h"
#include "libpart/te3d/Scene.h"
#include "libpart/te3d/Texture.h"
#include "vulkan/scene/SceneDeviceCalls.h"

namespace te3d {

namespace {

constexpr uint32_t kFirstMaterialEntries = 13;

}  // namespace

bool Scene::CreateMaterialBlock(GpuContext& device)
{
    if (!device.gpuDevice || !device.gpuUploader) return false;
    materialBlock.context = &device;
    materialBlock.elementSize = GpuBlock::kMaterialEntrySize;
    // A block that was never made, or failed to be, starts empty: no material holds an entry of it.
    if (!materialBlock.buffer) materialBlock.usedCount = 0;
    const bool made =
        materialBlock.Create(*device.gpuDevice, tgl::BlockKindOf<Buffer_Material>(), kFirstMaterialEntries);
    const uint32_t entry = materialBlock.usedCount;
    if (materialBlock.ReserveMaterialEntries(entry + 1)) {
        const Buffer_Material standard = DefaultMaterialEntry();
        std::memcpy(static_cast<uint8_t*>(materialBlock.mapped) + size_t{entry} * sizeof standard, &standard,
                    sizeof standard);
    }
    ++materialBlock.usedCount;
    const tgl::SceneDeviceCalls& calls = tgl::InstalledSceneDeviceCalls();
    const bool pooled = calls.resetTexturePool && calls.resetTexturePool(texturePool, *device.gpuDevice,
                                                                         *device.gpuUploader, &device.changeFlags);
    return made && materialBlock.buffer && pooled;
}

void Scene::ReleaseDeviceData(bool enable)
{
    if (!enable) return;
    for (std::unique_ptr<Texture>& texture : hostTextures) texture->ReleaseAndReset();
    hostTextures.clear();
    for (t3d::Item* item : components) {
        if (auto* material = dynamic_cast<Material*>(item)) {
            material->InvalidatePreview();
            material->gpuIndex = tgl::kSlotNone;
        } else if (auto* texture = dynamic_cast<Texture*>(item)) {
            texture->ReleaseAndReset();
        } else if (auto* mesh = dynamic_cast<Mesh*>(item)) {
            // Their blocks would outlive the scene otherwise.
            for (DisplayBufferSet& set : mesh->displaySets) Mesh::ReleaseDisplayBuffers(set);
        }
    }
    materialBlock.Release();
    const tgl::SceneDeviceCalls& calls = tgl::InstalledSceneDeviceCalls();
    if (texturePool && calls.releaseAllTextures) calls.releaseAllTextures(*texturePool);
}

}  // namespace te3d
