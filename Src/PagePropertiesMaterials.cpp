// Host material attributes from the property page's internal materials: one run names each
// by the naming rule, asks what to do with a name the project holds already, writes the
// textures first when asked to, creates or overwrites the attributes and, when asked to,
// makes the scene materials use them.
#include <algorithm>
#include <array>

#include "LIB_ArchiCad/UIContext.h"
#include "Src/Globals.h"
#include "Src/OverwriteOrRename.h"
#include "Src/PageProperties.h"
#include "Src/achost/HostAttributes.h"
#include "foundation/Color.h"
#include "foundation/Paths.h"
#include "import/SceneDocument.h"
#include "libpart/LibraryPartWriter.h"
#include "libpart/NamingRule.h"
#include "libpart/te3d/Material.h"
#include "libpart/te3d/Scene.h"
#include "t3d/Texture.h"
#include "t3d/TexturePlacement.h"

namespace ui {

namespace {

enum Answer : int16_t { overwrite = 1, skip = 2, overwriteAll = 3, skipAll = 4 };

// The textures of the materials' first placements that are shown, each once.
std::vector<t3d::Texture*> TexturesOf(const tclass::ObjectList& materials)
{
    std::vector<t3d::Texture*> textures;
    for (tclass::Class* object : materials) {
        auto* material = dynamic_cast<t3d::Material*>(object);
        t3d::Texture* texture = material ? material->GetTexture(false) : nullptr;
        if (!texture || !texture->IsVisible()) continue;
        if (std::find(textures.begin(), textures.end(), texture) == textures.end()) textures.push_back(texture);
    }
    return textures;
}

// The emissive colour with its brightness scaled by the emission factor.
std::array<float, 3> EmissionColour(const t3d::Material& material)
{
    tvect::V3<float> hsv = tvect::RgbToHsv(material.emissive);
    hsv.z *= material.emissiveAtt;
    const tvect::V3<float> rgb = tvect::HsvToRgb(hsv);
    return {rgb.x, rgb.y, rgb.z};
}

achost::MaterialValues HostValues(const t3d::Material& material, const std::string& name)
{
    achost::MaterialValues values;
    values.name = name;
    values.ambient = material.ambient;
    values.surfaceColour = {material.diffuse.x, material.diffuse.y, material.diffuse.z};
    values.diffuse = material.diffuseAtt;
    values.specularColour = {material.specular.x, material.specular.y, material.specular.z};
    values.specular = material.specularAtt;
    values.shininess = material.shininess;
    values.transparency = material.transparentFactor;
    values.emissionColour = EmissionColour(material);
    values.emissionAttenuation = 0;
    values.textureWidth = values.textureHeight = 1.0;
    const t3d::TexturePlacement* placement = material.FindSlotOfChannel();
    if (const t3d::Texture* texture = placement ? material.GetTexture(true) : nullptr) {
        values.texturePath = tutil::FileName(texture->path.empty() ? std::string() : texture->path[0], false);
        values.textureWidth = placement->scale.x;
        values.textureHeight = placement->scale.y;
    }
    values.alphaAsBump = material.textureAlphaAsBump;
    values.alphaAsTransparency = material.textureAlphaAsTransparency;
    return values;
}

}  // namespace

std::vector<std::string> PageProperties::CreateHostMaterials()
{
    std::vector<std::string> failed;
    plugin::Globals& globals = plugin::Globals::Instance();
    te3d::Scene* scene = globals.Document().ActiveScene();
    const tclass::ObjectList* materials = ObjectsOf(te3d::Material::StaticClassInfo());
    if (!scene || !materials) return failed;

    if (globals.importTextures)
        LibraryPartWriter::WriteTextures(*scene, globals.partFolders, TexturesOf(*materials), false,
                                         &AskOverwriteOrRename);

    std::vector<std::pair<t3d::Material*, int16_t>> created;  // in list order
    bool overwriteAllSet = false, skipAllSet = false;
    for (tclass::Class* object : *materials) {
        auto* material = dynamic_cast<t3d::Material*>(object);
        if (!material) continue;
        created.emplace_back(material, int16_t{0});
        std::string name = NamingRule::Expand(scene, globals.materialNamingRule, material->GetName());
        bool taken = overwriteAllSet;
        API_AttributeRecord existing;
        if (!overwriteAllSet && achost::FindAttribute(name, existing, false)) {
            taken = true;
            created.back().second = existing.header.index;
            if (skipAllSet) continue;
            const int16_t answer = PageOverwriteOrRename::Ask(
                "createACMaterial", "Tessaline - Material with same name already exists in project",
                PageOverwriteOrRename::modeMaterial, name, materials->size() > 1);
            if (answer == skipAll) skipAllSet = true;
            if (answer == overwriteAll) overwriteAllSet = true;
            // Only an overwrite overwrites: a question closed without an answer skips too.
            if (answer != overwrite && answer != overwriteAll) continue;
        }
        const int16_t index = achost::CreateMaterial(HostValues(*material, name), taken);
        created.back().second = index;
        // A rule that gives no name is told by the material's own.
        if (index == 0) failed.push_back(name.empty() ? material->GetName() : name);
    }

    if (globals.autoAssignCreatedMaterials) {
        for (const auto& [material, index] : created) {
            if (index == 0) continue;
            material->ACmaterial = index;
            material->type = 1;
        }
        Post("item_selectionChanged");
        Post("itemValueBasicChanged");
    }
    return failed;
}

}  // namespace ui
