// Seeds of the mesh block readers: meshes written by the mesh block writer, plain and
// compressed (version 1; version 0 is read only and has no writer), behind the options
// byte that picks the reader: a box, two boxes of two polygon groups, a box with a uv
// map, and a lone triangle.
#include <cstdio>
#include <string>
#include <vector>

#include "fuzz/seeds/SeedFiles.h"
#include "t3d/MeshBlock.h"
#include "t3d/MeshData.h"
#include "t3d/MeshMaps.h"

int main(int argc, char** argv)
{
    const std::filesystem::path folder = tslfuzz::SeedFolder(argc, argv);
    constexpr uint8_t kPlain = 0, kCompressed = 2;
    std::vector<std::pair<std::string, t3d::MeshData>> meshes(4);
    meshes[0].first = "box";
    meshes[0].second.AddBox({0, 0, 0}, {1, 2, 3}, 0);
    meshes[1].first = "two-boxes";
    meshes[1].second.AddBox({0, 0, 0}, {1, 1, 1}, 0);
    meshes[1].second.AddBox({2, 0, 0}, {3, 1, 1}, 1);
    meshes[2].first = "box-uv";
    t3d::MeshData& uvBox = meshes[2].second;
    uvBox.AddBox({0, 0, 0}, {1, 0.5, 0.25}, 0);
    auto* uv = uvBox.AddMap<t3d::Map_UV_i>(t3d::MapDomain::Corner);
    uv->values = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (size_t c = 0; c < uvBox.corners.size(); ++c) uv->indices.push_back(static_cast<uint32_t>(c % 4));
    uvBox.uvMap = uv;
    meshes[3].first = "triangle";
    t3d::MeshData& triangle = meshes[3].second;
    triangle.positionMap = triangle.AddMap<t3d::Map_Pos>(t3d::MapDomain::Vertex);
    for (const tvect::V3<double>& p : {tvect::V3<double>{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}) triangle.AddVertex(p);
    const uint32_t corners[] = {0, 1, 2};
    triangle.AddPolygon(corners);

    for (const auto& [name, mesh] : meshes) {
        std::vector<uint8_t> plain{kPlain};
        std::vector<uint8_t> block;
        t3d::WritePlainMeshBlock(mesh, block);
        plain.insert(plain.end(), block.begin(), block.end());
        tslfuzz::WriteSeed(folder, name + "-plain", plain);
        std::vector<std::string> report;
        if (!t3d::WriteMeshBlock(mesh, block, report)) {
            std::fprintf(stderr, "the mesh %s cannot be compressed\n", name.c_str());
            return 1;
        }
        std::vector<uint8_t> compressed{kCompressed};
        compressed.insert(compressed.end(), block.begin(), block.end());
        tslfuzz::WriteSeed(folder, name + "-compressed", compressed);
    }
    return 0;
}
