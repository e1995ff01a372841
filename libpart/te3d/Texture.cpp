// The export texture: its image, its slot in the active scene's texture pool and its
// registration, sharing the scene texture's member list.
#include "libpart/te3d/Texture.h"

#include "libpart/te3d/Material.h"
#include "libpart/te3d/Scene.h"
#include "libpart/te3d/TextureImages.h"
#include "platform/dg/DGIcon.h"
#include "t3d/Registration.h"
#include "vulkan/scene/SceneDeviceCalls.h"

namespace te3d {

// Links a texture's picture with its slot in the active scene's texture pool. AcquireDeviceSlot
// loads the picture on demand and passes it to the installed upload call; ReleaseDeviceData gives
// up both and makes the materials that use the texture drop their previews. The registration
// reuses the member list of t3d::Texture.
Texture::Texture() { image = std::make_unique<t3d::Image>(); }

Texture::~Texture() = default;

void Texture::AcquireDeviceSlot(Scene& activeScene)
{
    LoadImageFile(*this, false);
    if (!image || image->pixels.empty()) return;
    GpuContext* context = activeScene.materialBlock.context;
    const tgl::SceneDeviceCalls& calls = tgl::InstalledSceneDeviceCalls();
    // Without a pool, an uploader or an installed upload call the handle stays as it was, and a
    // later call can try again.
    if (!activeScene.texturePool || !context || !context->gpuUploader || !calls.uploadTexture) return;
    calls.uploadTexture(*activeScene.texturePool, *context->gpuUploader, deviceHandle, *image);
}

void Texture::ReleaseDeviceData()
{
    deviceHandle.Release();
    // Must go with the freed picture: while the flag is set, LoadImageFile returns early and the
    // texture would stay empty.
    imageLoaded = false;
    if (image) image->Free();
    treeIcon.reset();
    previewIcon.reset();
    for (t3d::Material* material : GetMaterials())
        if (auto* user = dynamic_cast<Material*>(material)) user->InvalidatePreview();
}

void Texture::ReleaseAndReset()
{
    ReleaseDeviceData();
    deviceHandle.index = tgl::kSlotNone;
}

tclass::ClassInfo& Texture::StaticClassInfo()
{
    static tclass::ClassInfo record;
    return record;
}

void Texture::RegisterClass()
{
    tclass::ClassDress* dress = t3d::Texture::StaticClassInfo().dress;
    tclass::ClassInfo::RegisterUnder(StaticClassInfo(), &t3d::Texture::StaticClassInfo(), "Texture", "", 0,
                                     dress ? dress : new t3d::Texture::Dress, true, &t3d::MakeInstance<Texture>);
}

}  // namespace te3d
