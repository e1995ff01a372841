// Fuzz target of the mesh block readers. The first byte picks the reader (plain or
// compressed, version 1 or 0); the rest is the block. A refused block must leave the
// mesh empty; an accepted one must be consistent, survive the mesh operations that
// run on stored meshes, and write back to a block that reads back to the same bytes.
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
    if (!condition)
        std::abort();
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
    if (size == 0)
        return 0;
    const std::span<const std::uint8_t> block(data + 1, size - 1);
    t3d::MeshData mesh;
    t3d::MeshBlockResult result;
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

    std::vector<std::uint8_t> written;
    t3d::WritePlainMeshBlock(mesh, written);
    t3d::MeshData again;
    Require(t3d::ReadPlainMeshBlock(again, written) == t3d::MeshBlockResult::Ok);
    std::vector<std::uint8_t> rewritten;
    t3d::WritePlainMeshBlock(again, rewritten);
    Require(rewritten == written);

    // What the display rebuild does with a stored mesh.
    mesh.UnifyOrientation();
    mesh.RebuildNormals(1.0471975511965976);
    mesh.Triangulate(false, 0.01);
    mesh.Compact(true);
    if (mesh.polygonCount < 64)
        mesh.Reduce(2, 12);
    return 0;
}
