// Fuzz target of the mesh block readers. The first byte picks the reader (plain or
// compressed, version 1 or 0); the rest is the block. A refused block must leave the
// mesh empty; an accepted one must be consistent, count max(n - 2, 0) triangles for a
// polygon of n corners, hold no polygon under three corners when read as version 1,
// survive the mesh operations that run on stored meshes, and write back to a block
// that reads back to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "t3d/MeshBlock.h"
#include "t3d/MeshData.h"

namespace {

void Require(bool condition)
{
    if (!condition) std::abort();
}

// Summed in 64 bits, so that a wrapped count in the reader cannot be matched by one here.
uint64_t TriangleSum(const t3d::MeshData& m)
{
    uint64_t sum = 0;
    for (const t3d::MeshPolygon& polygon : m.polygons) sum += polygon.count > 2 ? polygon.count - 2 : 0;
    return sum;
}

bool HasPolygonUnderThreeCorners(const t3d::MeshData& m)
{
    for (const t3d::MeshPolygon& polygon : m.polygons) {
        if (polygon.count < 3) return true;
    }
    return false;
}

bool IsEmpty(const t3d::MeshData& m)
{
    return m.vertices.empty() && m.edges.empty() && m.polygons.empty() && m.corners.empty() && m.vertexMaps.empty() &&
           m.edgeMaps.empty() && m.polygonMaps.empty() && m.cornerMaps.empty() && m.positionMap == nullptr &&
           m.normalMap == nullptr && m.uvMap == nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) return 0;
    const std::span<const std::uint8_t> block(data + 1, size - 1);
    t3d::MeshData mesh;
    t3d::MeshBlockResult result;
    const bool version0 = (data[0] & 1) != 0;
    switch (data[0] & 3) {
    case 0: result = t3d::ReadPlainMeshBlock(mesh, block); break;
    case 1: result = t3d::ReadPlainMeshBlockVersion0(mesh, block); break;
    case 2: result = t3d::ReadMeshBlock(mesh, block); break;
    default: result = t3d::ReadMeshBlockVersion0(mesh, block); break;
    }
    if (result != t3d::MeshBlockResult::Ok) {
        Require(IsEmpty(mesh));
        return 0;
    }
    Require(mesh.vertexCount == mesh.vertices.size() && mesh.edgeCount == mesh.edges.size() &&
            mesh.polygonCount == mesh.polygons.size() && mesh.cornerCount == mesh.corners.size());
    Require(mesh.triangleCount == TriangleSum(mesh));
    Require(version0 || !HasPolygonUnderThreeCorners(mesh));

    std::vector<std::uint8_t> written;
    t3d::WritePlainMeshBlock(mesh, written);
    t3d::MeshData again;
    Require(t3d::ReadPlainMeshBlock(again, written) == t3d::MeshBlockResult::Ok);
    Require(again.triangleCount == TriangleSum(again) && !HasPolygonUnderThreeCorners(again));
    std::vector<std::uint8_t> rewritten;
    t3d::WritePlainMeshBlock(again, rewritten);
    if (HasPolygonUnderThreeCorners(mesh)) {
        // Version 0 keeps such polygons and version 1 drops them on the way back in: from
        // then on the block reads back alike.
        t3d::MeshData third;
        Require(t3d::ReadPlainMeshBlock(third, rewritten) == t3d::MeshBlockResult::Ok);
        std::vector<std::uint8_t> settled;
        t3d::WritePlainMeshBlock(third, settled);
        Require(settled == rewritten);
    } else {
        Require(rewritten == written);
    }

    // What the display rebuild does with a stored mesh.
    mesh.UnifyOrientation();
    mesh.RebuildNormals(1.0471975511965976);
    mesh.Triangulate(false, 0.01);
    mesh.Compact(true);
    if (mesh.polygonCount < 64) mesh.Reduce(2, 12);
    return 0;
}
