// The material preview scene given a material, rendered, and returned to its own state.
#include "libpart/te3d/MaterialPreview.h"

#include "foundation/ErrorLog.h"
#include "foundation/Mutex.h"
#include "libpart/te3d/Material.h"
#include "libpart/te3d/Scene.h"
#include "libpart/te3d/Texture.h"
#include "t3d/Registration.h"
#include "t3d/TexturePlacement.h"
#include "vulkan/scene/DeviceLock.h"

namespace te3d {

namespace {

MaterialPreviewCalls& Installed()
{
    static MaterialPreviewCalls calls;
    return calls;
}

Material* FirstMaterial(const Scene& scene)
{
    for (t3d::Item* item : scene.components)
        if (auto* material = dynamic_cast<Material*>(item)) return material;
    return nullptr;
}

// The given texture on the preview material: a new texture of the scene, linked to the
// preview material's placement, with the given placement's and texture's members. Null
// when no texture or placement can be made.
Texture* LendTexture(Scene& scene, Material& preview, const t3d::Material& material, const t3d::Texture& texture)
{
    t3d::TexturePlacement* placement = preview.FindSlotOfChannel();
    if (!placement) placement = preview.AddTexturePlacement();
    auto* lent = t3d::CreateThroughRegistry<Texture>(t3d::Texture::StaticClassInfo());
    if (!placement || !lent) {
        delete lent;
        return nullptr;
    }
    scene.AddComponent(lent);
    t3d::ItemX::LinkSlots(placement, "TexturePlacement", lent, "Texture");
    if (const t3d::TexturePlacement* given = material.FindSlotOfChannel()) placement->tclass::Class::CopyFrom(*given);
    lent->tclass::Class::CopyFrom(texture);
    // A picture the model file embeds is no member, but it is the texture's image.
    lent->embedded = texture.embedded;
    return lent;
}

}  // namespace

void InstallMaterialPreview(const MaterialPreviewCalls& calls) { Installed() = calls; }

const MaterialPreviewCalls& InstalledMaterialPreview() { return Installed(); }

std::unique_ptr<t3d::Image> RenderPreview(const t3d::Material& material, uint32_t width, uint32_t height,
                                          int32_t& status)
{
    const MaterialPreviewCalls& calls = Installed();
    if (!calls.previewScene || !calls.renderFitted) {
        status = PreviewNotAvailable;
        return nullptr;
    }
    if (width == 0 || height == 0) {
        status = PreviewEmptySize;
        return nullptr;
    }
    tutil::ScopedLock lock(tgl::DeviceLock());
    Scene* scene = calls.previewScene();
    if (!scene) {
        status = PreviewSceneMissing;
        return nullptr;
    }
    Material* preview = FirstMaterial(*scene);
    if (!preview) {
        tutil::LogError("RenderPreview", "the material preview scene holds no material");
        status = PreviewSceneWithoutMaterial;
        return nullptr;
    }
    preview->tclass::Class::CopyFrom(material);
    // A fully transparent sphere would show nothing of the material.
    if (preview->transparentFactor > 0.99f) preview->transparentFactor = 0.99f;
    const t3d::Texture* texture = material.GetTexture(true);
    Texture* lent = texture ? LendTexture(*scene, *preview, material, *texture) : nullptr;

    const float red[4] = {1.0f, 0.0f, 0.0f, 1.0f};
    status = static_cast<int32_t>(calls.renderFitted(*scene, width, height, red));

    preview->InvalidatePreview();
    preview->gpuIndex = tgl::kSlotNone;
    if (lent) {
        lent->ReleaseAndReset();
        // Deleting the texture deletes its slot, which unlinks the placement.
        scene->RemoveComponent(lent);
    }
    scene->ReleaseDeviceData(true);
    return std::make_unique<t3d::Image>(scene->snapshot);
}

std::unique_ptr<t3d::Image> Material::RenderPreview(const t3d::Material& material, uint32_t width, uint32_t height,
                                                    int32_t& status)
{
    return te3d::RenderPreview(material, width, height, status);
}

}  // namespace te3d
