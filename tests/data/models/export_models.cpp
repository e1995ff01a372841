// Converts the fixture OBJ into the other fixture formats with assimp's own exporter.
// DAE, glTF, STL and PLY get the cube scaled to metres (1 unit wide); FBX keeps its
// centimetres, as FBX files usually hold them. STL holds triangles only.
#include <assimp/Exporter.hpp>
#include <assimp/Importer.hpp>
#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include <cstdio>
#include <string>

namespace {

void Scale(const aiScene* scene, float factor)
{
    for (unsigned i = 0; i < scene->mNumMeshes; ++i)
        for (unsigned v = 0; v < scene->mMeshes[i]->mNumVertices; ++v) scene->mMeshes[i]->mVertices[v] *= factor;
}

bool Export(const aiScene* scene, const char* format, const std::string& path)
{
    Assimp::Exporter exporter;
    if (exporter.Export(scene, format, path) == AI_SUCCESS) return true;
    std::fprintf(stderr, "%s: %s\n", path.c_str(), exporter.GetErrorString());
    return false;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) return 2;
    const std::string out = std::string(argv[2]) + "/";
    Assimp::Importer importer;
    const aiScene* scene = importer.ReadFile(argv[1], aiProcess_JoinIdenticalVertices);
    if (!scene) {
        std::fprintf(stderr, "%s\n", importer.GetErrorString());
        return 1;
    }
    bool ok = Export(scene, "fbxa", out + "cube.fbx");  // assimp 5.2 reads back only its ASCII FBX
    Scale(scene, 0.01f);
    ok = Export(scene, "collada", out + "cube.dae") && ok;
    ok = Export(scene, "gltf2", out + "cube.gltf") && ok;
    ok = Export(scene, "ply", out + "cube.ply") && ok;

    Assimp::Importer triangles;
    const aiScene* triangulated = triangles.ReadFile(argv[1], aiProcess_JoinIdenticalVertices | aiProcess_Triangulate);
    if (!triangulated) return 1;
    Scale(triangulated, 0.01f);
    ok = Export(triangulated, "stl", out + "cube.stl") && ok;
    return ok ? 0 : 1;
}
