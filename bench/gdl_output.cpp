// The GDL answers of a stored scene of about 1,000,000 triangles (one mesh on a height-
// field grid): the 3D answer (hotspots, one group with the whole body, its placement),
// the 2D answer (bounds, hotspots and the symbol's box), and the preparation of the host
// display copy. The engine's output functions only count what they are given. Baseline:
// one plain walk over the display copy's vertex, edge and corner tables, the least any
// 3D answer must read. Counters: "tri/s" triangles per second, "peak_MB" peak resident set.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "Src/ClassRegistration.h"
#include "bench/PeakMemory.h"
#include "libpart/GdlHandler.h"
#include "libpart/GdlOutput.h"
#include "libpart/GdlOutputCallback.h"
#include "libpart/GdlSceneCache.h"
#include "libpart/te3d/Mesh.h"
#include "libpart/te3d/Scene.h"
#include "platform/host/GdlQuery.h"
#include "t3d/Locator.h"

namespace {

// One sink shared by the callbacks below. Nothing resets it, so its totals run on from one
// benchmark to the next, and the reported counters are taken from the mesh instead.
struct Counts {
    uint64_t calls = 0;
    double sum = 0;
} counts;

// The comma expression writes guid without a null check, so the caller must pass a valid pointer.
// Its last operand, 0, is the return value, as in most callbacks here.
int32_t Group(void*, const GDLGroupName*, API_Guid* guid) { return *guid = {}, ++counts.calls, 0; }
int32_t Plain(void*) { return ++counts.calls, 0; }
int32_t Place(void*, const API_Guid*, const TRANMAT*) { return ++counts.calls, 0; }
int32_t Vertex(void*, double x, double y, double z, int32_t, const TRANMAT*) { return counts.sum += x + y + z, 0; }
int32_t Edge(void*, int32_t, int32_t, int32_t a, int32_t b, int32_t, int32_t, int32_t s)
{
    // Adds the argument values rather than one per call, so that they are really read: a = 3, b =
    // 4, s = 0 adds 7. After a 3D answer, calls is therefore a checksum and not a number of calls.
    return counts.calls += static_cast<uint64_t>(a + b + s), 0;
}
int32_t Polygon(void*, int32_t, int32_t, int32_t, int32_t n, const int32_t* c, int32_t, int32_t, int32_t, int32_t,
                int32_t, const double*, const double*, const TRANMAT*)
{
    // Reads the first corner unconditionally, so c must hold at least one entry; n = 3 with c[0] =
    // 5 adds 8.
    return counts.calls += static_cast<uint64_t>(n + c[0]), 0;
}
int32_t Hotspot3D(void*, int32_t, double x, double, double, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t,
                  int32_t, int32_t, int32_t, int32_t, int32_t, const TRANMAT*)
{
    return counts.sum += x, 0;
}
int32_t Hotspot2D(void*, int32_t, int32_t, int32_t, int32_t, double x, double, int32_t, int32_t, int32_t, int32_t,
                  int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, const TRANMAT*)
{
    return counts.sum += x, 0;
}
int32_t Fill(void*, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, double, double, double,
             double, int32_t, double, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, const double* x,
             const double*, const double*, const int32_t*, int32_t, int32_t, const TRANMAT*, int32_t, char,
             const int16_t*)
{
    // Only the first x coordinate is read, whatever the number of points, so x must not be empty.
    return counts.sum += x[0], 0;
}
int32_t Material(void*, int32_t, const GS::UniString*, int32_t, int32_t, const double*, const GS::UniString*, int32_t,
                 const double*, const void*, int32_t, int32_t)
{
    return -1;
}
int16_t Attribute(void*, int32_t, const GS::UniString*, int32_t, const GS::UniString*, int32_t, GDLAttributeRecord*,
                  const void*)
{
    // The same index for every type and name; the record is left unwritten.
    return 7;
}

// Both kinds of answer get the same function table; only the marker pointers at the end tell 2D
// from 3D.
GDLOutputInterface CountingInterface(bool threeD)
{
    // Static because its address leaves in the returned struct and must outlive this call.
    static int marker = 1;
    GDLOutputInterface out;
    out.defineMaterial = &Material;
    out.attributeIndex = &Attribute;
    out.beginGroup = &Group;
    out.endGroup = &Plain;
    out.placeGroup = &Place;
    out.beginBody = &Plain;
    out.vertex = &Vertex;
    out.edge = &Edge;
    out.polygon = &Polygon;
    out.hotspot3D = &Hotspot3D;
    out.hotspot2D = &Hotspot2D;
    out.fillPolygon = &Fill;
    out.marker2D = threeD ? nullptr : &marker;
    out.body3D = threeD ? &marker : nullptr;
    out.context3D = threeD ? &marker : nullptr;
    return out;
}

// Vertices are added row by row, so the one at row i, column j has index i * n + j, which the
// corner arithmetic below relies on.
void BuildGrid(t3d::MeshData& m, uint32_t side)
{
    m.Clear();
    m.positionMap = m.AddMap<t3d::Map_Pos>(t3d::MapDomain::Vertex);
    const uint32_t n = side + 1;
    for (uint32_t i = 0; i < n; ++i)
        for (uint32_t j = 0; j < n; ++j) m.AddVertex({j * 0.1, i * 0.1, std::sin(j * 0.05) * std::cos(i * 0.07)});
    // Widened before multiplying, so the product is formed in size_t and not in 32 bits.
    m.ReservePolygons(static_cast<size_t>(side) * side * 2);
    for (uint32_t i = 0; i < side; ++i) {
        for (uint32_t j = 0; j < side; ++j) {
            // With side = 2, n is 3, and the quad at i = 1, j = 0 has a = 3, b = 4, c = 7, d = 6.
            // It becomes triangles 3, 4, 7 and 3, 7, 6, which share the diagonal 3-7 and run the
            // same way round.
            const uint32_t a = i * n + j, b = a + 1, c = a + n + 1, d = a + n;
            const uint32_t t0[3] = {a, b, c};
            const uint32_t t1[3] = {a, c, d};
            m.AddPolygon(t0);
            m.AddPolygon(t1);
        }
    }
}

struct Fixture {
    te3d::Scene scene;
    te3d::Mesh* mesh = nullptr;
    lib::TessalineGDLHandler handler;
    host::GdlArgumentList arguments[2];  // 2D, 3D
};

te3d::Scene* theScene = nullptr;
// Ignores the requested name and number: any lookup yields the one scene, or null until Scene()
// has set it.
te3d::Scene* FindScene(const std::string&, int32_t) { return theScene; }

// Builds the fixture on the first call and hands the same one to every benchmark. It is never
// deleted, so no scene teardown runs at process exit.
Fixture& Scene()
{
    static Fixture* f = [] {
        plugin::RegisterClasses();
        tclass::ClassInfo::NumberAll(0, 0);
        auto* fixture = new Fixture;
        auto* locator = new t3d::Locator;
        fixture->scene.AddComponent(locator);
        // The slot is added here because the mesh is linked to it by this name further down.
        locator->AddDestSlot("Geometry");
        t3d::ItemX::LinkSlots(&fixture->scene, "parent", locator, "children");
        fixture->mesh = new te3d::Mesh;
        fixture->mesh->triangulation = 2;  // "disabled": the grid is triangles already
        // sqrt(500,000) is about 707.1, rounded to 707, which gives 707 x 707 x 2 = 999,698
        // triangles.
        BuildGrid(fixture->mesh->data, static_cast<uint32_t>(std::lround(std::sqrt(1000000 / 2.0))));
        fixture->scene.AddComponent(fixture->mesh);
        t3d::ItemX::LinkSlots(locator, "Locator", fixture->mesh, "Geometry");
        theScene = &fixture->scene;
        lib::InstallGdlSceneSource({&FindScene, nullptr});
        // Index 0 is the 2D list and index 1 the 3D list; Answer picks by the same order.
        for (int k = 0; k < 2; ++k) {
            host::GdlArgumentList& list = fixture->arguments[k];
            list.AddInteger("GLOB_CONTEXT", k == 0 ? 2 : 3);
            list.AddText("GLOB_INTGUID", "");
            list.AddInteger("GLOB_SCRIPT_TYPE", k == 0 ? 2 : 3);
            list.AddText("gsmFileName", "Grid.gsm");
            list.AddText("GLOB_PARAMLIST", "Y");
            for (const char* name : {"_sclX", "_sclY", "_sclZ"}) list.AddReal(name, 1);
        }
        return fixture;
    }();
    return *f;
}

// Runs one complete answer through the handler. The interface and the identity matrix are locals
// passed by address, so they are valid only during the call.
int Answer(Fixture& f, bool threeD)
{
    const GDLOutputInterface out = CountingInterface(threeD);
    const TRANMAT identity = GdlOutput::IdentityTransformation();
    const host::GdlArgumentList& list = f.arguments[threeD ? 1 : 0];
    return GdlOutputCallback(&f.handler, list.arguments.data(), list.arguments.size(), list.texts.data(),
                             list.texts.size(), &out, &identity, 1, 1, 0, 1, 0, 0, true);
}

// Call it after the timing loop, when the iteration count is final, and only once a display copy
// exists, since the triangle count is read from that copy.
void Report(benchmark::State& state, const te3d::Mesh& mesh, bool perTriangle = true)
{
    if (perTriangle)
        state.counters["tri/s"] = benchmark::Counter(
            static_cast<double>(mesh.hostDisplayCopy.polygonCount) * static_cast<double>(state.iterations()),
            benchmark::Counter::kIsRate);
    state.counters["triangles"] = mesh.hostDisplayCopy.polygonCount;
    state.counters["peak_MB"] = tslbench::PeakMiB();
}

void BM_PrepareGeometry(benchmark::State& state)
{
    // The grid is built here, outside the timed loop and before the peak is reset, so its
    // construction time is not measured.
    Fixture& f = Scene();
    tslbench::ResetPeakMemory();
    for (auto _ : state) lib::GDLSceneCache::BuildGeometry(f.scene, 0);
    Report(state, *f.mesh);
}
BENCHMARK(BM_PrepareGeometry)->Unit(benchmark::kMillisecond);

void BM_Answer3D(benchmark::State& state)
{
    Fixture& f = Scene();
    Answer(f, true);  // the first answer prepares the display copy
    tslbench::ResetPeakMemory();
    for (auto _ : state) benchmark::DoNotOptimize(Answer(f, true));
    Report(state, *f.mesh);
}
BENCHMARK(BM_Answer3D)->Unit(benchmark::kMillisecond);

void BM_Answer2D(benchmark::State& state)
{
    Fixture& f = Scene();
    // An untimed first answer keeps one-time work out of the loop.
    Answer(f, false);
    tslbench::ResetPeakMemory();
    for (auto _ : state) benchmark::DoNotOptimize(Answer(f, false));
    Report(state, *f.mesh, false);  // the bounds are the meshes' cached boxes: no per-triangle work
}
BENCHMARK(BM_Answer2D)->Unit(benchmark::kMillisecond);

// Baseline: every value a 3D answer reads, read once.
void BM_BaselineTableWalk(benchmark::State& state)
{
    Fixture& f = Scene();
    // Fills the display copy walked below, so the benchmark also works when it is run alone
    // through a filter.
    Answer(f, true);
    const t3d::MeshData& d = f.mesh->hostDisplayCopy;
    tslbench::ResetPeakMemory();
    for (auto _ : state) {
        double sum = 0;
        for (const tvect::V3<double>& p : d.positionMap->values) sum += p.x + p.y + p.z;
        uint64_t n = 0;
        for (const t3d::MeshEdge& e : d.edges) n += e.from + e.to + e.poly0 + e.poly1;
        // Takes the count and first corner of each polygon, the same two values the Polygon
        // callback reads.
        for (const t3d::MeshPolygon& p : d.polygons) n += static_cast<uint64_t>(d.corners[p.first]) + p.count;
        // Without these two sinks the compiler could drop the loops, as the sums are not used
        // otherwise.
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(n);
    }
    Report(state, *f.mesh);
}
BENCHMARK(BM_BaselineTableWalk)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
