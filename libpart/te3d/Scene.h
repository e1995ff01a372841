// te3d::Scene: the export scene, which replaces t3d::Scene in the class registry. Beside
// its two members it holds what the device layer, the library-part writer and the GDL
// output keep per scene. Scenes are built only by its constructor: the registry's
// factory for "Scene" makes nothing.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation/Guid.h"
#include "foundation/Mutex.h"
#include "platform/host/HostRecords.h"
#include "t3d/Image.h"
#include "t3d/Scene.h"
#include "vulkan/scene/GpuBlock.h"
#include "vulkan/scene/TexturePoolOwner.h"

namespace DG {
class Icon;
}

namespace te3d {

class Texture;

class Scene : public t3d::Scene {
public:
    Scene();
    ~Scene() override;

    const tclass::ClassInfo* GetClassInfo() const override { return &StaticClassInfo(); }

    // The first CoordConversion component's matrix, without translation; identity without one.
    tvect::Transform<double> ConversionMatrix() const override;
    // The conversion first, then the locator's own placement.
    tvect::Transform<double> LocalMatrix() const override;

    bool showBoundingBox = false;
    tutil::Guid loaderGuid;  // the loader that read the scene

    // Device data of the active scene, made by its first frame. The material block holds
    // 13 entries at first, entry 0 the default material; the pool's slot 0 is the default
    // texture. False when the block or the default texture could not be made: the next
    // frame tries again.
    bool CreateMaterialBlock(GpuContext& device);
    // With `enable`: every material and texture loses its device data and returns to no
    // slot, the host materials' textures are deleted, and block and pool are freed.
    void ReleaseDeviceData(bool enable);
    // The preview picture scaled into a square of `size` pixels with `margin` on each side,
    // over a faint black; cached.
    const DG::Icon& GetPreviewIcon(uint32_t size, uint32_t margin);
    // The item list's pictures of the scene: the thumbnail centred on a transparent
    // square, and the same with its alpha lowered for scenes that are not active; built
    // once and kept, empty without a thumbnail.
    const DG::Icon& GetThumbnailIcon();
    const DG::Icon& GetDimmedThumbnailIcon();

    // Not saved.
    GpuBlock materialBlock;                               // entries of 112 bytes
    tgl::TexturePoolOwner texturePool{nullptr, nullptr};  // made by the device at the first frame
    std::vector<std::unique_ptr<Texture>> hostTextures;   // of materials taken from host materials, by path
    std::unique_ptr<DG::Icon> previewIcon;
    t3d::Image snapshot;     // the preview picture, also the library part's and the thumbnail
    t3d::Image squareImage;  // the thumbnail on its transparent square, with the icons
    std::unique_ptr<DG::Icon> thumbnailIcon, dimmedThumbnailIcon;
    t3d::Image floorImage;
    t3d::Image itemPreview;
    std::string thumbnailPath;
    bool gdlPrepared = false;
    tutil::Mutex output2DLock;  // taken before output3DLock
    tutil::Mutex output3DLock;
    Scene* sourceScene = nullptr;  // not owned
    API_Element hostElement;       // the placed object an editor scene was opened from

    struct Dress : t3d::Locator::Dress {
        Dress();
    };

    static tclass::ClassInfo& StaticClassInfo();
    static void RegisterClass();
};

}  // namespace te3d
