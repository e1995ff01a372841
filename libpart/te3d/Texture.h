// te3d::Texture: the export texture, which replaces t3d::Texture in the class registry.
// It owns the texture's pixel image from construction and keeps the device layer's
// state of the texture.
#pragma once

#include <cstdint>
#include <memory>

#include "t3d/Texture.h"
#include "vulkan/scene/TextureHandle.h"

namespace DG {
class Icon;
}

namespace te3d {

class Scene;

class Texture : public t3d::Texture {
public:
    Texture();
    ~Texture() override;

    const tclass::ClassInfo* GetClassInfo() const override { return &StaticClassInfo(); }

    // Not saved: the slot in the active scene's texture pool and the item list's icon.
    tgl::TextureHandle deviceHandle;
    std::unique_ptr<DG::Icon> treeIcon;
    std::unique_ptr<DG::Icon> previewIcon;  // the property page's picture

    // The item list's picture of the texture: its image scaled into a square of `size`
    // pixels with a faint frame and `margin` on each side, built once and kept; an opaque
    // red square when the image cannot be loaded.
    const DG::Icon& GetIcon(uint32_t size, uint32_t margin);
    // The same picture for the property page, kept apart from the item list's size.
    const DG::Icon& GetPreviewIcon(uint32_t size, uint32_t border);

    // Loads the picture when needed and uploads it into a slot of the scene's pool. A
    // texture whose index stays negative is drawn without texture; a failed upload keeps
    // its slot stale, so the next call tries that slot again.
    void AcquireDeviceSlot(Scene& activeScene);
    // Frees the slot and the picture, deletes the icons, and makes every material that
    // uses the texture stale.
    void ReleaseDeviceData();
    void ReleaseAndReset();

    static tclass::ClassInfo& StaticClassInfo();
    static void RegisterClass();
};

}  // namespace te3d
