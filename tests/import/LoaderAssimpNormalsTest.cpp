// The built-in loader on models without normals: the vertices stay shared as the file
// shares them, so that edges join neighbouring polygons, and the corners take the normal
// of their face; a node whose library meshes differ in having normals gets one normal map.
#include <gtest/gtest.h>

#include <assimp/scene.h>

#include <algorithm>
#include <string>

#include "ImportFixture.h"
#include "import/AssimpLibrary.h"
#include "import/LoaderAssimp.h"
#include "import/MessageLog.h"
#include "import/RunLoader.h"
#include "libpart/te3d/Mesh.h"
#include "libpart/te3d/Scene.h"
#include "tests/common/TempFolder.h"

namespace {

// A unit cube of six outward quads, with neither normals nor texture coordinates.
const char* const kCubeWithoutNormals =
    "o cube\n"
    "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\n"
    "v 0 0 1\nv 1 0 1\nv 1 1 1\nv 0 1 1\n"
    "f 1 4 3 2\nf 5 6 7 8\nf 1 2 6 5\nf 2 3 7 6\nf 3 4 8 7\nf 4 1 5 8\n";

// One object of two materials, so one node of two library meshes: a quad in the plane
// z = 0 whose corners carry a normal the file gives (not its face normal), and a quad in
// the plane x = 2 facing +x that has none.
const char* const kNodeOfMixedMeshes =
    "mtllib mixed.mtl\no pair\n"
    "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\n"
    "v 2 0 0\nv 2 1 0\nv 2 1 1\nv 2 0 1\n"
    "vn 0 0.6 0.8\n"
    "usemtl given\nf 1//1 2//1 3//1 4//1\n"
    "usemtl made\nf 5 6 7 8\n";
const char* const kMixedMaterials = "newmtl given\nKd 1 0 0\nnewmtl made\nKd 0 0 1\n";

class LoaderWithoutNormals : public tsltest::ImportTest {
protected:
    // The only mesh of the imported file, or null.
    te3d::Mesh* Import(const std::string& file)
    {
        if (!RunLoader(LoaderAssimp::MakeRecord(0), temp.Path(file), scene, log, progress)) return nullptr;
        te3d::Mesh* found = nullptr;
        for (t3d::Item* item : scene.components)
            if (auto* mesh = dynamic_cast<te3d::Mesh*>(item)) {
                if (found) return nullptr;
                found = mesh;
            }
        return found;
    }

    // Every live corner's normal is its polygon's own normal.
    static void ExpectFlatCornerNormals(t3d::MeshData& data)
    {
        ASSERT_NE(data.normalMap, nullptr);
        ASSERT_EQ(data.normalMap->values.size(), data.corners.size());
        for (t3d::MeshPolygon& polygon : data.polygons) {
            if (polygon.IsDeleted()) continue;
            const tvect::V3<float> face = data.PolygonNormal(polygon);
            for (uint32_t k = 0; k < polygon.count; ++k) {
                const tvect::V3<float>& corner = data.normalMap->values[polygon.first + k];
                EXPECT_NEAR(corner.x, face.x, 1e-6f);
                EXPECT_NEAR(corner.y, face.y, 1e-6f);
                EXPECT_NEAR(corner.z, face.z, 1e-6f);
            }
        }
    }

    static size_t NormalMaps(const t3d::MeshData& data)
    {
        size_t count = 0;
        for (const t3d::MapList* list : data.MapLists())
            count += static_cast<size_t>(
                std::count_if(list->begin(), list->end(), [](const auto& map) { return map->tag == t3d::kTagNormal; }));
        return count;
    }

    tsltest::TempFolder temp;
    te3d::Scene scene;
    MessageLog log;
    LoaderProgressState progress;
};

TEST_F(LoaderWithoutNormals, CubeKeepsItsSharedVerticesAndEdgesWithFlatCornerNormals)
{
    temp.WriteBytes("cube.obj", kCubeWithoutNormals);
    te3d::Mesh* mesh = Import("cube.obj");
    ASSERT_NE(mesh, nullptr);
    t3d::MeshData& data = mesh->data;
    EXPECT_EQ(data.vertexCount, 8u);
    EXPECT_EQ(data.edgeCount, 12u);
    EXPECT_EQ(data.polygonCount, 6u);
    EXPECT_EQ(data.corners.size(), 24u);
    for (const t3d::MeshEdge& edge : data.edges) {
        EXPECT_NE(edge.poly0, t3d::kInvalidIndex);
        EXPECT_NE(edge.poly1, t3d::kInvalidIndex);  // every edge joins two faces: the cube is closed
    }
    EXPECT_EQ(NormalMaps(data), 1u);
    ExpectFlatCornerNormals(data);
    EXPECT_EQ(data.uvMap, nullptr);
    EXPECT_EQ(progress.position, 6u);  // the progress still ends at one step per face
}

TEST_F(LoaderWithoutNormals, DeletingAVertexOfTheCubeTakesTheThreeFacesAroundIt)
{
    temp.WriteBytes("cube.obj", kCubeWithoutNormals);
    te3d::Mesh* mesh = Import("cube.obj");
    ASSERT_NE(mesh, nullptr);
    t3d::MeshData& data = mesh->data;
    ASSERT_EQ(data.vertexCount, 8u);
    // As the vertex-delete command does it: the faces and edges at the vertex go with it.
    ASSERT_TRUE(data.DeleteVertex(0, true, true));
    data.Compact(true);
    EXPECT_EQ(data.vertexCount, 7u);
    EXPECT_EQ(data.edgeCount, 9u);
    EXPECT_EQ(data.polygonCount, 3u);
    EXPECT_EQ(data.corners.size(), 12u);
    ExpectFlatCornerNormals(data);
}

TEST_F(LoaderWithoutNormals, NodeOfMeshesWithAndWithoutNormalsGetsOneNormalMapHoldingBoth)
{
    temp.WriteBytes("mixed.obj", kNodeOfMixedMeshes);
    temp.WriteBytes("mixed.mtl", kMixedMaterials);

    // The fixture's premise: the library reads one node of two meshes, one of them with normals.
    ASSERT_TRUE(EnsureAssimpLoaded(nullptr));
    const AssimpFunctions& ai = AssimpLibrary::Process().Functions();
    const aiScene* read = ai.importFile((temp.Host() + "/mixed.obj").c_str(), LoaderAssimp::kPostProcessing);
    ASSERT_NE(read, nullptr);
    ASSERT_EQ(read->mNumMeshes, 2u);
    EXPECT_NE((read->mMeshes[0]->mNormals == nullptr), (read->mMeshes[1]->mNormals == nullptr));
    ai.releaseImport(read);

    te3d::Mesh* mesh = Import("mixed.obj");
    ASSERT_NE(mesh, nullptr);
    t3d::MeshData& data = mesh->data;
    ASSERT_EQ(data.polygonCount, 2u);
    ASSERT_EQ(NormalMaps(data), 1u);
    ASSERT_NE(data.normalMap, nullptr);
    ASSERT_EQ(data.normalMap->values.size(), 8u);
    int given = 0, made = 0;
    for (t3d::MeshPolygon& polygon : data.polygons) {
        const tvect::V3<float> face = data.PolygonNormal(polygon);
        const bool fileGivesNormals = face.z > 0.5f;
        given += fileGivesNormals;
        made += !fileGivesNormals;
        const tvect::V3<float> expected = fileGivesNormals ? tvect::V3<float>{0, 0.6f, 0.8f} : face;
        for (uint32_t k = 0; k < polygon.count; ++k) {
            const tvect::V3<float>& corner = data.normalMap->values[polygon.first + k];
            EXPECT_NEAR(corner.x, expected.x, 1e-6f);
            EXPECT_NEAR(corner.y, expected.y, 1e-6f);
            EXPECT_NEAR(corner.z, expected.z, 1e-6f);
        }
    }
    EXPECT_EQ(given, 1);
    EXPECT_EQ(made, 1);
}

}  // namespace
