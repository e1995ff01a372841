// The driver around OpenSubdiv's Far refiner: the live polygons go in as a plain topology
// descriptor, positions are refined in single precision, and the last level comes back
// as polygons of a fresh mesh.
#include "t3d/MeshSubdivide.h"

#include <memory>
#include <vector>

#include <opensubdiv/far/primvarRefiner.h>
#include <opensubdiv/far/topologyDescriptor.h>
#include <opensubdiv/far/topologyRefinerFactory.h>

#include "t3d/MeshData.h"

namespace t3d {

namespace {

namespace Far = OpenSubdiv::Far;
namespace Sdc = OpenSubdiv::Sdc;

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

    Far::PrimvarRefiner primvar(*refiner);
    Point* source = points.data();
    for (int k = 1; k <= level; ++k) {
        Point* destination = source + refiner->GetLevel(k - 1).GetNumVertices();
        primvar.Interpolate(k, source, destination);
        source = destination;
    }

    const Far::TopologyLevel& last = refiner->GetLevel(level);
    const auto vertexTotal = static_cast<uint32_t>(last.GetNumVertices());
    const int faceTotal = last.GetNumFaces();
    const Point* refined = points.data() + points.size() - vertexTotal;

    auto* map = mesh.AddMap<Map_Pos>(MapDomain::Vertex);
    mesh.positionMap = map;
    std::vector<tvect::V3<double>> positionsOut(vertexTotal);
    for (uint32_t v = 0; v < vertexTotal; ++v) positionsOut[v] = {refined[v].x, refined[v].y, refined[v].z};
    mesh.AddVertices(positionsOut);

    std::vector<uint32_t> faceSizesOut(static_cast<size_t>(faceTotal));
    std::vector<uint32_t> faceVerticesOut;
    faceVerticesOut.reserve(static_cast<size_t>(faceTotal) * 4);
    for (int f = 0; f < faceTotal; ++f) {
        const Far::ConstIndexArray indices = last.GetFaceVertices(f);
        faceSizesOut[static_cast<size_t>(f)] = static_cast<uint32_t>(indices.size());
        faceVerticesOut.insert(faceVerticesOut.end(), indices.begin(), indices.end());
    }
    mesh.AddPolygons(faceSizesOut, faceVerticesOut);
    for (MeshPolygon& polygon : mesh.polygons) polygon.group = 0;
    return true;
}

}  // namespace t3d
