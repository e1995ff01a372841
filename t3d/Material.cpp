// The material: construction, its texture lookup, saved members and registration.
#include "t3d/Material.h"

#include "t3d/Base.h"
#include "t3d/Registration.h"
#include "t3d/Slot.h"
#include "t3d/Texture.h"
#include "t3d/TexturePlacement.h"
#include "tclass/MemberOffset.h"

namespace t3d {

// Sets up a material's components, finds its texture and declares the members that are saved. The
// texture is reached in steps: the first TexturePlacement component, that placement's "Texture"
// slot, then the slot's first link. The Dress constructor ties member names to field offsets, and
// RegisterClass hands it to the class registry. The assertion guards the field layout: four float
// triples from diffuse to reflective take 48 bytes and seven floats up to transparentFactor take
// 28, together 76, so a field added or resized between them stops the build.
static_assert(TCLASS_OFFSET(Material, transparentFactor) + sizeof(float) - TCLASS_OFFSET(Material, diffuse) == 76,
              "loader plug-ins write the surface values as one 76-byte block");

Material::Material()
{
    if (Base* base = CreateThroughRegistry<Base>(Base::StaticClassInfo())) {
        AddComponent(base);
    }
    AddDestSlot("GeomPart");
}

TexturePlacement* Material::AddTexturePlacement()
{
    TexturePlacement* made = CreateThroughRegistry<TexturePlacement>(TexturePlacement::StaticClassInfo());
    if (made != nullptr) {
        // Appended last, so if the material already has a placement, FindSlotOfChannel and
        // GetTexture go on using the earlier one.
        AddComponent(made);
    }
    return made;
}

TexturePlacement* Material::FindSlotOfChannel() const
{
    for (Item* entry : components) {
        if (IsKind(TexturePlacement::StaticClassInfo(), entry)) {
            return static_cast<TexturePlacement*>(entry);
        }
    }
    return nullptr;
}

Texture* Material::GetTexture(bool onlyShown) const
{
    const TexturePlacement* placement = FindSlotOfChannel();
    if (placement == nullptr || (onlyShown && disableTexture)) {
        return nullptr;
    }
    const DestSlot* slot = placement->FindDestSlot("Texture");
    if (slot == nullptr || slot->components.empty()) {
        return nullptr;
    }
    // Only the first link counts: if it is not a Texture the answer is null, even when a later
    // link is one.
    ItemX* linked = slot->LinkedItem(0);
    Texture* texture = IsKind(Texture::StaticClassInfo(), linked) ? static_cast<Texture*>(linked) : nullptr;
    // Visibility matters only with onlyShown; without it a hidden or disabled texture is still
    // returned.
    if (onlyShown && texture != nullptr && !texture->IsVisible()) {
        return nullptr;
    }
    return texture;
}

Material::Dress::Dress()
{
    name = "Material";
    // An entry's place in the list is the value of the field, so 0 is "internal" and 1 is "AC";
    // reordered entries would no longer match the values the field holds.
    AddEnumMember("type", TCLASS_OFFSET(Material, type),
                  {{"internal", "Internal", ""}, {"AC", "ARCHICAD material", ""}});
    AddInt16Var("ACmaterial", TCLASS_OFFSET(Material, ACmaterial));
    AddFloatVar("diffuseAtt", TCLASS_OFFSET(Material, diffuseAtt), 2);
    AddFloat3Var("diffuse", TCLASS_OFFSET(Material, diffuse));
    AddFloatVar("ambient", TCLASS_OFFSET(Material, ambient), 2);
    AddFloatVar("specularAtt", TCLASS_OFFSET(Material, specularAtt), 2);
    AddFloat3Var("specular", TCLASS_OFFSET(Material, specular));
    AddFloatVar("shininess", TCLASS_OFFSET(Material, shininess), 2);
    AddFloatVar("transparentFactor", TCLASS_OFFSET(Material, transparentFactor), 2);
    AddBoolVar("disableTexture", TCLASS_OFFSET(Material, disableTexture));
    AddBoolVar("textureAlphaAsBump", TCLASS_OFFSET(Material, textureAlphaAsBump));
    AddBoolVar("textureAlphaAsTransparency", TCLASS_OFFSET(Material, textureAlphaAsTransparency));
    AddEnumMember("mode2D", TCLASS_OFFSET(Material, mode2D),
                  {{"flat", "Fill Color", ""},
                   {"flat_shaded", "Flat", ""},
                   {"toon", "Toon", ""},
                   {"shaded", "Shaded", ""},
                   {"noFill", "No Fill", ""}});
    AddInt16Var("pen", TCLASS_OFFSET(Material, pen));
    AddFloatVar("contourThickness", TCLASS_OFFSET(Material, contourThickness), 0);
    AddFloat3VarB("contourColor", TCLASS_OFFSET(Material, contourColor));
    AddFloat3VarB("fillColor", TCLASS_OFFSET(Material, fillColor));
    AddBoolVar("enableFillTexture", TCLASS_OFFSET(Material, enableFillTexture));
}

tclass::ClassInfo& Material::StaticClassInfo()
{
    static tclass::ClassInfo record;
    return record;
}

void Material::RegisterClass()
{
    tclass::ClassInfo::RegisterUnder(StaticClassInfo(), &ItemX::StaticClassInfo(), "Material", "", 0, new Dress, false,
                                     &MakeInstance<Material>);
}

}  // namespace t3d
