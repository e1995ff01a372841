// GDL statements of one mesh: its body (BASE, VERT, EDGE, PGON, BODY), and the XFORM and
// HOTSPOT statements of placements and boxes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/Transform.h"
#include "libpart/LibraryPartWriter.h"

namespace t3d {
class GeomPart;
class MeshData;
}  // namespace t3d

namespace GdlScript {

// `edgeSmoothness`: one flag per edge, 0 sharp, 2 smooth; empty when not known.
void MeshBody(std::string& text, const t3d::MeshData& data, const std::vector<t3d::GeomPart*>& parts,
              const std::vector<int32_t>& edgeSmoothness, bool hideEdges,
              const LibraryPartWriter::MaterialMap& materials, const tvect::Transform<double>& transform);
void Xform(std::string& text, const tvect::Transform<double>& transform);
void Hotspots3D(std::string& text, double minX, double minY, double minZ, double maxX, double maxY, double maxZ);
void Hotspots2D(std::string& text, double minX, double minY, double maxX, double maxY);

}  // namespace GdlScript
