// The geometry a GDL answer sends, call by call, through the engine's output interface.
#include "libpart/GdlOutput.h"

#include <algorithm>
#include <cmath>

#include "foundation/Color.h"
#include "libpart/TextureWriting.h"
#include "libpart/te3d/Mesh.h"
#include "t3d/GeomPart.h"
#include "t3d/Material.h"
#include "t3d/Slot.h"
#include "t3d/Texture.h"
#include "t3d/TexturePlacement.h"

namespace GdlOutput {

namespace {

// Turns mesh bodies, materials, hotspots and a filled box into calls on the function table of a
// GDL output interface. A mesh body sends its vertices and edges first, then resolves one material
// index per mesh part, and last sends the polygons, which pick from those indices. Materials pass
// from the model object through a plain value struct into the number arrays the interface takes.
// The functions keep no state of their own: what has been defined so far lives in a map that the
// caller passes in again for each body.
constexpr int32_t kEdgeStatusBase = 262144;

// Hiding turns an even status into the next odd one, and only 0 and 1 are then lifted by the base.
// A stored 0 is sent as 262144, or as 262145 when edges are hidden; a stored 2 is sent as 2, or as
// 3 when hidden.
int32_t SentEdgeStatus(const std::vector<int32_t>& list, size_t edge, bool hideEdges)
{
    // A list that does not cover the edge (empty or stale) counts as "no status".
    int32_t v = edge < list.size() ? list[edge] : 1;
    if (hideEdges && v % 2 == 0) v += 1;
    if (v < 2 && hideEdges) v |= 1;
    return v == 0 || v == 1 ? kEdgeStatusBase + v : v;
}

// An edge side without a polygon holds the invalid index, which goes out as -1.
int32_t PolygonNumber(uint32_t p) { return p == t3d::kInvalidIndex ? -1 : static_cast<int32_t>(p); }

// Only the first link of the slot counts. The kind is checked before the cast because a slot can
// link other items; every miss gives null, which MaterialIndex turns into the default material.
const t3d::Material* PartMaterial(const t3d::GeomPart* part)
{
    const t3d::SrcSlot* slot = part->FindSrcSlot("Material");
    if (slot == nullptr || slot->components.empty()) return nullptr;
    const t3d::ItemX* linked = slot->LinkedItem(0);
    return t3d::Item::IsKind(t3d::Material::StaticClassInfo(), linked) ? static_cast<const t3d::Material*>(linked)
                                                                       : nullptr;
}

}  // namespace

TRANMAT IdentityTransformation()
{
    TRANMAT t;
    t.status = 139;
    return t;
}

// The placement is applied to the points here, while the transformation is only handed on with
// each vertex and polygon. Edges and corners refer to vertices by their position in the position
// map, so every point has to be sent, in that order, even when polygons are thinned out.
void MeshBody(const GDLOutputInterface& out, const te3d::Mesh& mesh, const t3d::MeshData& data,
              const std::vector<int32_t>& edgeStatus, bool hideEdges, double density, int16_t linePen,
              int16_t defaultMaterial, DefinedMaterials& defined, const tvect::Transformd& placement,
              const TRANMAT& transformation)
{
    // Written as a negation so that a NaN density is refused as well; the polygon loop below
    // divides by the density.
    if (!(density > 0) || data.positionMap == nullptr || data.vertexCount == 0) return;
    void* context = out.context3D;
    out.beginBody(context);
    for (const tvect::V3<double>& p : data.positionMap->values) {
        const tvect::V3<double> q = placement.Apply(p);
        out.vertex(context, q.x, q.y, q.z, 0, &transformation);
    }
    for (size_t e = 0; e < data.edges.size(); ++e) {
        const t3d::MeshEdge& edge = data.edges[e];
        // Only at density 1 do the edges name their neighbouring polygons. At any other density
        // the stored polygon numbers need not match what is sent, so both sides are -1 and the
        // status is a fixed 262145, whatever the status list and hideEdges say.
        if (density == 1.0)
            out.edge(context, linePen, 4, static_cast<int32_t>(edge.from), static_cast<int32_t>(edge.to),
                     PolygonNumber(edge.poly0), PolygonNumber(edge.poly1), SentEdgeStatus(edgeStatus, e, hideEdges));
        else
            out.edge(context, linePen, 4, static_cast<int32_t>(edge.from), static_cast<int32_t>(edge.to), -1, -1,
                     kEdgeStatusBase + 1);
    }

    // One index per part, in the order of mesh.parts, because a polygon's group is used as a
    // position in this list. A part without a material must still add its entry, or the later
    // groups would shift.
    std::vector<int16_t> materials;
    for (const t3d::GeomPart* part : mesh.parts)
        materials.push_back(MaterialIndex(out, PartMaterial(part), defaultMaterial, defined));

    const t3d::Map_UV_i* uv = data.uvMap;
    std::vector<int32_t> corners;
    std::vector<double> coordinates;
    size_t sent = 0;
    for (size_t k = 0; k < data.polygons.size(); ++k) {
        // Spreads the sent polygons evenly over the list. At density 0.5 the first threshold is
        // trunc(2.0001) = 2, so polygon 1 is skipped and polygon 2 sent; the next threshold is 4,
        // and so on. The small addend keeps a quotient that rounding left just under a whole
        // number from losing one.
        const double threshold = std::trunc(static_cast<double>(sent + 1) / density + 0.0001);
        if (static_cast<double>(k + 1) < threshold) continue;
        ++sent;
        const t3d::MeshPolygon& polygon = data.polygons[k];
        // Comparing the count with what remains after `first` avoids a sum that could wrap around;
        // the first test keeps that subtraction from going below zero.
        if (polygon.first > data.corners.size() || polygon.count > data.corners.size() - polygon.first)
            continue;  // a polygon beyond the corner table is not sent
        corners.assign(data.corners.begin() + polygon.first, data.corners.begin() + polygon.first + polygon.count);
        coordinates.clear();
        if (uv != nullptr) {
            for (uint32_t j = 0; j < polygon.count; ++j) {
                const size_t corner = polygon.first + j;
                // Texture coordinates have their own index per corner. A corner with no usable
                // index still adds a default pair, so that the list keeps two numbers per corner
                // and stays in step with `corners`.
                const uint32_t index = corner < uv->indices.size() ? uv->indices[corner] : t3d::kInvalidIndex;
                const tvect::V2<float> value = index < uv->values.size() ? uv->values[index] : tvect::V2<float>{};
                coordinates.push_back(value.x);
                coordinates.push_back(value.y);
            }
        }
        int16_t material = defaultMaterial;
        // A negative group, or one beyond the parts, falls back to the default material.
        if (polygon.group >= 0 && static_cast<size_t>(polygon.group) < materials.size())
            material = materials[polygon.group];
        out.polygon(context, linePen, material, 0, static_cast<int32_t>(corners.size()), corners.data(), 0, -1, 0,
                    uv != nullptr ? 4 : 0, 0, nullptr, uv != nullptr ? coordinates.data() : nullptr, &transformation);
    }
}

// A material of type 1 already carries its index and is returned without defining anything; any
// other is copied into MaterialValues and defined anew on each call. MaterialIndex is the way to
// avoid repeated definitions.
int16_t DefineMaterial(const GDLOutputInterface& out, const t3d::Material* material, int16_t defaultIndex)
{
    if (material == nullptr) return defaultIndex;
    if (material->type == 1) return material->ACmaterial;
    MaterialValues v;
    if (const t3d::Texture* texture = material->GetTexture(true)) {
        v.textureName = te3d::LibraryTextureName(*texture);
        const t3d::TexturePlacement* placement = material->FindSlotOfChannel();
        // The scale is taken only together with a texture name; otherwise it stays at 1, 1.
        if (placement && !v.textureName.empty()) v.textureScale = placement->scale;
    }
    // The attenuation scales the HSV value only, so hue and saturation stay. An emissive colour of
    // (1, 0.5, 0) with attenuation 0.5 becomes (0.5, 0.25, 0).
    tvect::V3<float> hsv = tvect::RgbToHsv(material->emissive);
    hsv.z *= material->emissiveAtt;
    v.emission = tvect::HsvToRgb(hsv);
    v.name = material->GetName();
    v.ambient = material->ambient;
    v.diffuse = material->diffuse;
    v.diffuseAtt = material->diffuseAtt;
    v.specular = material->specular;
    v.specularAtt = material->specularAtt;
    v.shininess = material->shininess;
    v.transparentFactor = material->transparentFactor;
    v.alphaAsBump = material->textureAlphaAsBump;
    v.alphaAsTransparency = material->textureAlphaAsTransparency;
    return DefineMaterialRecord(out, v);
}

// The key is the material's address, so the map must not be used after the materials in it are
// gone. Null is answered before the lookup and never stored.
int16_t MaterialIndex(const GDLOutputInterface& out, const t3d::Material* material, int16_t defaultIndex,
                      DefinedMaterials& materials)
{
    if (material == nullptr) return defaultIndex;
    const auto known = materials.find(material);
    if (known != materials.end()) return known->second;
    return materials[material] = DefineMaterial(out, material, defaultIndex);
}

int16_t DefineMaterialRecord(const GDLOutputInterface& out, const MaterialValues& v)
{
    const bool textured = !v.textureName.empty();
    // Slots that are not assigned below stay 0, and the call passes 20 of them with a texture but
    // 17 without.
    double record[20] = {};
    record[0] = textured ? 20.0 : 0.0;
    // Colour components are capped at 1 from above only; the factors further down go out as they
    // are.
    record[1] = std::min(v.diffuse.x, 1.0f);
    record[2] = std::min(v.diffuse.y, 1.0f);
    record[3] = std::min(v.diffuse.z, 1.0f);
    record[4] = v.ambient;
    record[5] = v.diffuseAtt;
    record[6] = v.specularAtt;
    record[7] = v.transparentFactor;
    record[8] = v.shininess;
    record[10] = std::min(v.specular.x, 1.0f);
    record[11] = std::min(v.specular.y, 1.0f);
    record[12] = std::min(v.specular.z, 1.0f);
    record[13] = std::min(v.emission.x, 1.0f);
    record[14] = std::min(v.emission.y, 1.0f);
    record[15] = std::min(v.emission.z, 1.0f);
    double texture[16] = {};
    if (textured) {
        texture[0] = -1.0;
        // The record takes the reciprocal of the placement's scale: a scale of 4 is sent as 0.25.
        // A scale of 0 is sent as 0 instead of being divided by.
        texture[1] = v.textureScale.x != 0 ? 1.0 / v.textureScale.x : 0.0;
        texture[2] = v.textureScale.y != 0 ? 1.0 / v.textureScale.y : 0.0;
        // Two flags in one number: 1 for transparency, 2 for bump, 3 for both.
        texture[3] = (v.alphaAsTransparency ? 1.0 : 0.0) + (v.alphaAsBump ? 2.0 : 0.0);
    }
    const GS::UniString name = GS::UniString::FromUtf8(v.name);
    const GS::UniString textureName = GS::UniString::FromUtf8(v.textureName);
    const int32_t n = out.defineMaterial(out.materialContext, 0, &name, 0, textured ? 20 : 17, record,
                                         textured ? &textureName : nullptr, textured ? 5 : 0, texture, nullptr, 0, 0);
    // Callers get the interface's number with its sign turned: 12 comes back as -12.
    return static_cast<int16_t>(-n);
}

// Unlike DefineMaterialRecord, this returns the interface's number with its sign unchanged.
int16_t AttributeIndex(const GDLOutputInterface& out, const std::string& name)
{
    const GS::UniString text = GS::UniString::FromUtf8(name);
    const GS::UniString empty;
    GDLAttributeRecord record;
    return out.attributeIndex(out.materialContext, 0, &text, 0, &empty, 12, &record, nullptr);
}

void Hotspots2D(const GDLOutputInterface& out, double minX, double minY, double maxX, double maxY, int16_t value1,
                int16_t value5, const TRANMAT& transformation, bool origin)
{
    struct Spot {
        double x, y;
        int32_t id, kind;
    };
    // The ids are fixed per position: 100 to 103 for the corners, 104 for the centre, 105 for the
    // origin. For a box from (0, 0) to (4, 2) the centre spot is at (2, 1).
    const Spot spots[] = {{minX, minY, 100, 2},
                          {maxX, minY, 101, 2},
                          {minX, maxY, 102, 2},
                          {maxX, maxY, 103, 2},
                          {(minX + maxX) / 2, (minY + maxY) / 2, 104, 1},
                          {0, 0, 105, 1}};
    for (const Spot& s : spots) {
        // Ends the loop instead of skipping one spot, so the origin has to stay last in the table.
        if (s.id == 105 && !origin) break;
        out.hotspot2D(out.context2D, 0, value1, 0, value5, s.x, s.y, 0, 0, s.id, 0, 0, 0, s.kind, 0, 0, 0, 0,
                      &transformation);
    }
}

void Hotspots3D(const GDLOutputInterface& out, const tvect::V3<double>& a, const tvect::V3<double>& b,
                const TRANMAT& transformation)
{
    // The bits of i choose the corner: bit 0 for x, bit 1 for y, bit 2 for z. Corner 5 takes x and
    // z from b and y from a, and gets id 105.
    for (int32_t i = 0; i < 8; ++i) {
        const double x = (i & 1) ? b.x : a.x;
        const double y = (i & 2) ? b.y : a.y;
        const double z = (i & 4) ? b.z : a.z;
        out.hotspot3D(out.context3D, 0, x, y, z, 0, 0, 100 + i, 0, 0, 0, 0, 0, 0, 0, 0, &transformation);
    }
}

void FillBox(const GDLOutputInterface& out, const tvect::V3<double>& min, const tvect::V3<double>& max, int16_t value1,
             int16_t borderPen, int16_t fillPen, int16_t backgroundPen, int16_t value5, int16_t value6,
             int16_t fillIndex, const TRANMAT& transformation)
{
    // Runs around the rectangle from the minimum corner through (min.x, max.y), without repeating
    // the first point. The 4 in the call is the length of these two arrays; z is not used.
    const double x[4] = {min.x, min.x, max.x, max.x};
    const double y[4] = {min.y, max.y, max.y, min.y};
    const double zero = 0;
    const int32_t statuses[2] = {0x210021, 0x210021};
    const int16_t zero16 = 0;
    out.fillPolygon(out.context2D, 0, value1, borderPen, value5, value6, 1, 0, 0, 1.0, 1.0, 1.0, 1.0, 0, 0.0, fillIndex,
                    7, 2, 0, fillPen, backgroundPen, 4, x, y, &zero, statuses, 0, 0, &transformation, 0, 0, &zero16);
}

}  // namespace GdlOutput
