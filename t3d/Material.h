// t3d::Material: the surface of the geometry parts linked to its "GeomPart" slot, and
// the owner of the texture placement that names its texture.
#pragma once

#include <cstdint>

#include "foundation/Vector.h"
#include "t3d/ItemX.h"

namespace t3d {

class Texture;
class TexturePlacement;

class Material : public ItemX {
public:
    // Base, "GeomPart" DestSlot.
    Material();

    const tclass::ClassInfo* GetClassInfo() const override { return &StaticClassInfo(); }

    // The texture linked to the material's first texture placement. With onlyShown,
    // null when the texture is disabled here or is hidden.
    Texture* GetTexture(bool onlyShown) const;
    // The texture placement of the texture channel (a material has one: its first
    // placement); null when it has none.
    TexturePlacement* FindSlotOfChannel() const;
    // A new texture placement made through the class registry, appended and owned; null
    // when none can be made.
    TexturePlacement* AddTexturePlacement();

    // Fields in this order; those marked "not saved" are not declared, so neither saved
    // nor copied. From diffuse to transparentFactor they lie back to back (76 bytes),
    // the block a loader plug-in writes at once.
    std::int16_t type = 0;        // 0 "internal", 1 "AC" (a host material)
    std::int16_t ACmaterial = 1;  // host material index used with type 1
    tvect::V3<float> diffuse{0.7f, 0.7f, 0.7f};
    tvect::V3<float> specular{0.1f, 0.1f, 0.1f};
    tvect::V3<float> emissive;    // not saved
    tvect::V3<float> reflective;  // not saved
    float ambient = 0.5f;
    float diffuseAtt = 0.8f;
    float specularAtt = 0.0f;
    float extraFactor = 0.0f;  // not saved
    float emissiveAtt = 0.0f;  // not saved
    float shininess = 0.0f;
    float transparentFactor = 0.0f;  // 0 opaque
    bool disableTexture = false;
    bool textureAlphaAsBump = false;
    bool textureAlphaAsTransparency = true;
    std::int16_t mode2D = 0;  // fill style of the 2D symbol, "flat"
    std::int16_t pen = 4;
    float contourThickness = 2.0f;
    tvect::V3<float> contourColor;
    tvect::V3<float> fillColor{1, 1, 1};
    bool enableFillTexture = false;

    struct Dress : tclass::ClassDress {
        Dress();
    };

    static tclass::ClassInfo& StaticClassInfo();
    static void RegisterClass();
};

}  // namespace t3d
