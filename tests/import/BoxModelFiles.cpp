// Writing the test box in each model format.
#include "BoxModelFiles.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <sstream>

namespace tsltest {

namespace {

// Corner i has x from bit 0, y from bit 1, z from bit 2.
std::array<std::array<double, 3>, 8> Corners(const FileBox& box)
{
    std::array<std::array<double, 3>, 8> corners{};
    // Corner 5 is binary 101 and so lies at (x, 0, z). The sizes should be positive: a negative
    // one would turn the faces of kQuads inward and put the glTF maximum below its minimum.
    for (int i = 0; i < 8; ++i) corners[i] = {i & 1 ? box.x : 0, i & 2 ? box.y : 0, i & 4 ? box.z : 0};
    return corners;
}

// Six quads, counter-clockwise seen from outside.
constexpr int kQuads[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};

// Writes 24 numbers, corner by corner, with the separator only between them. The stream's default
// precision keeps six significant digits, so longer sizes are rounded in the text formats.
std::string CornerList(const FileBox& box, const char* between)
{
    std::ostringstream out;
    bool first = true;
    for (const auto& corner : Corners(box))
        for (double value : corner) {
            out << (first ? "" : between) << value;
            first = false;
        }
    return out.str();
}

// Writes the lowest width bytes, least significant first: 3 with width 2 becomes 03 00. Higher
// bytes are dropped, so the value must fit the width.
void AppendLittleEndian(std::string& bytes, uint32_t value, int width)
{
    for (int i = 0; i < width; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
}

void AppendBigEndian(std::string& bytes, uint32_t value, int width)
{
    for (int i = width - 1; i >= 0; --i) bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// Narrows to a 32-bit float and copies its bytes, because reading a float through an integer
// pointer is undefined in C++. The value 1.0 gives 0x3F800000.
uint32_t FloatBits(double value)
{
    const float single = static_cast<float>(value);
    uint32_t bits = 0;
    std::memcpy(&bits, &single, sizeof bits);
    return bits;
}

// Eight corners of three 4-byte floats make 96 bytes, and twelve triangles of three 2-byte indices
// make 72. The JSON states these sizes and offsets, so they must change together with
// GltfBoxBuffer.
constexpr size_t kGltfPositionBytes = 8 * 12;
constexpr size_t kGltfIndexBytes = 36 * 2;

// An empty bufferUri leaves the uri out, which in a GLB file points to the binary chunk. An empty
// nodeRotation leaves the rotation out. Both texts go into the JSON unescaped, so the rotation
// must be four numbers separated by commas.
std::string GltfJson(const FileBox& box, const std::string& bufferUri, const std::string& nodeRotation)
{
    std::ostringstream out;
    out << R"({"asset": {"version": "2.0"},)"
        << R"("buffers": [{"byteLength": )" << kGltfPositionBytes + kGltfIndexBytes
        << (bufferUri.empty() ? "" : R"(, "uri": ")" + bufferUri + "\"") << "}],"
        << R"("bufferViews": [{"buffer": 0, "byteOffset": 0, "byteLength": )" << kGltfPositionBytes << "},"
        << R"({"buffer": 0, "byteOffset": )" << kGltfPositionBytes << R"(, "byteLength": )" << kGltfIndexBytes << "}],"
        << R"("accessors": [{"bufferView": 0, "componentType": 5126, "count": 8, "type": "VEC3", )"
        << R"("min": [0, 0, 0], "max": [)" << box.x << ", " << box.y << ", " << box.z << "]},"
        << R"({"bufferView": 1, "componentType": 5123, "count": 36, "type": "SCALAR"}],)"
        << R"("meshes": [{"name": "box", "primitives": [{"attributes": {"POSITION": 0}, "indices": 1}]}],)"
        << R"("nodes": [{"name": "box", "mesh": 0)"
        << (nodeRotation.empty() ? "" : R"(, "rotation": [)" + nodeRotation + "]")
        << R"(}], "scenes": [{"nodes": [0]}], "scene": 0})";
    return out.str();
}

}  // namespace

std::string FbxBox(const FileBox& box, const std::string& unitScaleFactor, int upAxis, int upAxisSign)
{
    // The first quad 0, 2, 3, 1 is written as 0,2,3,-2. The added 1 lets corner 0 be marked as a
    // last corner too, since -0 would look like 0. The sum q + k is 0 only for the very first
    // index, which gets no comma.
    std::ostringstream indices;
    for (int q = 0; q < 6; ++q)
        for (int k = 0; k < 4; ++k)
            // The last corner of a polygon is stored as -(index + 1).
            indices << (q + k ? "," : "") << (k == 3 ? -kQuads[q][k] - 1 : kQuads[q][k]);
    std::ostringstream out;
    // The connections at the end tie the parts together by number: model 1002 hangs under the root
    // 0, and geometry 1001 under the model. The scale factor is put in as given, so a caller can
    // choose its exact spelling.
    out << "; FBX 7.5.0 project file\n"
        << "FBXHeaderExtension:  {\n\tFBXHeaderVersion: 1003\n\tFBXVersion: 7500\n}\n"
        << "GlobalSettings:  {\n\tVersion: 1000\n\tProperties70:  {\n"
        << "\t\tP: \"UpAxis\", \"int\", \"Integer\", \"\", " << upAxis << "\n"
        << "\t\tP: \"UpAxisSign\", \"int\", \"Integer\", \"\", " << upAxisSign << "\n"
        << "\t\tP: \"UnitScaleFactor\", \"double\", \"Number\", \"\", " << unitScaleFactor << "\n"
        << "\t}\n}\n"
        << "Objects:  {\n"
        << "\tGeometry: 1001, \"Geometry::box\", \"Mesh\" {\n"
        << "\t\tVertices: *24 {\n\t\t\ta: " << CornerList(box, ",") << "\n\t\t}\n"
        << "\t\tPolygonVertexIndex: *24 {\n\t\t\ta: " << indices.str() << "\n\t\t}\n"
        << "\t\tGeometryVersion: 124\n\t}\n"
        << "\tModel: 1002, \"Model::box\", \"Mesh\" {\n\t\tVersion: 232\n\t}\n"
        << "}\n"
        << "Connections:  {\n\tC: \"OO\",1002,0\n\tC: \"OO\",1001,1002\n}\n";
    return out.str();
}

std::string ColladaBox(const FileBox& box, const std::string& meter, const std::string& upAxis)
{
    // The corners form one flat list of 24 indices. The six fours in vcount divide it into quads,
    // so both must change if the faces do.
    std::ostringstream polygons;
    for (const auto& quad : kQuads)
        for (int corner : quad) polygons << corner << ' ';
    std::ostringstream out;
    // The parts refer to each other by id with a leading #, from scene to node to geometry to
    // array. Renaming an id means changing its references as well.
    out << R"(<?xml version="1.0" encoding="utf-8"?>)"
        << "\n<COLLADA xmlns=\"http://www.collada.org/2005/11/COLLADASchema\" version=\"1.4.1\">\n"
        << "  <asset><unit name=\"unit\" meter=\"" << meter << "\"/><up_axis>" << upAxis << "</up_axis></asset>\n"
        << "  <library_geometries><geometry id=\"box\" name=\"box\"><mesh>\n"
        << "    <source id=\"box-positions\"><float_array id=\"box-array\" count=\"24\">" << CornerList(box, " ")
        << "</float_array>\n"
        << "      <technique_common><accessor source=\"#box-array\" count=\"8\" stride=\"3\">"
        << "<param name=\"X\" type=\"float\"/><param name=\"Y\" type=\"float\"/><param name=\"Z\" type=\"float\"/>"
        << "</accessor></technique_common></source>\n"
        << "    <vertices id=\"box-vertices\"><input semantic=\"POSITION\" source=\"#box-positions\"/></vertices>\n"
        << "    <polylist count=\"6\"><input semantic=\"VERTEX\" source=\"#box-vertices\" offset=\"0\"/>"
        << "<vcount>4 4 4 4 4 4</vcount><p>" << polygons.str() << "</p></polylist>\n"
        << "  </mesh></geometry></library_geometries>\n"
        << "  <library_visual_scenes><visual_scene id=\"scene\"><node id=\"box-node\" name=\"box\">"
        << "<instance_geometry url=\"#box\"/></node></visual_scene></library_visual_scenes>\n"
        << "  <scene><instance_visual_scene url=\"#scene\"/></scene>\n"
        << "</COLLADA>\n";
    return out.str();
}

std::string GltfBox(const FileBox& box, const std::string& bufferName, const std::string& nodeRotation)
{
    // The bytes from GltfBoxBuffer must be stored under bufferName for the model to load.
    return GltfJson(box, bufferName, nodeRotation);
}

std::string GltfBoxBuffer(const FileBox& box)
{
    std::string bytes;
    // Positions come first and indices second, because the buffer views in GltfJson place the
    // indices at offset 96.
    for (const auto& corner : Corners(box))
        for (double value : corner) AppendLittleEndian(bytes, FloatBits(value), 4);
    // Each quad is split along the diagonal from its first to its third corner, which keeps the
    // winding: 0, 2, 3, 1 becomes 0, 2, 3 and 0, 3, 1.
    for (const auto& quad : kQuads)
        for (int k : {0, 1, 2, 0, 2, 3}) AppendLittleEndian(bytes, static_cast<uint32_t>(quad[k]), 2);
    return bytes;
}

std::string GlbBox(const FileBox& box)
{
    std::string json = GltfJson(box, "", "");
    // Chunks must end on a multiple of four. The outer modulo turns a padding of 4 into 0 when the
    // size already fits: 701 bytes get 3 spaces, 704 get none. This comes before the lengths are
    // written, since they include the padding.
    json.append((4 - json.size() % 4) % 4, ' ');
    std::string buffer = GltfBoxBuffer(box);
    buffer.append((4 - buffer.size() % 4) % 4, '\0');
    std::string bytes = "glTF";
    AppendLittleEndian(bytes, 2, 4);
    // The total covers the 12-byte file header and an 8-byte header for each of the two chunks.
    // With the 168-byte buffer, that is the JSON size plus 196.
    AppendLittleEndian(bytes, static_cast<uint32_t>(12 + 8 + json.size() + 8 + buffer.size()), 4);
    AppendLittleEndian(bytes, static_cast<uint32_t>(json.size()), 4);
    bytes += "JSON" + json;
    AppendLittleEndian(bytes, static_cast<uint32_t>(buffer.size()), 4);
    // The length of 4 is given because a string built from the bare literal would stop at the NUL
    // and shorten the chunk type to three bytes.
    bytes += std::string("BIN\0", 4) + buffer;
    return bytes;
}

std::string X3dBox(const FileBox& box)
{
    std::ostringstream indices;
    // The -1 closes each face, so the first quad reads 0 2 3 1 -1.
    for (const auto& quad : kQuads) indices << quad[0] << ' ' << quad[1] << ' ' << quad[2] << ' ' << quad[3] << " -1 ";
    std::ostringstream out;
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<X3D profile=\"Interchange\" version=\"3.3\"><Scene><Shape>"
        << "<IndexedFaceSet coordIndex=\"" << indices.str() << "\"><Coordinate point=\"" << CornerList(box, " ")
        << "\"/></IndexedFaceSet></Shape></Scene></X3D>\n";
    return out.str();
}

std::string LwoBox(const FileBox& box)
{
    // IFF chunks: a four-letter id, a big-endian 32-bit size, the data padded to even length.
    auto chunk = [](const char* id, const std::string& data) {
        std::string bytes(id, 4);
        // The stored size leaves out both the header and the padding byte, so it is taken from
        // data before the NUL is added.
        AppendBigEndian(bytes, static_cast<uint32_t>(data.size()), 4);
        bytes += data;
        if (data.size() % 2) bytes += '\0';
        return bytes;
    };
    // The layer data comes to 2 + 2 + 12 + 2 = 18 bytes.
    std::string layer;
    AppendBigEndian(layer, 0, 2);                              // layer number
    AppendBigEndian(layer, 0, 2);                              // flags
    for (int i = 0; i < 3; ++i) AppendBigEndian(layer, 0, 4);  // pivot
    layer += std::string(2, '\0');                             // empty name
    std::string points;
    for (const auto& corner : Corners(box))
        for (double value : corner) AppendBigEndian(points, FloatBits(value), 4);
    // The type tag is part of the chunk's data. Each quad adds a 2-byte corner count and four
    // 2-byte indices, so the size is 4 + 6 * 10 = 64.
    std::string polygons = "FACE";
    for (const auto& quad : kQuads) {
        AppendBigEndian(polygons, 4, 2);
        for (int corner : quad) AppendBigEndian(polygons, static_cast<uint32_t>(corner), 2);
    }
    const std::string body = "LWO2" + chunk("TAGS", std::string("Default\0", 8)) + chunk("LAYR", layer) +
                             chunk("PNTS", points) + chunk("POLS", polygons);
    std::string bytes = "FORM";
    // The outer size counts the LWO2 tag and the four chunks with their headers, but not FORM and
    // the size itself: 4 + 16 + 26 + 104 + 72 = 222, in a file of 230 bytes.
    AppendBigEndian(bytes, static_cast<uint32_t>(body.size()), 4);
    return bytes + body;
}

}  // namespace tsltest
