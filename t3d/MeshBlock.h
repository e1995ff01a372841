// The mesh block: the tables and maps of mesh data as the extra binary block of a mesh
// object, compressed as one compressed block. Version 1 is written and read; the older
// version 0 is read only. Readers check every count, offset and index against the data
// they have and refuse a damaged block, leaving the mesh empty.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace t3d {

class MeshData;

enum class MeshBlockResult {
    Ok,
    Damaged,    // the compressed block does not expand cleanly
    Truncated,  // a count or table runs past the end of the data
    UnknownMapTag,
    BadMap,         // index data on a direct map, odd value bytes, or entries out of step
    BadCurrentMap,  // more than three slots, or a slot naming a map of the wrong kind or list
    BadEdge,        // an edge end beyond the vertices
    BadPolygon,     // polygon corners beyond the corner table
    BadCorner,      // a corner reference of 0 or beyond the edges
};

const char* MeshBlockResultName(MeshBlockResult result);

// Replaces `out` by the compressed block and appends the two report lines. False, with
// `out` empty and one report line saying so, when the block could not be compressed.
bool WriteMeshBlock(const MeshData& mesh, std::vector<uint8_t>& out, std::vector<std::string>& report);
// The plain (uncompressed) version-1 layout, replacing `plain`.
void WritePlainMeshBlock(const MeshData& mesh, std::vector<uint8_t>& plain);

// Version 1: replaces the whole mesh data. Anything but Ok leaves it empty. A polygon of
// fewer than three corners is dropped with its corners and map entries, as building the
// mesh would have refused it; version 0 keeps such polygons, and both count them as no
// triangles.
MeshBlockResult ReadMeshBlock(MeshData& mesh, std::span<const uint8_t> block);
MeshBlockResult ReadPlainMeshBlock(MeshData& mesh, std::span<const uint8_t> plain);

// Version 0: fills a mesh that has just been created. Anything but Ok leaves it empty.
MeshBlockResult ReadMeshBlockVersion0(MeshData& mesh, std::span<const uint8_t> block);
MeshBlockResult ReadPlainMeshBlockVersion0(MeshData& mesh, std::span<const uint8_t> plain);

}  // namespace t3d
