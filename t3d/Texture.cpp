// The texture: construction, the placements and materials that use it, its saved
// path lists and registration.
#include "t3d/Texture.h"

#include "t3d/Base.h"
#include "t3d/Material.h"
#include "t3d/Registration.h"
#include "t3d/Slot.h"
#include "tclass/MemberOffset.h"

namespace t3d {

// Builds a texture with its Base component and placement slot, and finds its users by walking the
// links: slot to placement, placement to owner, owner kept when it is a Material. GetPlacements
// looks the slot up by name, so the string there must match the one given here.
Texture::Texture()
{
    // Goes through the registry so that a class replacing Base is made instead; when that yields
    // null the texture simply has no Base component.
    if (Base* base = CreateThroughRegistry<Base>(Base::StaticClassInfo())) {
        AddComponent(base);
    }
    AddSrcSlot("TexturePlacement");
}

Texture::~Texture()
{
    imageLoaded = false;
    image.reset();
}

bool Texture::CopyFrom(const Item* source, CopyMap* map)
{
    if (!ItemX::CopyFrom(source, map)) return false;
    // Reached only after ItemX accepted the copy. The assignment shares the picture; image and
    // imageLoaded are not touched here.
    if (const auto* other = dynamic_cast<const Texture*>(source)) embedded = other->embedded;
    return true;
}

std::vector<ItemX*> Texture::GetPlacements() const
{
    std::vector<ItemX*> placements;
    if (const SrcSlot* slot = FindSrcSlot("TexturePlacement")) {
        for (std::size_t i = 0; i < slot->components.size(); ++i) {
            // LinkedItem may return null, which is stored as it is, so callers must test each
            // entry.
            placements.push_back(slot->LinkedItem(i));
        }
    }
    return placements;
}

std::vector<Material*> Texture::GetMaterials() const
{
    std::vector<Material*> materials;
    for (const ItemX* placement : GetPlacements()) {
        ItemX* placementOwner = placement ? placement->GetOwner() : nullptr;
        if (IsKind(Material::StaticClassInfo(), placementOwner)) {
            materials.push_back(static_cast<Material*>(placementOwner));
        }
    }
    return materials;
}

Texture::Dress::Dress()
{
    name = "Texture";
    // Both members are vectors, hence listFlag on the entry each call returns.
    AddStringVar("path", TCLASS_OFFSET(Texture, path))->flags |= listFlag;
    AddInt16Var("pathSource", TCLASS_OFFSET(Texture, pathSource))->flags |= listFlag;
}

tclass::ClassInfo& Texture::StaticClassInfo()
{
    static tclass::ClassInfo record;
    return record;
}

void Texture::RegisterClass()
{
    tclass::ClassInfo::RegisterUnder(StaticClassInfo(), &ItemX::StaticClassInfo(), "Texture", "", 0, new Dress, false,
                                     &MakeInstance<Texture>);
}

}  // namespace t3d
