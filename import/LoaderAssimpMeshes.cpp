// The built-in loader's meshes: the library meshes of one node become one mesh item whose
// vertices are shared as the file shares them, with a corner normal map and a corner
// texture-coordinate map when every library mesh of the node can fill them.
#include <assimp/scene.h>

#include <cmath>
#include <memory>
#include <vector>

#include "import/LoaderAssimp.h"
#include "t3d/Material.h"
#include "t3d/Mesh.h"

namespace {

// Faces between two progress reports: coarse enough to cost nothing, fine enough that the
// progress window moves on a model of millions of faces.
constexpr unsigned kFacesPerProgressStep = 1u << 16;

// A library mesh has corner normals when the file gives it normals, or when it has faces
// of three or more corners, whose face normals its corners then take; a mesh of only
// points and lines has none.
bool HasCornerNormals(const aiMesh& mesh)
{
    if (mesh.mNumVertices == 0) return false;
    return mesh.mNormals != nullptr ||
           (mesh.mPrimitiveTypes & (aiPrimitiveType_TRIANGLE | aiPrimitiveType_POLYGON)) != 0;
}

// Of unit length; a vanishing normal stays as it is.
tvect::V3<float> UnitNormal(const aiVector3D& n)
{
    const float length = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
    const float divisor = length == 0 ? 1.0f : length;
    return {n.x / divisor, n.y / divisor, n.z / divisor};
}

// The normal of a face the file gives none for: across the edges from the first corner to
// the second and to the last, as the model-import library makes face normals, so that a
// polygon is shaded flat.
tvect::V3<float> FaceNormal(const aiMesh& mesh, const aiFace& face)
{
    const aiVector3D& first = mesh.mVertices[face.mIndices[0]];
    const aiVector3D& second = mesh.mVertices[face.mIndices[1]];
    const aiVector3D& last = mesh.mVertices[face.mIndices[face.mNumIndices - 1]];
    aiVector3D n = (second - first) ^ (last - first);
    return UnitNormal(n.NormalizeSafe());
}

}  // namespace

void LoaderAssimp::FillMesh(t3d::Mesh* mesh, const std::vector<const aiMesh*>& sources)
{
    bool allNormals = true, allUVs = true;
    for (const aiMesh* source : sources) {
        allNormals = allNormals && HasCornerNormals(*source);
        allUVs = allUVs && source->mTextureCoords[0] && source->mNumVertices > 0;
    }

    // The maps are filled beside the mesh, whole arrays at a time, and join it once it is
    // built: a polygon added then has no maps to grow entry by entry.
    auto positions = std::make_unique<t3d::Map_Pos>();
    auto normals = allNormals ? std::make_unique<t3d::Map_Normal>() : nullptr;
    auto uvs = allUVs ? std::make_unique<t3d::Map_UV_i>() : nullptr;

    t3d::MeshData& data = mesh->data;
    auto* progress = callbacks.progress.state ? callbacks.progress.ProgressAdvance : nullptr;
    std::vector<uint32_t> faceSizes, faceCorners;
    std::vector<tvect::V3<float>> vertexNormals;
    for (const aiMesh* source : sources) {
        const auto base = static_cast<uint32_t>(data.vertices.size());
        const unsigned vertexTotal = source->mNumVertices;
        data.vertices.resize(base + vertexTotal);
        data.vertexCount += vertexTotal;
        positions->values.resize(base + vertexTotal);
        for (unsigned v = 0; v < vertexTotal; ++v) {
            const aiVector3D& p = source->mVertices[v];
            positions->values[base + v] = {p.x, p.y, p.z};
        }
        vertexNormals.clear();
        if (normals && source->mNormals) {
            vertexNormals.resize(vertexTotal);
            for (unsigned v = 0; v < vertexTotal; ++v) vertexNormals[v] = UnitNormal(source->mNormals[v]);
        }

        const aiMaterial* libraryMaterial = source->mMaterialIndex < importedScene->mNumMaterials
                                                ? importedScene->mMaterials[source->mMaterialIndex]
                                                : nullptr;
        t3d::Material* material = ConvertMaterial(libraryMaterial);
        const int32_t group = callbacks.GroupForMaterial ? callbacks.GroupForMaterial(mesh, material) : -1;

        size_t corners = 0;
        for (unsigned f = 0; f < source->mNumFaces; ++f) corners += source->mFaces[f].mNumIndices;
        data.ReservePolygons(source->mNumFaces);
        t3d::ReserveMore(data.corners, corners);
        if (normals) t3d::ReserveMore(normals->values, corners);
        if (uvs) {
            t3d::ReserveMore(uvs->values, corners);
            t3d::ReserveMore(uvs->indices, corners);
        }

        // All faces of the source in one bulk build; a face the file gets wrong (fewer
        // than three corners, a vertex out of range) stands in it with no corners.
        faceSizes.assign(source->mNumFaces, 0);
        faceCorners.clear();
        faceCorners.reserve(corners);
        for (unsigned f = 0; f < source->mNumFaces; ++f) {
            const aiFace& sourceFace = source->mFaces[f];
            if (sourceFace.mNumIndices < 3) continue;
            bool inRange = true;
            for (unsigned k = 0; k < sourceFace.mNumIndices; ++k)
                inRange = inRange && sourceFace.mIndices[k] < vertexTotal;
            if (!inRange) continue;
            faceSizes[f] = sourceFace.mNumIndices;
            for (unsigned k = 0; k < sourceFace.mNumIndices; ++k) faceCorners.push_back(base + sourceFace.mIndices[k]);
        }
        const std::vector<uint32_t> polygons = data.AddPolygons(faceSizes, faceCorners);

        unsigned unreported = 0;
        for (unsigned f = 0; f < source->mNumFaces; ++f) {
            if (progress && ++unreported == kFacesPerProgressStep) {
                progress(callbacks.progress.state, unreported);
                unreported = 0;
            }
            const uint32_t polygon = polygons[f];
            if (polygon == t3d::kInvalidIndex) continue;
            const aiFace& sourceFace = source->mFaces[f];
            data.polygons[polygon].group = static_cast<int16_t>(group);
            if (normals) {
                if (source->mNormals) {
                    for (unsigned k = 0; k < sourceFace.mNumIndices; ++k)
                        normals->values.push_back(vertexNormals[sourceFace.mIndices[k]]);
                } else {
                    normals->values.insert(normals->values.end(), sourceFace.mNumIndices,
                                           FaceNormal(*source, sourceFace));
                }
            }
            if (uvs) {
                const uint32_t first = data.polygons[polygon].first;
                for (unsigned k = 0; k < sourceFace.mNumIndices; ++k) {
                    const aiVector3D& uv = source->mTextureCoords[0][sourceFace.mIndices[k]];
                    uvs->indices.push_back(first + k);
                    uvs->values.push_back({uv.x, uv.y});
                }
            }
        }
        if (progress && unreported > 0) progress(callbacks.progress.state, unreported);
    }

    data.positionMap = data.AddMap(t3d::MapDomain::Vertex, std::move(positions));
    if (normals) data.normalMap = data.AddMap(t3d::MapDomain::Corner, std::move(normals));
    if (uvs) data.uvMap = data.AddMap(t3d::MapDomain::Corner, std::move(uvs));
}
