// te3d::Material: the export material, which replaces t3d::Material in the class
// registry. It adds no saved member, only the device layer's state of the material.
#pragma once

#include <cstdint>
#include <memory>

#include "t3d/Image.h"
#include "t3d/Material.h"
#include "vulkan/scene/ShaderBlocks.h"
#include "vulkan/scene/TextureHandle.h"

namespace DG {
class Icon;
}

namespace te3d {

class Scene;
class Texture;

class Material : public t3d::Material {
public:
    const tclass::ClassInfo* GetClassInfo() const override { return &StaticClassInfo(); }

    // Not saved. The entry in the active scene's material block: 0 or more an entry,
    // tgl::kSlotNone none, tgl::kSlotFull refused by a full block, -s entry s stale.
    int16_t gpuIndex = tgl::kSlotNone;
    Texture* gpuTexture = nullptr;  // the texture the shaders sample for it; not owned
    std::unique_ptr<DG::Icon> primaryIcon;
    std::unique_ptr<DG::Icon> secondaryIcon;
    std::unique_ptr<DG::Icon> previewSceneIcon;  // the property page's picture

    // Out of line, where the icon class is complete.
    Material();
    ~Material() override;

    // Gives the material an entry of the scene's material block when it has none and
    // writes it. The caller draws with entry 0 while gpuIndex stays negative.
    void UploadToDevice(Scene& activeScene);
    // The entry as the shaders read it; gpuTexture is set on the way.
    Buffer_Material BuildEntry(Scene& activeScene);
    // The entry goes stale (a non-negative index is negated), the texture is dropped and
    // the icons are deleted.
    void InvalidatePreview();

    // Cached preview icons of the first and second preview channel (size and margin in pixels).
    const DG::Icon& GetPrimaryTextureIcon(uint32_t size, uint32_t margin);
    const DG::Icon& GetSecondaryTextureIcon(uint32_t size, uint32_t margin);
    // The material on the preview scene, rendered at size − 2 × border inside a transparent
    // border over a faint black; cached. Empty when no preview could be rendered.
    const DG::Icon& GetPreviewSceneIcon(uint32_t size, uint32_t border);

    // The material's preview picture on the material preview scene (te3d::RenderPreview).
    static std::unique_ptr<t3d::Image> RenderPreview(const t3d::Material& material, uint32_t width, uint32_t height,
                                                     int32_t& status);

    static tclass::ClassInfo& StaticClassInfo();
    static void RegisterClass();
};

// Entry 0 of every material block.
Buffer_Material DefaultMaterialEntry();

}  // namespace te3d
