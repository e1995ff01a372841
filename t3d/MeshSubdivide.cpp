// The driver around OpenSubdiv's Far refiner: the live polygons go in as a plain topology
// descriptor, positions are refined in single precision, and the last level comes back
// as polygons of a fresh mesh, built while the positions are refined.
#include "t3d/MeshSubdivide.h"

#include <memory>
#include <span>
#include <vector>

#include <opensubdiv/far/primvarRefiner.h>
#include <opensubdiv/far/topologyDescriptor.h>
#include <opensubdiv/far/topologyRefinerFactory.h>

#include "foundation/WorkerPool.h"
#include "t3d/MeshBuildTasks.h"
#include "t3d/MeshData.h"

namespace t3d {

namespace {

namespace Far = OpenSubdiv::Far;
namespace Sdc = OpenSubdiv::Sdc;

constexpr int kFacesForAHelper = 16384;

struct Point {
    float x, y, z;
    void Clear() { x = y = z = 0; }
    void AddWithWeight(const Point& p, float w)
    {
        x += w * p.x;
        y += w * p.y;
        z += w * p.z;
    }
};

}  // namespace

bool SubdivideMesh(MeshData& mesh, int level)
{
    if (level < 0 || level > 15 || mesh.positionMap == nullptr || mesh.vertices.size() != mesh.vertexCount ||
        mesh.positionMap->values.size() < mesh.vertexCount)
        return false;

    std::vector<int> faceSizes;
    std::vector<int> faceVertices;
    faceSizes.reserve(mesh.polygonCount);
    faceVertices.reserve(mesh.cornerCount);
    for (const MeshPolygon& polygon : mesh.polygons) {
        if (polygon.IsDeleted()) continue;
        faceSizes.push_back(static_cast<int>(polygon.count));
        for (uint32_t i = 0; i < polygon.count; ++i)
            faceVertices.push_back(static_cast<int>(mesh.CornerVertex(mesh.corners[polygon.first + i])));
    }

    Far::TopologyDescriptor descriptor;
    descriptor.numVertices = static_cast<int>(mesh.vertexCount);
    descriptor.numFaces = static_cast<int>(faceSizes.size());
    descriptor.numVertsPerFace = faceSizes.data();
    descriptor.vertIndicesPerFace = faceVertices.data();

    Sdc::Options options;
    options.SetVtxBoundaryInterpolation(Sdc::Options::VTX_BOUNDARY_EDGE_ONLY);
    options.SetFVarLinearInterpolation(Sdc::Options::FVAR_LINEAR_ALL);
    options.SetCreasingMethod(Sdc::Options::CREASE_UNIFORM);
    options.SetTriangleSubdivision(Sdc::Options::TRI_SUB_CATMARK);
    using Factory = Far::TopologyRefinerFactory<Far::TopologyDescriptor>;
    std::unique_ptr<Far::TopologyRefiner> refiner(
        Factory::Create(descriptor, Factory::Options(Sdc::SCHEME_CATMARK, options)));
    if (!refiner) return false;

    Far::TopologyRefiner::UniformOptions uniform(level);
    uniform.orderVerticesFromFacesFirst = false;
    uniform.fullTopologyInLastLevel = false;
    refiner->RefineUniform(uniform);

    std::vector<Point> points(static_cast<size_t>(refiner->GetNumVerticesTotal()));
    const auto& positions = mesh.positionMap->values;
    for (uint32_t v = 0; v < mesh.vertexCount; ++v) {
        points[v] = {static_cast<float>(positions[v].x), static_cast<float>(positions[v].y),
                     static_cast<float>(positions[v].z)};
    }

    mesh.Clear();
    const Far::TopologyLevel& last = refiner->GetLevel(level);
    const auto vertexTotal = static_cast<size_t>(last.GetNumVertices());
    mesh.positionMap = mesh.AddMap<Map_Pos>(MapDomain::Vertex);
    mesh.AddVertices(vertexTotal);

    // The refiner keeps the faces' vertex lists one after another: they are handed on where
    // they lie unless a face lies elsewhere (an index the mesh does not have is refused like
    // any other).
    const int faceTotal = last.GetNumFaces();
    std::vector<uint32_t> refinedSizes(static_cast<size_t>(faceTotal));
    const int* lists = faceTotal == 0 ? nullptr : last.GetFaceVertices(0).begin();
    size_t listed = 0;
    bool inPlace = true;
    for (int f = 0; f < faceTotal; ++f) {
        const Far::ConstIndexArray indices = last.GetFaceVertices(f);
        refinedSizes[static_cast<size_t>(f)] = static_cast<uint32_t>(indices.size());
        inPlace = inPlace && indices.begin() == lists + listed;
        listed += static_cast<size_t>(indices.size());
    }
    std::vector<uint32_t> copied;
    if (!inPlace) {
        copied.reserve(listed);
        for (int f = 0; f < faceTotal; ++f) {
            const Far::ConstIndexArray indices = last.GetFaceVertices(f);
            copied.insert(copied.end(), indices.begin(), indices.end());
        }
    }
    const std::span<const uint32_t> refinedVertices =
        inPlace ? std::span(reinterpret_cast<const uint32_t*>(lists), listed) : std::span<const uint32_t>(copied);

    // The edges are found while the positions are refined, on a helper thread unless the
    // mesh is too small to make up for starting one: neither reads what the other writes.
    // Polygons are born in group 0.
    const size_t helpers = faceTotal < kFacesForAHelper ? 0 : tutil::WorkerCount(2) - 1;
    RunBuildTasks(2, helpers, [&](size_t task) {
        if (task == 0) {
            mesh.AddPolygons(refinedSizes, refinedVertices);
            return;
        }
        Far::PrimvarRefiner primvar(*refiner);
        Point* source = points.data();
        for (int k = 1; k <= level; ++k) {
            Point* destination = source + refiner->GetLevel(k - 1).GetNumVertices();
            primvar.Interpolate(k, source, destination);
            source = destination;
        }
        const Point* refined = points.data() + points.size() - vertexTotal;
        std::vector<tvect::V3<double>>& out = mesh.positionMap->values;
        for (size_t v = 0; v < vertexTotal; ++v) out[v] = {refined[v].x, refined[v].y, refined[v].z};
    });
    return true;
}

}  // namespace t3d
