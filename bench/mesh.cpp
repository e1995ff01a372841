// Mesh data on a generated height-field grid of about 1,000,000 triangles: building it
// polygon by polygon (also at 100,000 triangles, to show linear growth), rebuilding
// normals, writing and reading its mesh block, triangulating quads, one reduction pass;
// and subdividing a 10,000-quad grid to level 2 beside the same refinement done
// directly with OpenSubdiv's Far API. Counters: "tri/s" triangles per second, "MB/s"
// plain block bytes per second, "block_MB" compressed size, "peak_MB" peak resident set.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include <opensubdiv/far/primvarRefiner.h>
#include <opensubdiv/far/topologyDescriptor.h>
#include <opensubdiv/far/topologyRefinerFactory.h>

#include "bench/PeakMemory.h"
#include "t3d/MeshBlock.h"
#include "t3d/MeshData.h"
#include "t3d/MeshSubdivide.h"

namespace {

// A side x side grid of quads over a gentle height field, each quad as two triangles
// or as one quad.
void BuildGrid(t3d::MeshData& m, uint32_t side, bool triangles)
{
    m.Clear();
    m.positionMap = m.AddMap<t3d::Map_Pos>(t3d::MapDomain::Vertex);
    const uint32_t n = side + 1;
    for (uint32_t i = 0; i < n; ++i) {
        for (uint32_t j = 0; j < n; ++j) m.AddVertex({j * 0.1, i * 0.1, std::sin(j * 0.05) * std::cos(i * 0.07)});
    }
    m.ReservePolygons(static_cast<size_t>(side) * side * (triangles ? 2 : 1));
    for (uint32_t i = 0; i < side; ++i) {
        for (uint32_t j = 0; j < side; ++j) {
            const uint32_t a = i * n + j, b = a + 1, c = a + n + 1, d = a + n;
            if (triangles) {
                const uint32_t t0[3] = {a, b, c};
                const uint32_t t1[3] = {a, c, d};
                m.AddPolygon(t0);
                m.AddPolygon(t1);
            } else {
                const uint32_t q[4] = {a, b, c, d};
                m.AddPolygon(q);
            }
        }
    }
}

uint32_t SideFor(int64_t triangles) { return static_cast<uint32_t>(std::lround(std::sqrt(triangles / 2.0))); }

const t3d::MeshData& MillionTriangles()
{
    static t3d::MeshData* mesh = [] {
        auto* m = new t3d::MeshData;
        BuildGrid(*m, SideFor(1000000), true);
        return m;
    }();
    return *mesh;
}

void BM_BuildPolygonByPolygon(benchmark::State& state)
{
    const uint32_t side = SideFor(state.range(0));
    uint32_t triangles = 0;
    tslbench::ResetPeakMemory();
    for (auto _ : state) {
        t3d::MeshData m;
        BuildGrid(m, side, true);
        triangles = m.triangleCount;
        benchmark::DoNotOptimize(m.corners.data());
    }
    state.counters["tri/s"] =
        benchmark::Counter(static_cast<double>(triangles) * state.iterations(), benchmark::Counter::kIsRate);
    state.counters["triangles"] = triangles;
    state.counters["peak_MB"] = tslbench::PeakMiB();
}
BENCHMARK(BM_BuildPolygonByPolygon)->Arg(100000)->Arg(300000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_RebuildNormals(benchmark::State& state)
{
    t3d::MeshData m;
    m.Assign(MillionTriangles());
    tslbench::ResetPeakMemory();
    for (auto _ : state) {
        for (t3d::MeshPolygon& p : m.polygons) p.normal.x = t3d::MeshPolygon::kUnset;
        m.RebuildNormals(1.0471975511965976);
        benchmark::DoNotOptimize(m.normalMap->values.data());
    }
    state.counters["tri/s"] =
        benchmark::Counter(static_cast<double>(m.triangleCount) * state.iterations(), benchmark::Counter::kIsRate);
    state.counters["peak_MB"] = tslbench::PeakMiB();
}
BENCHMARK(BM_RebuildNormals)->Unit(benchmark::kMillisecond);

void BM_WriteMeshBlock(benchmark::State& state)
{
    const t3d::MeshData& m = MillionTriangles();
    std::vector<uint8_t> plain;
    t3d::WritePlainMeshBlock(m, plain);
    std::vector<uint8_t> block;
    tslbench::ResetPeakMemory();
    for (auto _ : state) {
        std::vector<std::string> report;
        if (!t3d::WriteMeshBlock(m, block, report)) state.SkipWithError("mesh block not written");
        benchmark::DoNotOptimize(block.data());
    }
    state.counters["MB/s"] =
        benchmark::Counter(static_cast<double>(plain.size()) * state.iterations() / 1e6, benchmark::Counter::kIsRate);
    state.counters["plain_MB"] = static_cast<double>(plain.size()) / 1e6;
    state.counters["block_MB"] = static_cast<double>(block.size()) / 1e6;
    state.counters["peak_MB"] = tslbench::PeakMiB();
}
BENCHMARK(BM_WriteMeshBlock)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_ReadMeshBlock(benchmark::State& state)
{
    const t3d::MeshData& source = MillionTriangles();
    std::vector<uint8_t> plain;
    t3d::WritePlainMeshBlock(source, plain);
    std::vector<uint8_t> block;
    std::vector<std::string> report;
    if (!t3d::WriteMeshBlock(source, block, report)) state.SkipWithError("mesh block not written");
    t3d::MeshData m;
    tslbench::ResetPeakMemory();
    for (auto _ : state) {
        if (t3d::ReadMeshBlock(m, block) != t3d::MeshBlockResult::Ok) state.SkipWithError("block refused");
    }
    state.counters["MB/s"] =
        benchmark::Counter(static_cast<double>(plain.size()) * state.iterations() / 1e6, benchmark::Counter::kIsRate);
    state.counters["block_MB"] = static_cast<double>(block.size()) / 1e6;
    state.counters["peak_MB"] = tslbench::PeakMiB();
}
BENCHMARK(BM_ReadMeshBlock)->Unit(benchmark::kMillisecond);

// 500,000 quads split into 1,000,000 triangles, then compacted.
void BM_TriangulateQuads(benchmark::State& state)
{
    t3d::MeshData quads;
    BuildGrid(quads, SideFor(1000000 * 2), false);
    t3d::MeshData m;
    tslbench::ResetPeakMemory();
    for (auto _ : state) {
        state.PauseTiming();
        m.Assign(quads);
        state.ResumeTiming();
        m.Triangulate(true, 0);
        m.Compact(false);
    }
    state.counters["tri/s"] =
        benchmark::Counter(static_cast<double>(m.triangleCount) * state.iterations(), benchmark::Counter::kIsRate);
    state.counters["peak_MB"] = tslbench::PeakMiB();
}
BENCHMARK(BM_TriangulateQuads)->Unit(benchmark::kMillisecond);

void BM_ReduceOnePass(benchmark::State& state)
{
    t3d::MeshData m;
    uint32_t after = 0;
    tslbench::ResetPeakMemory();
    for (auto _ : state) {
        state.PauseTiming();
        m.Assign(MillionTriangles());
        state.ResumeTiming();
        m.Reduce(1, 12);
        after = m.triangleCount;
    }
    state.counters["tri/s"] = benchmark::Counter(
        static_cast<double>(MillionTriangles().triangleCount) * state.iterations(), benchmark::Counter::kIsRate);
    state.counters["triangles_after"] = after;
    state.counters["peak_MB"] = tslbench::PeakMiB();
}
BENCHMARK(BM_ReduceOnePass)->Unit(benchmark::kMillisecond);

// Subdivision of 100 x 100 quads to level 2: our driver, and OpenSubdiv alone.
void BM_SubdivideMesh(benchmark::State& state)
{
    t3d::MeshData grid;
    BuildGrid(grid, 100, false);
    t3d::MeshData m;
    for (auto _ : state) {
        state.PauseTiming();
        m.Assign(grid);
        state.ResumeTiming();
        t3d::SubdivideMesh(m, 2);
    }
    state.counters["quads_out"] = m.polygonCount;
}
BENCHMARK(BM_SubdivideMesh)->Unit(benchmark::kMillisecond);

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

void BM_SubdivideFarBaseline(benchmark::State& state)
{
    namespace Far = OpenSubdiv::Far;
    namespace Sdc = OpenSubdiv::Sdc;
    const int side = 100, n = side + 1;
    std::vector<int> sizes(side * side, 4);
    std::vector<int> indices;
    std::vector<Point> base;
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j)
            base.push_back({j * 0.1f, i * 0.1f, static_cast<float>(std::sin(j * 0.05) * std::cos(i * 0.07))});
    }
    for (int i = 0; i < side; ++i) {
        for (int j = 0; j < side; ++j) {
            const int a = i * n + j;
            indices.insert(indices.end(), {a, a + 1, a + n + 1, a + n});
        }
    }
    int facesOut = 0;
    for (auto _ : state) {
        Far::TopologyDescriptor descriptor;
        descriptor.numVertices = n * n;
        descriptor.numFaces = side * side;
        descriptor.numVertsPerFace = sizes.data();
        descriptor.vertIndicesPerFace = indices.data();
        Sdc::Options options;
        options.SetVtxBoundaryInterpolation(Sdc::Options::VTX_BOUNDARY_EDGE_ONLY);
        options.SetFVarLinearInterpolation(Sdc::Options::FVAR_LINEAR_ALL);
        using Factory = Far::TopologyRefinerFactory<Far::TopologyDescriptor>;
        std::unique_ptr<Far::TopologyRefiner> refiner(
            Factory::Create(descriptor, Factory::Options(Sdc::SCHEME_CATMARK, options)));
        Far::TopologyRefiner::UniformOptions uniform(2);
        uniform.fullTopologyInLastLevel = false;
        refiner->RefineUniform(uniform);
        std::vector<Point> points(static_cast<size_t>(refiner->GetNumVerticesTotal()));
        std::copy(base.begin(), base.end(), points.begin());
        Far::PrimvarRefiner primvar(*refiner);
        Point* source = points.data();
        for (int k = 1; k <= 2; ++k) {
            Point* destination = source + refiner->GetLevel(k - 1).GetNumVertices();
            primvar.Interpolate(k, source, destination);
            source = destination;
        }
        const Far::TopologyLevel& last = refiner->GetLevel(2);
        facesOut = last.GetNumFaces();
        int sum = 0;
        for (int f = 0; f < facesOut; ++f) sum += last.GetFaceVertices(f)[0];
        benchmark::DoNotOptimize(sum);
    }
    state.counters["quads_out"] = facesOut;
}
BENCHMARK(BM_SubdivideFarBaseline)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
