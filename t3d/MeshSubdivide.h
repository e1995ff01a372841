// Uniform Catmull-Clark subdivision of mesh data in place, for the smoothed display.
#pragma once

namespace t3d {

class MeshData;

// Replaces the mesh by its refinement to `level` (0..15): one new position map, no normals
// or texture coordinates, every polygon in group 0. False, with the mesh unchanged, for a
// level outside 0..15, a mesh without positions or with deleted vertices, or a topology
// the refiner cannot take.
bool SubdivideMesh(MeshData& mesh, int level);

}  // namespace t3d
