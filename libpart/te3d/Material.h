// te3d::Material: the export material, which replaces t3d::Material in the class
// registry. It adds no saved member, only the device layer's state of the material.
#pragma once

#include <cstdint>
#include <memory>

#include "t3d/Material.h"

namespace DG {
class Icon;
}

namespace te3d {

class Material : public t3d::Material {
public:
    const tclass::ClassInfo* GetClassInfo() const override { return &StaticClassInfo(); }

    // Not saved. 0x8000: no device slot; the device layer negates a non-negative word
    // to mark the material stale.
    int16_t deviceState = static_cast<int16_t>(0x8000);
    bool uploaded = false;
    std::unique_ptr<DG::Icon> previewIcons[2];  // the device layer's cached previews

    // Out of line, where the icon class is complete.
    Material();
    ~Material() override;

    // The device data goes stale (a non-negative state word is negated), the upload flag
    // is cleared and both preview icons are deleted.
    void InvalidatePreview();

    static tclass::ClassInfo& StaticClassInfo();
    static void RegisterClass();
};

}  // namespace te3d
