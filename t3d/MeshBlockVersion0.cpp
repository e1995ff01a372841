// Reading the version-0 mesh block that stored meshes of class version 0 still hold:
// fixed maps, 64-bit counts and polygons grouped by material group.
#include "t3d/MeshBlock.h"

#include "foundation/CompressedBlock.h"
#include "t3d/MeshBlockCursor.h"
#include "t3d/MeshData.h"

namespace t3d {

namespace {

// Expands the block and reads it front to back with one cursor: flags, vertex positions, edges,
// then for each group its polygon sizes followed by the corners, normals and uvs of those
// polygons. Each count is held against the bytes left before a table is sized by it, and the
// finished tables pass CheckReadMesh before adjacency is rebuilt from them. All failures in the
// plain reader leave through one lambda that clears the mesh.
constexpr size_t kHeaderBytes = 40;
constexpr size_t kIgnoredCounts = 6 * 8;

}  // namespace

MeshBlockResult ReadMeshBlockVersion0(MeshData& mesh, std::span<const uint8_t> block)
{
    std::vector<uint8_t> plain;
    if (!tutil::LzmaDecompress(block, plain)) {
        mesh.Clear();
        return MeshBlockResult::Damaged;
    }
    return ReadPlainMeshBlockVersion0(mesh, plain);
}

MeshBlockResult ReadPlainMeshBlockVersion0(MeshData& mesh, std::span<const uint8_t> plain)
{
    // The lambda captures this by reference, so every early exit reports Truncated until
    // CheckReadMesh puts its own answer here.
    MeshBlockResult result = MeshBlockResult::Truncated;
    const auto fail = [&]() {
        mesh.Clear();
        return result;
    };
    MeshBlockCursor in{plain.data(), plain.data() + plain.size()};
    uint8_t normalsFlag = 0;
    uint16_t uvFlag = 0;
    uint64_t storedVertices = 0;
    if (!in.Skip(kHeaderBytes + 1) || !in.U8(normalsFlag) || !in.U16(uvFlag) || !in.Skip(kIgnoredCounts) ||
        !in.U64(storedVertices))
        return fail();
    const auto vertexTotal = static_cast<uint32_t>(storedVertices);  // only the low half counts
    // Tested before anything is resized: a claimed million vertices with 240 bytes left fails
    // here, since only 240 / 24 = 10 fit.
    if (!in.Fits(vertexTotal, 24)) return fail();

    auto* positions = mesh.AddMap<Map_Pos>(MapDomain::Vertex);
    mesh.positionMap = positions;
    // The new map first catches up with the vertices already there. The loop over all vertex maps
    // below adds the entries for the new ones, so value i stays with vertex i.
    positions->AddItems(mesh.vertices.size());
    const size_t firstVertex = mesh.vertices.size();
    mesh.vertices.resize(firstVertex + vertexTotal);
    mesh.vertexCount += vertexTotal;
    for (const std::unique_ptr<Map>& map : mesh.vertexMaps) map->AddItems(vertexTotal);
    if (!in.Bytes(positions->values.data() + firstVertex, 24 * static_cast<size_t>(vertexTotal))) return fail();

    uint64_t edgeTotal = 0;
    if (!in.U64(edgeTotal) || !in.Fits(edgeTotal, 8)) return fail();
    mesh.edges.assign(edgeTotal, MeshEdge{});
    // The results of these reads need no test, because Fits has already found 8 bytes for every
    // edge.
    for (MeshEdge& edge : mesh.edges) {
        in.U32(edge.from);
        in.U32(edge.to);
    }

    Map_Normal* normals = nullptr;
    Map_UV_i* uvs = nullptr;
    // Only a flag of exactly 1 brings normals, while any nonzero uv flag brings uvs. The bytes
    // expected per corner below depend on both choices.
    if (normalsFlag == 1) {
        normals = mesh.AddMap<Map_Normal>(MapDomain::Corner);
        mesh.normalMap = normals;
        normals->AddItems(mesh.corners.size());
    }
    if (uvFlag != 0) {
        uvs = mesh.AddMap<Map_UV_i>(MapDomain::Corner);
        mesh.uvMap = uvs;
        uvs->AddItems(mesh.corners.size());
    }

    uint16_t groups = 0;
    if (!in.U16(groups)) return fail();
    uint32_t triangles = 0;
    for (uint16_t g = 0; g < groups; ++g) {
        uint64_t polygonTotal = 0;
        if (!in.U64(polygonTotal) || !in.Fits(polygonTotal, 2)) return fail();
        const size_t firstPolygon = mesh.polygons.size();
        const size_t groupFirst = mesh.corners.size();
        mesh.polygons.resize(firstPolygon + polygonTotal);
        size_t groupCorners = 0;
        // The sizes of a whole group come before its corners, so each first corner is a running
        // sum: with 12 corners read so far, sizes 4 and 3 give firsts 12 and 16 and 7 corners to
        // read.
        for (size_t p = firstPolygon; p < mesh.polygons.size(); ++p) {
            MeshPolygon& polygon = mesh.polygons[p];
            uint16_t count = 0;
            in.U16(count);
            polygon.group = static_cast<int16_t>(g);
            polygon.count = count;
            polygon.first = static_cast<uint32_t>(groupFirst + groupCorners);
            groupCorners += count;
            triangles += TrianglesOfPolygon(count);
        }
        const size_t perCorner = 4 + (normals != nullptr ? 12 : 0) + (uvs != nullptr ? 8 : 0);
        // One test covers the corners, normals and uvs of the group: with both maps a corner takes
        // 4 + 12 + 8 = 24 bytes, so 7 corners need 168.
        if (!in.ok || !in.Fits(groupCorners, perCorner) || groupFirst + groupCorners > 0x7FFFFFFFu) return fail();

        mesh.corners.resize(groupFirst + groupCorners, 0);
        if (!in.U32Array(reinterpret_cast<uint32_t*>(mesh.corners.data() + groupFirst), groupCorners)) return fail();
        if (normals != nullptr) {
            normals->Grow(groupCorners);
            if (!in.Bytes(normals->values.data() + groupFirst, 12 * groupCorners)) return fail();
            for (size_t c = groupFirst; c < normals->values.size(); ++c) normals->values[c].Normalize();
        }
        if (uvs != nullptr) {
            uvs->AddIndices(groupCorners);
            uvs->Grow(groupCorners);
            // The block holds one uv per corner and no indices, so corner k simply points at value
            // k.
            for (size_t k = groupFirst; k < groupFirst + groupCorners; ++k) uvs->indices[k] = static_cast<uint32_t>(k);
            if (!in.Bytes(uvs->values.data() + groupFirst, 8 * groupCorners)) return fail();
        }
    }

    // This must come before RebuildAdjacency, which works on edge ends and corner references that
    // nothing has checked until now.
    result = CheckReadMesh(mesh);
    if (result != MeshBlockResult::Ok) return fail();
    mesh.RebuildAdjacency();
    mesh.vertexCount = static_cast<uint32_t>(mesh.vertices.size());
    mesh.edgeCount = static_cast<uint32_t>(mesh.edges.size());
    mesh.polygonCount = static_cast<uint32_t>(mesh.polygons.size());
    mesh.cornerCount = static_cast<uint32_t>(mesh.corners.size());
    mesh.triangleCount += triangles;
    return MeshBlockResult::Ok;
}

}  // namespace t3d
