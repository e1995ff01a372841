// The GPU blocks of a display-buffer set: the shaded triangles, the wire edges, the edge
// quads, lines and instances, and the vertex points.
#include <algorithm>
#include <cstring>

#include "libpart/te3d/Mesh.h"
#include "vulkan/scene/GpuVertices.h"
#include "vulkan/scene/VertexPacking.h"

namespace te3d {

namespace {

// Turns the geometry of a display set into the vertex and index blocks that are drawn.
// BuildDisplayBuffers derives the set's data and uploads the shaded triangles; the edge and point
// builders read the data as they find it, so after a change to the mesh it has to run before them.
// Vertex records below the mesh's vertex count keep the mesh's own numbering, which lets edge and
// point indices share the vertex block, and duplicates follow behind. Each builder clears its
// rebuild flag; the four edge builders share one.
constexpr uint32_t kUnused = 0xFFFFFFFF;
// Differs from kUnused so that a vertex with one record can be told from a vertex no triangle has
// used.
constexpr uint32_t kChainEnd = 0xFFFFFFFE;
constexpr double kTriangulationEpsilon = 1e-5;
// BuildEdgeIndexBuffer sets or clears this bit and leaves the other edge flags alone.
constexpr uint32_t kHardEdgeFlag = 0x10;

void StorePosition(float target[3], const tvect::V3<double>& p)
{
    target[0] = static_cast<float>(p.x);
    target[1] = static_cast<float>(p.y);
    target[2] = static_cast<float>(p.z);
}

tvect::V3<double> PositionOf(const t3d::MeshData& data, uint32_t vertex)
{
    // A missing position map or a vertex out of range gives a default vector instead of a read
    // past the end.
    if (!data.positionMap || vertex >= data.positionMap->values.size()) return {};
    return data.positionMap->values[vertex];
}

// The cached normal of the polygon packed, computed first when unset; 0 without a polygon.
uint32_t PackedPolygonNormal(t3d::MeshData& data, uint32_t polygon)
{
    if (polygon >= data.polygons.size()) return 0;
    t3d::MeshPolygon& p = data.polygons[polygon];
    if (!p.HasNormal()) data.ComputePolygonNormal(p);
    return tgl::PackSnorm10x3_2(p.normal.x, p.normal.y, p.normal.z, 1);
}

// Ascending edge numbers without the deleted ones. The quad and line builders number their
// vertices by position in this list, not by edge number.
std::vector<uint32_t> LiveEdges(const t3d::MeshData& data)
{
    std::vector<uint32_t> live;
    for (uint32_t e = 0; e < data.edges.size(); ++e)
        if (!data.edges[e].IsDeleted()) live.push_back(e);
    return live;
}

bool EdgeIsSelected(const t3d::MeshEdge& edge) { return (edge.flags & t3d::kSelectedFlag) != 0; }

// Index lists that keep their size are written in place through a mapping; others replace the block.
void WriteIndexList(GpuContext& device, GpuBlock& block, const std::vector<uint32_t>& indices,
                    void (*releaseFirst)(DisplayBufferSet&), DisplayBufferSet& set)
{
    const uint32_t capacity = block.elementSize ? block.byteSize / block.elementSize : 0;
    // The lengths must match exactly. A changed point selection only reorders the list, so it can
    // be written in place.
    if (block.buffer && std::min(capacity, block.usedCount) == indices.size()) {
        block.EnsureMapped();
        // When mapping fails, control falls through to replacing the block.
        if (block.mapped) {
            std::memcpy(block.mapped, indices.data(), indices.size() * sizeof(uint32_t));
            block.Unmap();
            return;
        }
    }
    // For edges the callback releases the whole family of edge blocks, not just this one; points
    // pass null and release nothing here.
    if (block.buffer && releaseFirst) releaseFirst(set);
    block.UploadIndices(device, indices);
}

// Builds the record that BuildDisplayBuffers compares byte by byte. Position depends on the
// vertex, normal and uv on the corner; without a map the field keeps its default.
void StandardVertexOf(const t3d::MeshData& data, uint32_t corner, uint32_t vertex, StandardVertex& record)
{
    StorePosition(record.position, PositionOf(data, vertex));
    if (data.normalMap && corner < data.normalMap->values.size()) {
        const tvect::V3<float>& n = data.normalMap->values[corner];
        record.normal = tgl::PackSnorm10x3_2(n.x, n.y, n.z, 1);
    }
    if (data.uvMap) {
        tvect::V2<float> uv;  // a corner without entry takes the default (0, 0)
        // Uv values are reached through an index per corner, so both the corner and the index it
        // holds are checked.
        if (corner < data.uvMap->indices.size() && data.uvMap->indices[corner] < data.uvMap->values.size())
            uv = data.uvMap->values[data.uvMap->indices[corner]];
        record.uv = tgl::PackHalf2(uv.x, uv.y);
    }
}

}  // namespace

// A mesh without parts still counts one, so polygons of group 0 have a list to go to.
uint32_t Mesh::DisplayPartCount() const { return std::max<uint32_t>(static_cast<uint32_t>(parts.size()), 1); }

// Corners that agree in position, normal and uv share one vertex record; where they differ, the
// vertex gets further records linked in a chain. The triangles of each part go to their own index
// list, all pointing into the one vertex block.
void Mesh::BuildDisplayBuffers(GpuContext& device, DisplayBufferSet& set)
{
    if (set.rebuildDisplay) ReleaseDisplayBuffers(set);
    // Has to come before the vertex count is taken, since reduction, triangulation and subdivision
    // can change the geometry.
    RebuildDisplayBuffers(set.data, set.partMode, set.lowPolySteps);
    t3d::MeshData& mesh = set.data;
    const uint32_t vertexCount = static_cast<uint32_t>(mesh.vertices.size());
    // One record per mesh vertex, at the vertex's own number; further records are appended after
    // these.
    std::vector<StandardVertex> vertices(vertexCount);
    std::vector<uint32_t> links(vertexCount, kUnused);
    const uint32_t partCount = DisplayPartCount();
    std::vector<std::vector<uint32_t>> lists(partCount);

    std::vector<uint32_t> triangles;
    for (t3d::MeshPolygon& polygon : mesh.polygons) {
        // Polygons that are deleted or whose group names no existing part are left out of the
        // triangle lists.
        if (polygon.IsDeleted() || polygon.group < 0 || static_cast<uint32_t>(polygon.group) >= partCount) continue;
        // Comparing count with the remaining corners avoids the sum of first and count, which
        // could wrap.
        if (polygon.first > mesh.corners.size() || polygon.count > mesh.corners.size() - polygon.first) continue;
        triangles.clear();
        // The triangulation answers offsets within the polygon, which is why first is added to
        // reach the corner.
        mesh.TriangulatePolygon(polygon, kTriangulationEpsilon, triangles);
        std::vector<uint32_t>& list = lists[polygon.group];
        for (const uint32_t offset : triangles) {
            if (offset >= polygon.count) continue;
            const uint32_t corner = polygon.first + offset;
            const uint32_t vertex = mesh.CornerVertex(mesh.corners[corner]);
            if (vertex >= vertexCount) continue;
            StandardVertex record;
            StandardVertexOf(mesh, corner, vertex, record);
            uint32_t used = vertex;
            // The first corner to use a vertex fills the record at the vertex's own number and
            // starts its chain.
            if (links[vertex] == kUnused) {
                vertices[vertex] = record;
                links[vertex] = kChainEnd;
            } else {
                uint32_t entry = vertex;
                // Follows the chain until a record matches or the chain ends. Packed values are
                // compared, so normals that pack to the same bits share a record.
                while (std::memcmp(&vertices[entry], &record, sizeof record) != 0 && links[entry] != kChainEnd)
                    entry = links[entry];
                // The loop can stop on a match or on the last record; this second comparison tells
                // which it was.
                if (std::memcmp(&vertices[entry], &record, sizeof record) != 0) {
                    // The size before push_back is the new record's number. In a mesh of 8
                    // vertices, vertex 0 with three normals may use records 0, 8 and 9, linked 0
                    // to 8 to 9. Both vectors must grow together, or links would no longer match
                    // vertices.
                    links[entry] = static_cast<uint32_t>(vertices.size());
                    vertices.push_back(record);
                    links.push_back(kChainEnd);
                    entry = links[entry];
                }
                used = entry;
            }
            list.push_back(used);
        }
    }
    // Edge and point indices use mesh vertex numbers: every live vertex needs its position.
    for (uint32_t v = 0; v < vertexCount; ++v)
        if (links[v] == kUnused && !mesh.vertices[v].IsDeleted())
            StorePosition(vertices[v].position, PositionOf(mesh, v));

    // Maps an appended record back to its mesh vertex. In the example with records 8 and 9 behind
    // vertex 0, entries 0 and 1 both hold 0.
    set.duplicateMap.assign(vertices.size() - vertexCount, 0);
    for (uint32_t v = 0; v < vertexCount && !set.duplicateMap.empty(); ++v)
        for (uint32_t entry = links[v]; entry != kUnused && entry != kChainEnd; entry = links[entry])
            set.duplicateMap[entry - vertexCount] = v;

    set.vertexBlock.UploadVertices(device, vertices.data(), static_cast<uint32_t>(vertices.size()),
                                   tgl::BlockKindOf<StandardVertex>());
    // Surplus parts release their triangle blocks before resize destroys them.
    for (size_t p = partCount; p < set.parts.size(); ++p) set.parts[p].triangleIndices.Release();
    set.parts.resize(partCount);
    for (uint32_t p = 0; p < partCount; ++p)
        set.parts[p].triangleIndices.UploadVertices(device, lists[p].data(), static_cast<uint32_t>(lists[p].size()),
                                                    tgl::kBlockKindIndexBuffer);
    // Cleared last, once the vertex block and the index lists of the parts have been handed to the
    // device.
    set.rebuildDisplay = false;
}

// Writes the wire edges as vertex pairs, sorted so that each combination of hard and selected
// forms one continuous range of the block.
void Mesh::BuildEdgeIndexBuffer(GpuContext& device, DisplayBufferSet& set)
{
    t3d::MeshData& mesh = set.data;
    std::vector<uint32_t> groups[4];
    for (uint32_t e = 0; e < mesh.edges.size(); ++e) {
        t3d::MeshEdge& edge = mesh.edges[e];
        if (edge.IsDeleted()) continue;
        const bool hard = EdgeIsSharp(mesh, e);
        edge.flags = hard ? (edge.flags | kHardEdgeFlag) : (edge.flags & ~kHardEdgeFlag);
        // Hard adds 2 and selected adds 1, so a hard selected edge goes to group 3 and a smooth
        // unselected one to group 0.
        std::vector<uint32_t>& group = groups[(hard ? 2 : 0) + (EdgeIsSelected(edge) ? 1 : 0)];
        group.push_back(edge.from);
        group.push_back(edge.to);
    }
    std::vector<uint32_t> indices;
    for (int g = 0; g < 4; ++g) {
        // Counts are in edges, two indices each: groups of 10, 2 and 6 indices give 5, 1 and 3.
        // The fourth count is not stored; it is what remains of the block.
        if (g < 3) set.edgeGroupCounts[g] = static_cast<uint32_t>(groups[g].size() / 2);
        indices.insert(indices.end(), groups[g].begin(), groups[g].end());
    }
    WriteIndexList(device, set.edgeIndexBlock, indices, &ReleaseEdgeBuffers, set);
    set.rebuildEdges = false;
}

// Makes four vertices per live edge, two at each end with opposite directions, so the edge can be
// widened into a quad when drawn.
void Mesh::BuildEdgeQuadBuffer(GpuContext& device, DisplayBufferSet& set)
{
    t3d::MeshData& mesh = set.data;
    const std::vector<uint32_t> live = LiveEdges(mesh);
    std::vector<EdgeQuadVertex> vertices(live.size() * 4);
    std::vector<uint32_t> indices;
    // Four indices per quad and two to join it to the one before; n edges use 6n - 2, so this
    // reserve is enough.
    indices.reserve(live.size() * 6);
    for (uint32_t k = 0; k < live.size(); ++k) {
        const t3d::MeshEdge& edge = mesh.edges[live[k]];
        const tvect::V3<double> a = PositionOf(mesh, edge.from);
        const tvect::V3<double> b = PositionOf(mesh, edge.to);
        tvect::V3<double> d = b - a;
        const double length = d.Length();
        // An edge of length zero keeps a zero direction instead of being divided by zero.
        if (length != 0) d = d * (1.0 / length);
        // The helper may compute and cache the polygon's normal, so the mesh can't be const. A
        // missing polygon gives 0.
        const uint32_t normal0 = PackedPolygonNormal(mesh, edge.poly0);
        const uint32_t normal1 = PackedPolygonNormal(mesh, edge.poly1);
        const uint32_t plus =
            tgl::PackSnorm8x4(static_cast<float>(d.x), static_cast<float>(d.y), static_cast<float>(d.z), 1);
        const uint32_t minus =
            tgl::PackSnorm8x4(static_cast<float>(-d.x), static_cast<float>(-d.y), static_cast<float>(-d.z), 1);
        const uint32_t first = 4 * k;
        const tvect::V3<double>* ends[4] = {&a, &a, &b, &b};
        for (uint32_t i = 0; i < 4; ++i) {
            EdgeQuadVertex& v = vertices[first + i];
            StorePosition(v.position, *ends[i]);
            // The two vertices of an end differ in the sign of the direction alone: even ones take
            // plus, odd ones minus.
            v.direction = (i % 2 == 0) ? plus : minus;
            v.normal0 = normal0;
            v.normal1 = normal1;
        }
        // One strip for all quads: repeating the last index of a quad and the first of the
        // next makes four degenerate triangles between them, and keeps each quad's winding.
        if (k > 0) indices.insert(indices.end(), {first - 1, first});
        // Two edges give the strip 0 1 2 3 3 4 4 5 6 7.
        indices.insert(indices.end(), {first, first + 1, first + 2, first + 3});
    }
    set.edgeQuadVertexBlock.UploadVertices(device, vertices.data(), static_cast<uint32_t>(vertices.size()),
                                           tgl::BlockKindOf<EdgeQuadVertex>());
    set.edgeQuadIndexBlock.UploadIndices(device, indices);
    set.rebuildEdges = false;
}

// Needs no index list: live edge k owns vertices 2k and 2k + 1, and both carry the normals of its
// two polygons.
void Mesh::BuildEdgeLineBuffer(GpuContext& device, DisplayBufferSet& set)
{
    t3d::MeshData& mesh = set.data;
    const std::vector<uint32_t> live = LiveEdges(mesh);
    std::vector<EdgeLineVertex> vertices(live.size() * 2);
    for (uint32_t k = 0; k < live.size(); ++k) {
        const t3d::MeshEdge& edge = mesh.edges[live[k]];
        const uint32_t normal0 = PackedPolygonNormal(mesh, edge.poly0);
        const uint32_t normal1 = PackedPolygonNormal(mesh, edge.poly1);
        const uint32_t ends[2] = {edge.from, edge.to};
        for (uint32_t i = 0; i < 2; ++i) {
            EdgeLineVertex& v = vertices[2 * k + i];
            StorePosition(v.position, PositionOf(mesh, ends[i]));
            v.normal0 = normal0;
            v.normal1 = normal1;
        }
    }
    set.edgeLineVertexBlock.UploadVertices(device, vertices.data(), static_cast<uint32_t>(vertices.size()),
                                           tgl::BlockKindOf<EdgeLineVertex>());
    set.rebuildEdges = false;
}

std::vector<std::vector<uint32_t>> Mesh::PartEdgeLists(const t3d::MeshData& mesh, size_t partCount)
{
    std::vector<std::vector<uint32_t>> lists(partCount);
    // Answers -1 for a missing polygon, a negative group or a group beyond the lists, so one test
    // covers these cases.
    const auto partOf = [&](uint32_t polygon) -> int32_t {
        if (polygon >= mesh.polygons.size()) return -1;
        const int16_t group = mesh.polygons[polygon].group;
        return group >= 0 && static_cast<size_t>(group) < lists.size() ? group : -1;
    };
    for (const uint32_t e : LiveEdges(mesh)) {
        const t3d::MeshEdge& edge = mesh.edges[e];
        const int32_t first = partOf(edge.poly0);
        if (first < 0) continue;  // an edge without a polygon belongs to no part
        const int32_t second = partOf(edge.poly1);
        lists[static_cast<size_t>(first)].push_back(e);
        // An edge between groups 0 and 2 goes into both lists; one inside a single group is listed
        // once. The lists can therefore hold more entries than there are live edges.
        if (second >= 0 && second != first) lists[static_cast<size_t>(second)].push_back(e);
    }
    return lists;
}

// Fills the instances in the order of PartEdgeLists. Code that numbers edges by instance relies on
// that same order, so the two must change together.
void Mesh::BuildEdgeInstanceBuffer(GpuContext& device, DisplayBufferSet& set)
{
    t3d::MeshData& mesh = set.data;
    const uint32_t partCount = DisplayPartCount();
    // Grows the parts but never shrinks them, since existing ones may already hold their triangle
    // indices.
    if (set.parts.size() < partCount) set.parts.resize(partCount);
    const std::vector<std::vector<uint32_t>> edges = PartEdgeLists(mesh, set.parts.size());
    for (size_t p = 0; p < edges.size(); ++p) {
        std::vector<EdgeInstance> list;
        list.reserve(edges[p].size());
        for (const uint32_t e : edges[p]) {
            const t3d::MeshEdge& edge = mesh.edges[e];
            EdgeInstance instance;
            StorePosition(instance.from, PositionOf(mesh, edge.from));
            StorePosition(instance.to, PositionOf(mesh, edge.to));
            // The first polygon is known to exist, because PartEdgeLists drops edges without one.
            const tvect::V3<double> centre0 = PolygonCenter(mesh, edge.poly0);
            StorePosition(instance.center0, centre0);
            // The range test comes first, so an edge with no second polygon doesn't read past the
            // polygons.
            const bool sameSecond =
                edge.poly1 < mesh.polygons.size() && mesh.polygons[edge.poly1].group == mesh.polygons[edge.poly0].group;
            // An open edge, or one between two parts, stores the first centre twice, so it is
            // recorded as if it had one side.
            StorePosition(instance.center1, sameSecond ? PolygonCenter(mesh, edge.poly1) : centre0);
            list.push_back(instance);
        }
        set.parts[p].edgeInstances.UploadVertices(device, list.data(), static_cast<uint32_t>(list.size()),
                                                  tgl::BlockKindOf<EdgeInstance>());
    }
    set.rebuildEdges = false;
}

// Sorts the live vertices in one pass into unselected and selected, so each kind can be drawn as
// one range of the block.
void Mesh::BuildPointIndexBuffer(GpuContext& device, DisplayBufferSet& set)
{
    const t3d::MeshData& mesh = set.data;
    uint32_t live = 0;
    for (const t3d::VertexLinks& vertex : mesh.vertices)
        if (!vertex.IsDeleted()) ++live;
    std::vector<uint32_t> indices(live);
    // Both ends move towards each other and meet exactly, as the list has one place per live
    // vertex. With 5 vertices and 1 and 3 selected, the result is 0 2 4 3 1, the selected ones in
    // reverse order.
    uint32_t front = 0, back = live;
    for (uint32_t v = 0; v < mesh.vertices.size(); ++v) {
        const t3d::VertexLinks& vertex = mesh.vertices[v];
        if (vertex.IsDeleted()) continue;
        if (vertex.flags & t3d::kSelectedFlag)
            indices[--back] = v;
        else
            indices[front++] = v;
    }
    // In that example back has come down to 3, so 5 - 3 gives 2 selected points.
    set.selectedPointCount = live - back;
    WriteIndexList(device, set.pointIndexBlock, indices, nullptr, set);
    set.rebuildPoints = false;
}

void Mesh::ReleaseEdgeBuffers(DisplayBufferSet& set)
{
    for (GpuBlock* block :
         {&set.edgeIndexBlock, &set.edgeQuadVertexBlock, &set.edgeQuadIndexBlock, &set.edgeLineVertexBlock,
          &set.furtherBlocks[0], &set.furtherBlocks[1], &set.furtherBlocks[2]})
        block->Release();
    // Edge instances belong to the parts; the triangle indices beside them stay.
    for (PartBuffers& part : set.parts) part.edgeInstances.Release();
}

void Mesh::ReleaseDisplayBuffers(DisplayBufferSet& set)
{
    set.pointIndexBlock.Release();
    // Must run while the parts still exist, because it releases the edge instances they hold; the
    // parts are cleared last.
    ReleaseEdgeBuffers(set);
    set.duplicateMap.clear();
    set.vertexBlock.Release();
    for (PartBuffers& part : set.parts) part.triangleIndices.Release();
    set.parts.clear();
}

void Mesh::FlipAllPolygons(DisplayBufferSet& set)
{
    // Turns the geometry alone; blocks already uploaded keep the earlier winding until they are
    // built again.
    for (uint32_t p = 0; p < set.data.polygons.size(); ++p) set.data.FlipPolygon(p);
}

}  // namespace te3d
