// te3d::Texture: the export texture, which replaces t3d::Texture in the class registry.
// It owns the texture's pixel image from construction and keeps the device layer's
// state of the texture.
#pragma once

#include <cstdint>

#include "t3d/Texture.h"

namespace te3d {

class Texture : public t3d::Texture {
public:
    Texture();

    const tclass::ClassInfo* GetClassInfo() const override { return &StaticClassInfo(); }

    // Not saved. 0x8000: no device slot.
    int16_t deviceState = static_cast<int16_t>(0x8000);
    void* deviceWords[3] = {nullptr, nullptr, nullptr};  // the device layer's

    static tclass::ClassInfo& StaticClassInfo();
    static void RegisterClass();
};

}  // namespace te3d
