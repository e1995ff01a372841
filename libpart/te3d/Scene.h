// te3d::Scene: the export scene, which replaces t3d::Scene in the class registry. Beside
// its two members it holds what the device layer, the library-part writer and the GDL
// output keep per scene. Scenes are built only by its constructor: the registry's
// factory for "Scene" makes nothing.
#pragma once

#include <string>

#include "foundation/Guid.h"
#include "foundation/Mutex.h"
#include "platform/host/HostRecords.h"
#include "t3d/Image.h"
#include "t3d/Scene.h"
#include "vulkan/scene/GpuBlock.h"
#include "vulkan/scene/TexturePoolOwner.h"

namespace te3d {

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

    // Not saved.
    GpuBlock materialBlock;                               // entries of 112 bytes
    tgl::TexturePoolOwner texturePool{nullptr, nullptr};  // made by the device at the first texture
    t3d::Image snapshot;                                  // also the library part's preview picture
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
