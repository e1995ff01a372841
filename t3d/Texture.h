// t3d::Texture: a scene component naming an image file and, once loaded, holding its
// pixels; linked to the texture placements that use it through its
// "TexturePlacement" slot.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "t3d/Image.h"
#include "t3d/ItemX.h"

namespace t3d {

class Material;
struct EmbeddedImage;

class Texture : public ItemX {
public:
    // Base, "TexturePlacement" SrcSlot.
    Texture();
    ~Texture() override;

    const tclass::ClassInfo* GetClassInfo() const override { return &StaticClassInfo(); }

    // The saved members, and the embedded picture, which copies share.
    using ItemX::CopyFrom;
    bool CopyFrom(const Item* source, CopyMap* map) override;

    // Every item linked to the "TexturePlacement" slot.
    std::vector<ItemX*> GetPlacements() const;
    // The owner of each placement that is a material; once per placement.
    std::vector<Material*> GetMaterials() const;

    // Entry 0: the path in use (a normalised file path, a file in the host library, or
    // the model's reference to a picture it embeds); entry 1: the source it came from.
    std::vector<std::string> path{"", ""};
    // Entry 0 is 1 when path entry 0 names a file in the host library.
    std::vector<std::int16_t> pathSource{0, 0};
    std::unique_ptr<Image> image;  // made by the export texture
    bool imageLoaded = false;      // set once the image has been read from the path
    // Not saved: the picture the model file held, when path entry 0 is the model's
    // reference to it rather than a file.
    std::shared_ptr<const EmbeddedImage> embedded;

    struct Dress : tclass::ClassDress {
        Dress();
    };

    static tclass::ClassInfo& StaticClassInfo();
    static void RegisterClass();
};

}  // namespace t3d
