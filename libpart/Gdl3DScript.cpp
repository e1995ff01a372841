// The 3D script section and the GDL body that draws a scene without the add-on.
#include <algorithm>
#include <cmath>

#include "foundation/Color.h"
#include "libpart/GdlAddOnBlock.h"
#include "libpart/GdlMeshBody.h"
#include "libpart/GdlSceneCache.h"
#include "libpart/GdlText.h"
#include "libpart/LibraryPartWriter.h"
#include "libpart/TextureWriting.h"
#include "libpart/te3d/ItemQueries.h"
#include "libpart/te3d/LibraryObject.h"
#include "libpart/te3d/Mesh.h"
#include "libpart/te3d/Scene.h"
#include "libpart/te3d/TextureImages.h"
#include "platform/host/LibPartInterface.h"
#include "t3d/LocatorWalk.h"
#include "t3d/Material.h"
#include "t3d/Texture.h"
#include "t3d/TexturePlacement.h"

using namespace GdlScript;

namespace {

// Turns a scene into the text of a part's 3D script and hands it to the host as one section.
// Write3DScript chooses by save mode between the plain GDL body and the add-on call, which may
// carry that body as its fallback. BuildGdlBody writes scale, hotspots and pen first, then the
// material definitions, then the meshes, because later statements refer to earlier ones by name.
// The material map filled on the way carries those names into the mesh bodies.
constexpr int16_t kSaveModeGdl = 1;
constexpr int16_t kSaveModeGdlAndTessaline = 2;

// std::clamp lets NaN through, because its comparisons are then false, so NaN is turned into 0
// first. 1.3 becomes 1 and -0.2 becomes 0.
float Clamp01(float value) { return std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f); }

// A zero scale gives 0, which keeps an infinity out of the script text.
float Inverse(float scale) { return scale == 0.0f ? 0.0f : 1.0f / scale; }

// The trailing comma carries the GDL statement on to the next line, so the caller has to write
// another value after it.
std::string Triple(const tvect::V3<float>& c)
{
    return F(Clamp01(c.x)) + "," + F(Clamp01(c.y)) + "," + F(Clamp01(c.z)) + ",";
}

}  // namespace

uint32_t LibraryPartWriter::Write3DScript(te3d::Scene& scene, int16_t saveMode, int hostDetailLevel,
                                          const std::string& pairList)
{
    API_LibPartSectionHeader header;
    header.sectType = HostCode("3DSC");
    // Unlike the 2D section, a refused begin stops here: no text is built and no section is ended.
    if (ACAPI_LibPart_NewSection(&header) != NoError) return 0;
    std::string script;
    if (saveMode == kSaveModeGdl) {
        BuildGdlBody(scene, hostDetailLevel, script);
    } else {
        Line(script, "PRINT \"------ GDL 3D -----------\"");
        Line(script, "LIBRARYGLOBAL (\"LibraryGlobals13\", \"iDetlevelMVO3D\", det)");
        Line(script, "DEFINE MATERIAL \"_refDefault\" 1,");
        Line(script, "0.6,0.6,0.6,");
        Line(script, "1.0,1.0,0.0,0.0,");
        Line(script, "5,");
        Line(script, "0");
        Line(script, "material \"_refDefault\"");
        std::string fallback;
        // Other save modes leave the fallback empty, and AddOnBlock3D then writes its warning text
        // instead.
        if (saveMode == kSaveModeGdlAndTessaline) BuildGdlBody(scene, hostDetailLevel, fallback);
        AddOnBlock3D(script, "tessaline_GDL", "Tessaline", "(Warning: Tessaline GDL addon not loaded)", pairList,
                     fallback);
    }
    // The text is cut at the first null character. Without one, find gives npos, the largest
    // size_t, and min keeps the full size.
    const size_t length = std::min(script.find('\0'), script.size());
    if (length > INT32_MAX) {
        // The section is already begun, so it is ended even though nothing was written to it.
        ACAPI_LibPart_EndSection();
        return 0;
    }
    const bool written = ACAPI_LibPart_WriteSection(static_cast<int32_t>(length), script.data()) == NoError;
    // The end is called after a failed write too. The length is returned when both calls succeed,
    // otherwise 0.
    const bool ended = ACAPI_LibPart_EndSection() == NoError;
    return written && ended ? static_cast<uint32_t>(length) : 0;
}

void LibraryPartWriter::BuildGdlBody(te3d::Scene& scene, int hostDetailLevel, std::string& text)
{
    const SceneBox box = ComputeSceneBox(scene);
    // Stands before the hotspots and groups so that the part's scale parameters act on both.
    Line(text, "MUL _sclX,_sclY,_sclZ");
    Hotspots3D(text, box[0], box[1], box[2], box[3], box[4], box[5]);
    bool hideEdges = false;
    if (const te3d::LibraryObject* settings = te3d::FindLibraryObject(&scene)) {
        // A stored pen of 0 is written as 1. Without settings there is no PEN statement and
        // hideEdges stays false.
        Line(text, "PEN " + I(settings->symbolLinePen != 0 ? settings->symbolLinePen : 1));
        hideEdges = settings->hideEdgeLines;
    }
    MaterialMap materials;
    TextureMap textures;
    const std::vector<t3d::Material*> children = te3d::GetMaterialChildren(&scene);
    for (size_t i = 0; i < children.size(); ++i) {
        const t3d::Material& material = *children[i];
        // A material of type 1 is referred to by its bare number and gets no definition. The
        // others are named by their place among the children: if the second of three has type 1,
        // the names are material_0 and material_2.
        if (material.type == 1) {
            materials[&material] = I(material.ACmaterial);
            continue;
        }
        const std::string name = "material_" + U(i);
        Line(text, "!!! Material:" + CommentText(material.GetName()));
        WriteMaterialDefinition(text, material, name, textures);
        materials[&material] = "\"" + name + "\"";
    }
    // Must run before the walk, which writes the meshes' display copies, and with the same detail
    // level that the walk tests for hidden parts.
    lib::GDLSceneCache::BuildGeometry(scene, hostDetailLevel);
    GroupMap groups;
    WriteLocatorGroups(text, scene, groups, materials, hideEdges, hostDetailLevel, tvect::Transform<double>{});
}

// Writes DEFINE TEXTURE, when one is needed, ahead of DEFINE MATERIAL, whose last line looks the
// texture up by name. An empty file name leaves the material at type 0, without texture lines.
void LibraryPartWriter::WriteMaterialDefinition(std::string& text, const t3d::Material& material,
                                                const std::string& name, TextureMap& textures)
{
    const t3d::Texture* texture = material.GetTexture(true);
    const std::string file = texture ? te3d::LibraryTextureName(*texture) : std::string();
    int32_t type = 0;
    std::string textureName;
    if (!file.empty()) {
        type = 20;
        const t3d::TexturePlacement* placement = material.FindSlotOfChannel();
        // The written sizes are the reciprocals of the placement's scale: a scale of 4 gives 0.25.
        // Without a placement both are 1.
        const float sx = placement ? Inverse(placement->scale.x) : 1.0f;
        const float sy = placement ? Inverse(placement->scale.y) : 1.0f;
        // The two flags add up, so a texture whose alpha serves both uses gets 3.
        const int32_t mask = (material.textureAlphaAsTransparency ? 1 : 0) + (material.textureAlphaAsBump ? 2 : 0);
        // Sizes and mask are part of the key because DEFINE TEXTURE fixes them: one image used at
        // two scales needs two definitions.
        const TextureKey key{texture, sx, sy, mask};
        const auto found = textures.find(key);
        if (found != textures.end()) {
            textureName = found->second;
        } else {
            textureName = "texture_" + U(textures.size());
            textures[key] = textureName;
            Line(text, "DEFINE TEXTURE \"" + textureName + "\" \"" + StringText(file) + "\"," + F(sx) + "," + F(sy) +
                           "," + I(mask) + ", 0");
        }
    }
    // The attenuation scales the brightness alone, so hue and saturation stay: a value of 0.8 with
    // 0.5 becomes 0.4. Triple then cuts the result to 0 to 1.
    tvect::V3<float> hsv = tvect::RgbToHsv(material.emissive);
    hsv.z *= material.emissiveAtt;
    const tvect::V3<float> emission = tvect::HsvToRgb(hsv);
    Line(text, "DEFINE MATERIAL \"" + name + "\" " + I(type) + ",");
    Line(text, Triple(material.diffuse));
    Line(text, F(material.ambient) + "," + F(material.diffuseAtt) + "," + F(material.specularAtt) + "," +
                   F(material.transparentFactor) + ",");
    Line(text, F(material.shininess) + ",");
    Line(text, "0,");
    Line(text, Triple(material.specular));
    Line(text, Triple(emission));
    if (type == 0) {
        Line(text, "0");
    } else {
        Line(text, "0,");
        Line(text, "1,");
        Line(text, "1,");
        Line(text, "IND(TEXTURE, \"" + textureName + "\")");
    }
}

// The group map is shared by the whole walk, so a mesh linked from several locators is defined
// once and placed several times.
void LibraryPartWriter::WriteLocatorGroups(std::string& text, const t3d::Locator& locator, GroupMap& groups,
                                           const MaterialMap& materials, bool hideEdges, int hostDetailLevel,
                                           const tvect::Transform<double>& parent)
{
    t3d::WalkLocators(locator, parent, [&](const t3d::Locator& item, tvect::Transform<double>& world) {
        if (!item.IsVisible()) return false;
        world = tvect::Transform<double>::Combine(item.LocalMatrix(), world);
        for (const t3d::Mesh* linked : item.GetLinkedMeshes("Geometry")) {
            const auto* mesh = dynamic_cast<const te3d::Mesh*>(linked);
            // A hidden part's display copy is not rebuilt and may hold another part's geometry.
            if (!mesh || mesh->PartMode(hostDetailLevel) == te3d::partHidden) continue;
            auto group = groups.find(mesh);
            if (group == groups.end()) {
                // The name is the map's size before the insertion, so groups are called 0, 1, 2 in
                // the order they are first met.
                group = groups.emplace(mesh, U(groups.size())).first;
                Line(text, "");
                Line(text, "!!! Mesh (from locator):" + CommentText(item.GetName()));
                Line(text, "GROUP \"" + group->second + "\"");
                // The body is written with the identity, in the mesh's own coordinates; the XFORM
                // before PLACEGROUP adds the locator's placement. Using world here would apply it
                // twice.
                GdlScript::MeshBody(text, mesh->hostDisplayCopy, mesh->parts, mesh->edgeStatus, hideEdges, materials,
                                    tvect::Transform<double>{});
                Line(text, "ENDGROUP");
            }
            Xform(text, world);
            Line(text, "PLACEGROUP \"" + group->second + "\"");
            // Takes the XFORM off again, so that the next placement does not build on this one.
            Line(text, "DEL 1");
        }
        return true;
    });
}
