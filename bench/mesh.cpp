// Mesh data on a generated height-field grid of about 1,000,000 triangles: building it in
// bulk and polygon by polygon (also at 100,000 triangles, to show linear growth),
// rebuilding its adjacency, copying it as a display copy, rebuilding normals, writing and
// reading its mesh block, triangulating quads, one reduction pass; and subdividing a
// 10,000-quad grid to level 2 beside the same refinement done directly with OpenSubdiv's
// Far API. Counters: "tri/s" triangles per second, "MB/s" plain block bytes per second,
// "block_MB" compressed size, "peak_MB" peak resident set, "x_plain" the time against the
// same counts handled as plain arrays (the fastest of five runs of that baseline), "x_far"
// the subdivision's time against Far alone, "x_far_tables" its result's tables written as
// plain arrays against Far alone (the fastest of five runs of each). The heap's state moves these times a lot: run
// one benchmark per process to compare rows.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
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

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

template <class Body>
double FastestOfFive(Body&& body)
{
    double best = 1e300;
    for (int run = 0; run < 5; ++run) {
        const Clock::time_point start = Clock::now();
        body();
        best = std::min(best, Seconds(start));
    }
    return best;
}

// The same grid as face lists, for the bulk building and its baseline.
struct GridFaces {
    std::vector<tvect::V3<double>> positions;
    std::vector<uint32_t> sizes, vertices;
};

GridFaces MakeGridFaces(uint32_t side, bool triangles)
{
    GridFaces g;
    const uint32_t n = side + 1;
    for (uint32_t i = 0; i < n; ++i) {
        for (uint32_t j = 0; j < n; ++j)
            g.positions.push_back({j * 0.1, i * 0.1, std::sin(j * 0.05) * std::cos(i * 0.07)});
    }
    for (uint32_t i = 0; i < side; ++i) {
        for (uint32_t j = 0; j < side; ++j) {
            const uint32_t a = i * n + j, b = a + 1, c = a + n + 1, d = a + n;
            if (triangles) {
                g.sizes.insert(g.sizes.end(), {3, 3});
                g.vertices.insert(g.vertices.end(), {a, b, c, a, c, d});
            } else {
                g.sizes.push_back(4);
                g.vertices.insert(g.vertices.end(), {a, b, c, d});
            }
        }
    }
    return g;
}

// Baseline of the building: the tables of the known counts written into fresh plain arrays
// from the face lists, the edges taken as given (the built mesh's), the edge lists as one
// flat array; no edge is searched for.
struct PlainBuild {
    std::vector<tvect::V3<double>> positions;
    std::vector<t3d::MeshPolygon> polygons;
    std::vector<int32_t> corners;
    std::vector<t3d::MeshEdge> edges;
    std::vector<uint32_t> offsets, links;

    void Build(const GridFaces& g, const t3d::MeshData& built)
    {
        positions = g.positions;
        polygons.clear();
        corners.clear();
        uint32_t first = 0;
        for (uint32_t size : g.sizes) {
            t3d::MeshPolygon p;
            p.first = first;
            p.count = size;
            polygons.push_back(p);
            first += size;
        }
        corners.assign(g.vertices.begin(), g.vertices.end());
        edges = built.edges;
        offsets.assign(positions.size() + 1, 0);
        for (const t3d::MeshEdge& e : edges) {
            ++offsets[e.from + 1];
            ++offsets[e.to + 1];
        }
        for (size_t v = 1; v < offsets.size(); ++v) offsets[v] += offsets[v - 1];
        links.resize(offsets.back());
        for (uint32_t e = 0; e < edges.size(); ++e) {
            links[offsets[edges[e].from]++] = e;
            links[offsets[edges[e].to]++] = e;
        }
        benchmark::DoNotOptimize(links.data());
    }
};

void BM_BuildInBulk(benchmark::State& state)
{
    const GridFaces g = MakeGridFaces(SideFor(state.range(0)), true);
    t3d::MeshData built;
    built.positionMap = built.AddMap<t3d::Map_Pos>(t3d::MapDomain::Vertex);
    built.AddVertices(g.positions);
    built.AddPolygons(g.sizes, g.vertices);
    const double baseline = FastestOfFive([&] { PlainBuild().Build(g, built); });
    uint32_t triangles = 0;
    double total = 0;
    tslbench::ResetPeakMemory();
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        t3d::MeshData m;
        m.positionMap = m.AddMap<t3d::Map_Pos>(t3d::MapDomain::Vertex);
        m.AddVertices(g.positions);
        m.AddPolygons(g.sizes, g.vertices);
        triangles = m.triangleCount;
        benchmark::DoNotOptimize(m.corners.data());
        total += Seconds(start);
    }
    state.counters["tri/s"] =
        benchmark::Counter(static_cast<double>(triangles) * state.iterations(), benchmark::Counter::kIsRate);
    state.counters["triangles"] = triangles;
    state.counters["x_plain"] = total / static_cast<double>(state.iterations()) / baseline;
    state.counters["peak_MB"] = tslbench::PeakMiB();
}
BENCHMARK(BM_BuildInBulk)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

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

// Baseline of the adjacency rebuild: the same edge and corner counts in fresh plain arrays,
// one flat list of the edges at every vertex and the two sides of every edge.
struct PlainAdjacency {
    std::vector<uint32_t> offsets, links, poly0, poly1;

    void Rebuild(const t3d::MeshData& m)
    {
        offsets.assign(m.vertices.size() + 1, 0);
        for (const t3d::MeshEdge& e : m.edges) {
            ++offsets[e.from + 1];
            ++offsets[e.to + 1];
        }
        for (size_t v = 1; v < offsets.size(); ++v) offsets[v] += offsets[v - 1];
        links.resize(offsets.back());
        for (uint32_t e = 0; e < m.edges.size(); ++e) {
            links[offsets[m.edges[e].from]++] = e;
            links[offsets[m.edges[e].to]++] = e;
        }
        poly0.assign(m.edges.size(), t3d::kInvalidIndex);
        poly1.assign(m.edges.size(), t3d::kInvalidIndex);
        for (uint32_t p = 0; p < m.polygons.size(); ++p) {
            const t3d::MeshPolygon& polygon = m.polygons[p];
            for (uint32_t i = 0; i < polygon.count; ++i) {
                const uint32_t e = t3d::CornerEdge(m.corners[polygon.first + i]);
                (poly0[e] == t3d::kInvalidIndex ? poly0[e] : poly1[e]) = p;
            }
        }
        benchmark::DoNotOptimize(poly1.data());
    }
};

// The reader's case: fresh vertex records, edges without sides.
void BM_RebuildAdjacency(benchmark::State& state)
{
    t3d::MeshData m;
    m.Assign(MillionTriangles());
    const double baseline = FastestOfFive([&] { PlainAdjacency().Rebuild(m); });
    double total = 0;
    tslbench::ResetPeakMemory();
    for (auto _ : state) {
        state.PauseTiming();
        m.vertices.assign(m.vertices.size(), t3d::VertexLinks());
        for (t3d::MeshEdge& e : m.edges) e.poly0 = e.poly1 = t3d::kInvalidIndex;
        state.ResumeTiming();
        const Clock::time_point start = Clock::now();
        m.RebuildAdjacency();
        total += Seconds(start);
        benchmark::DoNotOptimize(m.edges.data());
    }
    state.counters["tri/s"] =
        benchmark::Counter(static_cast<double>(m.triangleCount) * state.iterations(), benchmark::Counter::kIsRate);
    state.counters["x_plain"] = total / static_cast<double>(state.iterations()) / baseline;
    state.counters["peak_MB"] = tslbench::PeakMiB();
}
BENCHMARK(BM_RebuildAdjacency)->Unit(benchmark::kMillisecond);

// A display copy's source: the million triangles with corner normals.
const t3d::MeshData& MillionTrianglesWithNormals()
{
    static t3d::MeshData* mesh = [] {
        auto* m = new t3d::MeshData;
        m->Assign(MillionTriangles());
        m->RebuildNormals(1.0471975511965976);
        return m;
    }();
    return *mesh;
}

// Baseline of the copy: the same tables and map values copied into plain arrays that keep
// their storage from one copy to the next, as a display copy does; the edge lists as one
// flat array.
struct PlainCopy {
    std::vector<t3d::MeshEdge> edges;
    std::vector<t3d::MeshPolygon> polygons;
    std::vector<int32_t> corners;
    std::vector<uint32_t> counts, links;
    std::vector<std::vector<uint8_t>> maps;

    void Copy(const t3d::MeshData& m)
    {
        edges = m.edges;
        polygons = m.polygons;
        corners = m.corners;
        counts.resize(m.vertices.size());
        links.clear();
        for (size_t v = 0; v < m.vertices.size(); ++v) {
            counts[v] = m.vertices[v].count;
            links.insert(links.end(), m.vertices[v].list, m.vertices[v].list + m.vertices[v].count);
        }
        size_t k = 0;
        for (const t3d::MapList* list : m.MapLists()) {
            for (const std::unique_ptr<t3d::Map>& map : *list) {
                const uint8_t* bytes = map->ValueBytes();
                if (k == maps.size()) maps.emplace_back();
                maps[k++].assign(bytes, bytes + map->Size() * map->ValueSize());
            }
        }
        benchmark::DoNotOptimize(links.data());
    }
};

void BM_AssignDisplayCopy(benchmark::State& state)
{
    const t3d::MeshData& source = MillionTrianglesWithNormals();
    PlainCopy plain;
    const double baseline = FastestOfFive([&] { plain.Copy(source); });
    t3d::MeshData m;
    double total = 0;
    tslbench::ResetPeakMemory();
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        m.Assign(source);
        total += Seconds(start);
        benchmark::DoNotOptimize(m.corners.data());
    }
    state.counters["tri/s"] =
        benchmark::Counter(static_cast<double>(m.triangleCount) * state.iterations(), benchmark::Counter::kIsRate);
    state.counters["x_plain"] = total / static_cast<double>(state.iterations()) / baseline;
    state.counters["peak_MB"] = tslbench::PeakMiB();
}
BENCHMARK(BM_AssignDisplayCopy)->Unit(benchmark::kMillisecond);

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

// The grid's faces refined with the Far API alone, as the driver does it, and the faces
// of the last level read once.
class FarAlone {
public:
    FarAlone()
    {
        for (int i = 0; i < kN; ++i) {
            for (int j = 0; j < kN; ++j)
                base.push_back({j * 0.1f, i * 0.1f, static_cast<float>(std::sin(j * 0.05) * std::cos(i * 0.07))});
        }
        for (int i = 0; i < kSide; ++i) {
            for (int j = 0; j < kSide; ++j) {
                const int a = i * kN + j;
                indices.insert(indices.end(), {a, a + 1, a + kN + 1, a + kN});
            }
        }
    }

    int Refine() const
    {
        namespace Far = OpenSubdiv::Far;
        namespace Sdc = OpenSubdiv::Sdc;
        Far::TopologyDescriptor descriptor;
        descriptor.numVertices = kN * kN;
        descriptor.numFaces = kSide * kSide;
        descriptor.numVertsPerFace = sizes.data();
        descriptor.vertIndicesPerFace = indices.data();
        Sdc::Options options;
        options.SetVtxBoundaryInterpolation(Sdc::Options::VTX_BOUNDARY_EDGE_ONLY);
        options.SetFVarLinearInterpolation(Sdc::Options::FVAR_LINEAR_ALL);
        options.SetCreasingMethod(Sdc::Options::CREASE_UNIFORM);
        options.SetTriangleSubdivision(Sdc::Options::TRI_SUB_CATMARK);
        using Factory = Far::TopologyRefinerFactory<Far::TopologyDescriptor>;
        std::unique_ptr<Far::TopologyRefiner> refiner(
            Factory::Create(descriptor, Factory::Options(Sdc::SCHEME_CATMARK, options)));
        Far::TopologyRefiner::UniformOptions uniform(2);
        uniform.orderVerticesFromFacesFirst = false;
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
        int sum = 0;
        for (int f = 0; f < last.GetNumFaces(); ++f) sum += last.GetFaceVertices(f)[0];
        benchmark::DoNotOptimize(sum);
        return last.GetNumFaces();
    }

private:
    static constexpr int kSide = 100, kN = kSide + 1;
    std::vector<int> sizes = std::vector<int>(kSide * kSide, 4);
    std::vector<int> indices;
    std::vector<Point> base;
};

// "x_far" times the driver against Far alone run right after it in every iteration, so
// that both meet the same heap: a ratio of separate runs mostly shows which one ran first.
void BM_SubdivideMesh(benchmark::State& state)
{
    t3d::MeshData grid;
    BuildGrid(grid, 100, false);
    const FarAlone far;
    t3d::MeshData m;
    double ours = 0, alone = 0;
    for (auto _ : state) {
        state.PauseTiming();
        m.Assign(grid);
        state.ResumeTiming();
        Clock::time_point start = Clock::now();
        t3d::SubdivideMesh(m, 2);
        ours += Seconds(start);
        state.PauseTiming();
        start = Clock::now();
        far.Refine();
        alone += Seconds(start);
        state.ResumeTiming();
    }
    state.counters["quads_out"] = m.polygonCount;
    state.counters["x_far"] = ours / alone;
    // The least a build on one thread adds to Far: the result's tables written as plain
    // arrays, with the edges given.
    GridFaces result;
    result.positions = m.positionMap->values;
    for (const t3d::MeshPolygon& polygon : m.polygons) {
        result.sizes.push_back(polygon.count);
        for (uint32_t i = 0; i < polygon.count; ++i)
            result.vertices.push_back(m.CornerVertex(m.corners[polygon.first + i]));
    }
    const double tables = FastestOfFive([&] { PlainBuild().Build(result, m); });
    state.counters["x_far_tables"] = tables / FastestOfFive([&] { far.Refine(); });
}
BENCHMARK(BM_SubdivideMesh)->Unit(benchmark::kMillisecond);

void BM_SubdivideFarBaseline(benchmark::State& state)
{
    const FarAlone far;
    int facesOut = 0;
    for (auto _ : state) facesOut = far.Refine();
    state.counters["quads_out"] = facesOut;
}
BENCHMARK(BM_SubdivideFarBaseline)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
