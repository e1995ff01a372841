// GDL mesh bodies, XFORM and HOTSPOT statements.
#include "libpart/GdlMeshBody.h"

#include <algorithm>

#include "libpart/GdlText.h"
#include "t3d/GeomPart.h"
#include "t3d/Material.h"
#include "t3d/MeshData.h"
#include "t3d/Slot.h"

namespace GdlScript {

namespace {

// Writes a mesh as GDL text, along with the placement and hotspot statements used around it.
// MeshBody lists vertices, then edges, then the polygons of each part, since edges name vertices
// and polygons name edges by number, counted from 1. Polygons may be skipped, but a skipped vertex
// or edge would shift the numbers behind it, so those lists are written whole.
constexpr int32_t kEdgeStatusVisible = 0x40000;

// Null when the slot is missing or links to something other than a material.
const t3d::Material* PartMaterial(const t3d::GeomPart& part)
{
    const t3d::SrcSlot* slot = part.FindSrcSlot("Material");
    return slot ? dynamic_cast<const t3d::Material*>(slot->LinkedItem(0)) : nullptr;
}

// A corner outside either table gets 0,0, so the polygon keeps one pair per corner.
tvect::V2<float> CornerUv(const t3d::Map_UV_i& map, uint32_t corner)
{
    if (corner < map.indices.size() && map.indices[corner] < map.values.size()) return map.values[map.indices[corner]];
    return {};
}

void Polygons(std::string& text, const t3d::MeshData& data, int16_t group)
{
    const t3d::Map_UV_i* uv = data.uvMap;
    for (const t3d::MeshPolygon& polygon : data.polygons) {
        if (polygon.IsDeleted() || polygon.group != group || polygon.count < 3) continue;
        // Comparing with the rest of the list avoids an overflow in first plus count. With 10
        // corners, first 8 and count 3, only 2 are left and the polygon is skipped.
        if (polygon.first > data.corners.size() || polygon.count > data.corners.size() - polygon.first) continue;
        std::string line;
        if (uv) {
            line = "PGON{2} " + U(polygon.count) + ",0,-1,1024";
            for (uint32_t j = 0; j < polygon.count; ++j) {
                line += ",";
                // Breaks the line before corners 4, 8 and so on; the comma just written continues
                // the statement.
                if (j > 0 && j % 4 == 0) line += Eol();
                const tvect::V2<float> value = CornerUv(*uv, polygon.first + j);
                line += I(data.corners[polygon.first + j]) + "," + F(value.x) + "," + F(value.y);
            }
        } else {
            line = "PGON " + U(polygon.count) + ",0,-1";
            // PGON takes edge numbers, so the corners are written as stored and must already count
            // from 1, negative for an edge run backwards.
            for (uint32_t j = 0; j < polygon.count; ++j) line += "," + I(data.corners[polygon.first + j]);
        }
        Line(text, line);
    }
}

}  // namespace

void MeshBody(std::string& text, const t3d::MeshData& data, const std::vector<t3d::GeomPart*>& parts,
              const std::vector<int32_t>& edgeSmoothness, bool hideEdges,
              const LibraryPartWriter::MaterialMap& materials, const tvect::Transform<double>& transform)
{
    // Without positions or any live vertex nothing is written, not even BASE and BODY.
    if (!data.positionMap || std::none_of(data.vertices.begin(), data.vertices.end(),
                                          [](const t3d::VertexLinks& v) { return !v.IsDeleted(); }))
        return;
    Line(text, "BASE");
    for (const tvect::V3<double>& p : data.positionMap->values) {
        const tvect::V3<double> q = transform.Apply(p);
        Line(text, "VERT " + D(q.x) + "," + D(q.y) + "," + D(q.z));
    }
    for (size_t k = 0; k < data.edges.size(); ++k) {
        // Without flags every edge starts at 1; an edge past the end of a shorter list starts at
        // 0. Hiding turns 0 into 1, written as 1 + 262144 = 262145, while a smooth 2 stays 2.
        int32_t s = edgeSmoothness.empty() ? 1 : (k < edgeSmoothness.size() ? edgeSmoothness[k] : 0);
        if (s < 2 && hideEdges) s |= 1;
        const int32_t status = s >= 2 ? s : s + kEdgeStatusVisible;
        const t3d::MeshEdge& edge = data.edges[k];
        // Widened before adding 1, so the largest index cannot wrap round to 0.
        Line(text, "EDGE " + U(uint64_t{edge.from} + 1) + "," + U(uint64_t{edge.to} + 1) + ",-1,-1," + I(status));
    }
    for (size_t i = 0; i < parts.size(); ++i) {
        const t3d::Material* material = parts[i] ? PartMaterial(*parts[i]) : nullptr;
        const auto reference = material ? materials.find(material) : materials.end();
        // A part whose material is not one of the scene's keeps the material in effect.
        Line(text, reference != materials.end() ? "MATERIAL " + reference->second : std::string());
        // A part owns the polygons whose group equals its place in the list, so the order of parts
        // matters.
        Polygons(text, data, static_cast<int16_t>(i));
    }
    Line(text, "BODY 0");
}

// Each line holds one matrix row followed by that axis's translation; the commas at the line ends
// join the three into one statement.
void Xform(std::string& text, const tvect::Transform<double>& transform)
{
    const double* m = transform.m.m;
    const auto& t = transform.t;
    Line(text, "XFORM " + D(m[0]) + "," + D(m[1]) + "," + D(m[2]) + "," + D(t.x) + ",");
    Line(text, D(m[3]) + "," + D(m[4]) + "," + D(m[5]) + "," + D(t.y) + ",");
    Line(text, D(m[6]) + "," + D(m[7]) + "," + D(m[8]) + "," + D(t.z));
}

// The bits of the corner number choose the maximum for x, y and z: corner 5, binary 101, is maxX,
// minY, maxZ.
void Hotspots3D(std::string& text, double minX, double minY, double minZ, double maxX, double maxY, double maxZ)
{
    for (int corner = 0; corner < 8; ++corner)
        Line(text, "HOTSPOT " + D(corner & 1 ? maxX : minX) + "," + D(corner & 2 ? maxY : minY) + "," +
                       D(corner & 4 ? maxZ : minZ));
}

// The same scheme with two bits: corner 2 is minX, maxY.
void Hotspots2D(std::string& text, double minX, double minY, double maxX, double maxY)
{
    for (int corner = 0; corner < 4; ++corner)
        Line(text, "HOTSPOT2 " + D(corner & 1 ? maxX : minX) + "," + D(corner & 2 ? maxY : minY));
}

}  // namespace GdlScript
