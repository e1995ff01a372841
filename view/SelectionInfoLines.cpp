// The lines of the selection info panel: the scene's counts and, by the selection mode, the
// meshes' element counts and maps or the listed vertices, edges and polygons.
#include <locale>
#include <sstream>

#include "foundation/NumberText.h"
#include "libpart/te3d/Material.h"
#include "libpart/te3d/Mesh.h"
#include "libpart/te3d/Texture.h"
#include "t3d/Locator.h"
#include "t3d/MeshData.h"
#include "t3d/Scene.h"
#include "t3d/Schema.h"
#include "view/SelectionInfoWidget.h"

namespace tegl {

namespace {

// Numbers as the standard stream writes them by default: six significant digits.
template <typename T>
std::string StreamText(T value)
{
    std::ostringstream out;
    // The global locale could write a decimal comma or group digits, which would blur the commas
    // that Triple puts between numbers. A float of 1234567 comes out as 1.23457e+06.
    out.imbue(std::locale::classic());
    out << value;
    return out.str();
}

template <typename V>
std::string Triple(const V& v)
{
    return StreamText(v.x) + "," + StreamText(v.y) + "," + StreamText(v.z);
}

std::string MapTypeName(uint32_t tag)
{
    switch (tag) {
    case t3d::kTagPos: return "Position";
    case t3d::kTagNormal: return "Normal";
    case t3d::kTagUV: return "UV";
    case 0x6F666673u: return "Offset";     // "offs"
    case 0x6E6F6E65u: return "Undefined";  // "none"
    // An unknown tag gives an empty text, so its line in the panel ends after the label.
    default: return "";
    }
}

// Collects up to the limit; past it, lines are only counted.
class LineSink {
public:
    explicit LineSink(size_t lineLimit) : limit(lineLimit) {}

    bool Full() const { return lines.size() >= limit; }
    void Add(std::string text, bool section = false)
    {
        // With a limit of 3 and five lines added, three are kept and two counted. A limit of 0
        // keeps none and counts them all.
        if (Full()) {
            ++skipped;
            return;
        }
        lines.push_back({std::move(text), section});
    }
    void Skip(uint64_t count) { skipped += count; }
    std::vector<InfoLine> Finish()
    {
        // The closing line is added past the limit, so the result can hold one line more than the
        // limit.
        if (skipped) lines.push_back({"\xE2\x80\xA6 " + tutil::SizeToText(skipped) + " more", false});
        // The lines are moved out, so the sink has to be finished once and not used afterwards.
        return std::move(lines);
    }

private:
    size_t limit;
    uint64_t skipped = 0;
    std::vector<InfoLine> lines;
};

bool Listed(uint32_t flags, bool onlySelected)
{
    // The deleted bit is tested first: an element that is both deleted and selected is neither
    // listed nor counted.
    if (flags & t3d::kDeletedFlag) return false;
    return !onlySelected || (flags & t3d::kSelectedFlag);
}

// The number of live elements with the selected bit.
template <typename List, typename Flags>
uint32_t SelectedCount(const List& list, Flags flagsOf)
{
    uint32_t n = 0;
    for (const auto& element : list) n += Listed(flagsOf(element), true) ? 1 : 0;
    return n;
}

// The elements of one mesh: those selected, or all live ones when none is; the lines each
// gives come from `lines` while the sink has room and are counted past it.
template <typename List, typename Flags, typename Lines>
void ListElements(LineSink& sink, const List& list, Flags flagsOf, bool onlySelected, uint32_t linesEach, Lines lines)
{
    // The index doubles as the id shown, so deleted or unselected elements leave gaps in the ids
    // and don't renumber the rest.
    for (uint32_t i = 0; i < list.size(); ++i) {
        if (!Listed(flagsOf(list[i]), onlySelected)) continue;
        // Past the limit no text is built, which keeps large meshes cheap. If one line of room is
        // left for a polygon of three lines, the sink itself counts the other two, so the total
        // still comes out right.
        if (sink.Full())
            sink.Skip(linesEach);
        else
            lines(i);
    }
}

void SelectedHeader(LineSink& sink, const SelectionInfoMesh& mesh, const char* label, uint32_t selected, uint32_t live)
{
    sink.Add("Mesh Locator: " + mesh.locator);
    // Three selected elements give "3"; none selected out of eight live ones gives "8 (all)",
    // matching the list that follows.
    sink.Add(std::string(label) + (selected ? tutil::UIntToText(selected) : tutil::UIntToText(live) + " (all)"), true);
}

void MeshBlock(LineSink& sink, const std::vector<SelectionInfoMesh>& meshes)
{
    sink.Add("-------- MESH INFO --------", true);
    sink.Add("Selected MESHES: " + tutil::SizeToText(meshes.size()), true);
    for (const SelectionInfoMesh& mesh : meshes) {
        sink.Add("Mesh Locator: " + mesh.locator);
        // A mesh without data is still named by its locator, but has no counts to show.
        if (!mesh.data) continue;
        const t3d::MeshData& data = *mesh.data;
        sink.Add("Num vertices: " + tutil::UIntToText(data.vertexCount));
        sink.Add("Num edges: " + tutil::UIntToText(data.edgeCount));
        sink.Add("Num polygons: " + tutil::UIntToText(data.polygonCount));
        sink.Add("Num pv: " + tutil::UIntToText(data.cornerCount), true);
        sink.Add("MAPS");
        sink.Add(" Num vMaps: " + tutil::SizeToText(data.cornerMaps.size()));
        for (const std::unique_ptr<t3d::Map>& map : data.cornerMaps) {
            sink.Add(" map type: " + MapTypeName(map->tag));
            const std::vector<uint32_t>* indices = map->IsIndexed() ? map->Indices() : nullptr;
            // A map without indices adds an empty line here, so each map takes three lines either
            // way.
            sink.Add(indices ? " map index num: " + tutil::SizeToText(indices->size()) : std::string());
            sink.Add(" map value num: " + tutil::SizeToText(map->Size()));
        }
    }
}

// A block of listed elements: its heading, then per mesh the locator's name, the number
// selected (or the live count with " (all)") and the elements, selected or all live ones.
// `listOf` gives the mesh's table, `liveCount` its live count, `linesEach` the lines one
// element gives and `lines` writes them.
template <typename ListOf, typename Flags, typename LiveCount, typename LinesEach, typename Lines>
void ElementBlock(LineSink& sink, const std::vector<SelectionInfoMesh>& meshes, const char* heading, const char* label,
                  ListOf listOf, Flags flagsOf, LiveCount liveCount, LinesEach linesEach, Lines lines)
{
    sink.Add(heading, true);
    for (const SelectionInfoMesh& mesh : meshes) {
        if (!mesh.data) {
            sink.Add("Mesh Locator: " + mesh.locator);
            continue;
        }
        t3d::MeshData& data = *mesh.data;
        const auto& list = listOf(data);
        // The choice between selected and all is made for each mesh separately: one mesh may list
        // its two selected elements while the next, with none selected, lists every live one.
        const uint32_t selected = SelectedCount(list, flagsOf);
        SelectedHeader(sink, mesh, label, selected, liveCount(data));
        // The count given for one element has to equal the number of lines the callback adds, or
        // the number of skipped lines at the end is wrong.
        ListElements(sink, list, flagsOf, selected != 0, linesEach(data), [&](uint32_t i) { lines(data, i); });
    }
}

void VertexLine(LineSink& sink, const t3d::MeshData& data, uint32_t i)
{
    const t3d::VertexLinks& v = data.vertices[i];
    std::string line = "Id: " + tutil::UIntToText(i) + "   edge num:" + tutil::UIntToText(v.count) + "   pos:";
    // The position map can be absent or shorter than the vertex table; the label then stands
    // without a value.
    if (data.positionMap && i < data.positionMap->values.size()) line += Triple(data.positionMap->values[i]);
    line += "   edges:";
    for (uint32_t k = 0; k < v.count; ++k) line += (k ? "," : "") + tutil::UIntToText(v.list[k]);
    sink.Add(std::move(line));
}

std::string PolygonText(uint32_t polygon)
{
    return polygon == t3d::kInvalidIndex ? std::string("(none)") : tutil::UIntToText(polygon);
}

void EdgeLine(LineSink& sink, const t3d::MeshData& data, uint32_t i)
{
    const t3d::MeshEdge& e = data.edges[i];
    std::string line = "Id: " + tutil::UIntToText(i) + "    poly0:" + PolygonText(e.poly0) +
                       "    poly1:" + PolygonText(e.poly1) + "    vert0:" + tutil::UIntToText(e.from) +
                       "    vert1:" + tutil::UIntToText(e.to);
    // The consistency test also answers false for an edge with a single polygon, so without the
    // two checks before it every border edge would be marked as reversed.
    if (e.poly0 != t3d::kInvalidIndex && e.poly1 != t3d::kInvalidIndex && !IsEdgeFlowConsistent(data, i))
        line += "  <Flow reversed>";
    sink.Add(std::move(line));
}

// The vertex a corner's directed edge starts at; kInvalidIndex for a reference to no edge.
uint32_t CornerStart(const t3d::MeshData& data, int32_t reference)
{
    const uint32_t edge = t3d::CornerEdge(reference);
    if (reference == 0 || edge >= data.edges.size()) return t3d::kInvalidIndex;
    // The sign of a reference is the direction in which the polygon runs along the edge. For an
    // edge from vertex 4 to vertex 7, a positive reference starts at 4 and a negative one at 7.
    return reference > 0 ? data.edges[edge].from : data.edges[edge].to;
}

void PolygonLines(LineSink& sink, t3d::MeshData& data, uint32_t p)
{
    t3d::MeshPolygon& polygon = data.polygons[p];
    // The start is checked first so that the subtraction can't wrap, and subtracting avoids a sum
    // that might overflow. With 12 corners, a start of 10 and a count of 4 fails because only 2
    // are left.
    const bool cornersInside =
        polygon.first <= data.corners.size() && polygon.count <= data.corners.size() - polygon.first;
    std::string line = "Id: " + tutil::UIntToText(p) + "   normal:" + Triple(data.PolygonNormal(polygon)) +
                       "   group:" + tutil::UIntToText(static_cast<uint16_t>(polygon.group)) +
                       "   side num:" + tutil::UIntToText(polygon.count) + "   sides:";
    // A polygon whose corner range doesn't fit still gets its line, with its count but an empty
    // list of sides.
    for (uint32_t k = 0; cornersInside && k < polygon.count; ++k)
        line += (k ? "," : "") + tutil::IntToText(data.corners[polygon.first + k]);
    sink.Add(std::move(line));
    // This has to agree with the line count that SelectionInfoLines passes for polygons: one line
    // without a normal map, three with it.
    if (!data.normalMap) return;
    std::string normals, vectors;
    for (uint32_t k = 0; cornersInside && k < polygon.count; ++k) {
        const std::string vertex = tutil::UIntToText(CornerStart(data, data.corners[polygon.first + k]));
        const size_t corner = size_t(polygon.first) + k;
        const std::string separator = k ? ",   " : "";
        normals += separator + "Vert Norm.[" + vertex + "]:";
        // Normals are looked up by corner, not by vertex, so one vertex can show different normals
        // in different polygons. A map that is too short leaves the value blank.
        if (corner < data.normalMap->values.size()) normals += Triple(data.normalMap->values[corner]);
        vectors += separator + "Vect.[" + vertex + "]:" + Triple(data.CornerEdgeVector(polygon, k).Normalized());
    }
    sink.Add(std::move(normals));
    sink.Add(std::move(vectors));
}

}  // namespace

// Walks the polygon's corners to the first one that refers to the edge and returns whether that
// reference is negative. False means either that the polygon runs along the edge forwards or that
// it doesn't use the edge at all, so callers that need to tell these apart must know the edge
// belongs to the polygon.
bool IsEdgeReversedInPolygon(const t3d::MeshData& data, uint32_t polygon, uint32_t edge)
{
    if (polygon >= data.polygons.size()) return false;
    const t3d::MeshPolygon& p = data.polygons[polygon];
    for (uint32_t k = 0; k < p.count; ++k) {
        const size_t corner = size_t(p.first) + k;
        // A corner range that runs past the table ends the search instead of being read.
        if (corner >= data.corners.size()) return false;
        const int32_t reference = data.corners[corner];
        if (reference != 0 && t3d::CornerEdge(reference) == edge) return reference < 0;
    }
    return false;
}

// Two neighbours with the same facing run along their shared edge in opposite directions.
// References of +5 and -5 differ in sign and are consistent; +5 in both means that one polygon is
// flipped against the other.
bool IsEdgeFlowConsistent(const t3d::MeshData& data, uint32_t edge)
{
    if (edge >= data.edges.size()) return false;
    const t3d::MeshEdge& e = data.edges[edge];
    // A border edge has no second polygon to compare with and counts as not consistent.
    if (e.poly1 == t3d::kInvalidIndex) return false;
    return IsEdgeReversedInPolygon(data, e.poly0, edge) != IsEdgeReversedInPolygon(data, e.poly1, edge);
}

SceneInfoCounts CountSceneItems(const t3d::Scene& scene)
{
    SceneInfoCounts counts;
    // Only the scene's own component list is walked, without descending into the components. The
    // kinds are tested independently, not as alternatives.
    for (const t3d::Item* component : scene.components) {
        counts.locators += t3d::Item::IsKind(t3d::Locator::StaticClassInfo(), component) ? 1 : 0;
        counts.meshes += t3d::Item::IsKind(t3d::Geometry::StaticClassInfo(), component) ? 1 : 0;
        counts.materials += t3d::Item::IsKind(te3d::Material::StaticClassInfo(), component) ? 1 : 0;
        counts.textures += t3d::Item::IsKind(te3d::Texture::StaticClassInfo(), component) ? 1 : 0;
    }
    return counts;
}

std::vector<SelectionInfoMesh> CollectSelectionInfoMeshes(const t3d::Scene& scene, int detailPart)
{
    std::vector<t3d::Item*> selected;
    t3d::Schema::CollectItems(const_cast<t3d::Scene*>(&scene), selected, false);
    std::vector<SelectionInfoMesh> meshes;
    for (t3d::Item* item : selected) {
        if (!t3d::Item::IsKind(t3d::Locator::StaticClassInfo(), item)) continue;
        auto* locator = static_cast<t3d::Locator*>(item);
        // There is one entry for each pair of locator and mesh, so a mesh linked from two selected
        // locators is listed twice, once under each name.
        for (t3d::Geometry* geometry : locator->GetLinkedGeometries("Geometry")) {
            if (!t3d::Item::IsKind(te3d::Mesh::StaticClassInfo(), geometry)) continue;
            te3d::DisplayBufferSet* set = static_cast<te3d::Mesh*>(geometry)->GetDisplayBufferSet(detailPart);
            // The entry points into the mesh's buffer set and doesn't own the data, so it must not
            // outlive the set. Without a set for this detail part the pointer is null and the line
            // builders show the locator alone.
            meshes.push_back({set ? &set->data : nullptr, locator->GetName()});
        }
    }
    return meshes;
}

std::vector<InfoLine> SelectionInfoLines(const SceneInfoCounts& counts, const std::vector<SelectionInfoMesh>& meshes,
                                         int16_t selectionMode, size_t limit)
{
    // One sink serves the whole panel, so the scene's counts at the top use up part of the limit
    // as well.
    LineSink sink(limit);
    sink.Add("-------- SCENE INFO --------", true);
    sink.Add("Num Locators: " + tutil::SizeToText(counts.locators), true);
    sink.Add("Num meshes: " + tutil::SizeToText(counts.meshes), true);
    sink.Add("Num materials: " + tutil::SizeToText(counts.materials), true);
    sink.Add("Num textures: " + tutil::SizeToText(counts.textures), true);
    switch (selectionMode) {
    case 0: MeshBlock(sink, meshes); break;
    case 2:
        // The table is returned by reference through the explicit return type; a plain auto would
        // copy the whole table for each mesh. The same holds for the edge and polygon blocks.
        ElementBlock(
            sink, meshes, "-------- VERTEX INFO --------",
            "Selected Verts: ", [](t3d::MeshData & data) -> auto& { return data.vertices; },
            [](const t3d::VertexLinks& v) { return uint32_t(v.flags); },
            [](const t3d::MeshData& data) { return data.vertexCount; }, [](const t3d::MeshData&) { return 1u; },
            [&](t3d::MeshData& data, uint32_t i) { VertexLine(sink, data, i); });
        break;
    case 3:
        ElementBlock(
            sink, meshes, "-------- EDGE INFO --------",
            "Selected Edges: ", [](t3d::MeshData & data) -> auto& { return data.edges; },
            [](const t3d::MeshEdge& e) { return e.flags; }, [](const t3d::MeshData& data) { return data.edgeCount; },
            [](const t3d::MeshData&) { return 1u; }, [&](t3d::MeshData& data, uint32_t i) { EdgeLine(sink, data, i); });
        break;
    // Other modes show the scene's counts alone.
    case 4:
        // With a normal map a polygon gives its corners' normals and vectors too.
        ElementBlock(
            sink, meshes, "-------- POLY INFO --------",
            "Selected Polys: ", [](t3d::MeshData & data) -> auto& { return data.polygons; },
            [](const t3d::MeshPolygon& p) { return p.flags; },
            [](const t3d::MeshData& data) { return data.polygonCount; },
            [](const t3d::MeshData& data) { return data.normalMap ? 3u : 1u; },
            [&](t3d::MeshData& data, uint32_t p) { PolygonLines(sink, data, p); });
        break;
    default: break;
    }
    return sink.Finish();
}

}  // namespace tegl
