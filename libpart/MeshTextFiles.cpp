// OBJ files and header dumps of a mesh's current positions and live polygons.
#include "libpart/MeshTextFiles.h"

#include "foundation/NumberText.h"
#include "foundation/TextFile.h"
#include "t3d/Locator.h"
#include "t3d/Mesh.h"
#include "t3d/MeshMaps.h"

namespace te3d {

namespace {

// Turns a mesh's position map and its live polygons into text, either as an OBJ file or as C
// arrays. Both writers test the mesh, open the output, take the locator's world matrix once, and
// build the whole text in memory before a single write. Positions go out for the full map in map
// order, deleted polygons or not, because the polygons refer to vertices by their place in that
// list.
bool Writable(const t3d::MeshData& data) { return data.positionMap && data.vertexCount > 0; }

tvect::V3<double> Placed(const t3d::MeshData& data, const tvect::Transformd& world, size_t i)
{
    return world.Apply(data.positionMap->values[i]);
}

}  // namespace

bool WriteObjFile(const t3d::Mesh& mesh, const t3d::Locator& locator, const std::string& path)
{
    const t3d::MeshData& data = mesh.data;
    tutil::TextFile file;
    // The mesh is tested before the file is opened, so a mesh with nothing to write never touches
    // the path.
    if (!Writable(data) || !file.OpenWrite(path, false, false)) return false;
    const tvect::Transformd world = locator.WorldMatrix();
    std::string text;
    for (size_t i = 0; i < data.positionMap->values.size(); ++i) {
        const tvect::V3<double> p = Placed(data, world, i);
        text += "v " + tutil::FloatToText(static_cast<float>(p.x)) + " " + tutil::FloatToText(static_cast<float>(p.y)) +
                " " + tutil::FloatToText(static_cast<float>(p.z)) + "\n";
    }
    for (const t3d::MeshPolygon& polygon : data.polygons) {
        if (polygon.IsDeleted()) continue;
        text += "f";
        // OBJ counts vertices from 1, so a triangle on vertices 0, 1 and 2 becomes "f 1 2 3".
        for (uint32_t c = 0; c < polygon.count; ++c)
            text += " " + tutil::UIntToText(data.CornerVertex(data.corners[polygon.first + c]) + 1);
        text += "\n";
    }
    const bool written = file.Write(text);
    // Close stands first so that it runs even after a failed write; a failure of either gives
    // false.
    return file.Close() && written;
}

bool DumpAsHeaderFile(const t3d::Mesh& mesh, const t3d::Locator& locator, const std::string& path)
{
    const t3d::MeshData& data = mesh.data;
    tutil::TextFile file;
    if (!Writable(data) || !file.OpenWrite(path, false, false)) return false;
    const tvect::Transformd world = locator.WorldMatrix();
    std::string text = "#pragma once\n\nnamespace kTW5{\n\tdouble v[] = {";
    for (size_t i = 0; i < data.positionMap->values.size(); ++i) {
        const tvect::V3<double> p = Placed(data, world, i);
        if (i) text += ",";
        text += tutil::FloatToText(static_cast<float>(p.x)) + "," + tutil::FloatToText(static_cast<float>(p.y)) + "," +
                tutil::FloatToText(static_cast<float>(p.z));
    }
    text += "};\n\tint p[] = {";
    bool first = true;
    for (const t3d::MeshPolygon& polygon : data.polygons) {
        if (polygon.IsDeleted()) continue;
        // The comma depends on what was written, not on the polygon's index: polygon 0 may be
        // deleted, and the list must not start with a comma.
        if (!first) text += ",";
        first = false;
        // The count lets a reader step through the flat list: a triangle 0, 1, 2 and a quad 2, 3,
        // 4, 5 give 3,0,1,2,4,2,3,4,5.
        text += tutil::UIntToText(polygon.count);
        for (uint32_t c = 0; c < polygon.count; ++c)
            text += "," + tutil::UIntToText(data.CornerVertex(data.corners[polygon.first + c]));
    }
    text += "};\n};\n";
    file.Write(text);
    file.Close();
    return true;
}

}  // namespace te3d
