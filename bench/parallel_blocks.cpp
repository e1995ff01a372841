// A scene of eight meshes of 125,000 triangles each, its mesh blocks made and read on 1 to
// 8 threads: writing the library part (saved "tessaline", the stored scene and a short
// script) and reading the stored scene back. The baseline is the one-thread run of each.
// Counters: "threads" used, "speedup" over one thread, "same" 1 when the scene stream
// (written, or read and written again) equals the one-thread one byte for byte.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "bench/StandInLibrary.h"
#include "foundation/WorkerPool.h"
#include "import/SceneStream.h"
#include "libpart/LibraryPartWriter.h"
#include "libpart/te3d/LibraryObject.h"
#include "libpart/te3d/Mesh.h"
#include "libpart/te3d/Scene.h"
#include "tests/common/TempFolder.h"

namespace {

// Measures how writing and reading a scene scale with the worker limit. TheWorld() builds the
// scene once and keeps its one-thread stream as the reference. Each benchmark takes its limit from
// its argument, adds up its own clock readings, and passes the mean time and a stream comparison
// to Report(). The run with limit 1 must come first, because it stores the time that the others
// are divided by.
constexpr int kMeshes = 8;
constexpr uint32_t kSide = 250;  // 250 x 250 quads as two triangles each: 125,000 triangles

struct World {
    tsltest::TempFolder folder;
    PartFolderSettings folders;
    std::unique_ptr<te3d::Scene> scene;
    std::vector<uint8_t> serialStream;  // written on one thread
    // Zero means that no one-thread run has been timed yet, and Report() then gives a speedup of
    // 0.
    double oneThreadWrite = 0;
    double oneThreadRead = 0;

    World()
    {
        tslbench::InstallStandInLibrary(folder.Path());
        folders.saveLibHasSubFolder = 0;

        scene = std::make_unique<te3d::Scene>();
        scene->SetName("Grids");
        auto* settings = new te3d::LibraryObject;
        settings->saveMode = 0;
        scene->AddComponent(settings);
        for (int k = 0; k < kMeshes; ++k) {
            auto* mesh = new te3d::Mesh;
            scene->AddComponent(mesh);
            t3d::MeshData& m = mesh->data;
            m.positionMap = m.AddMap<t3d::Map_Pos>(t3d::MapDomain::Vertex);
            // A row of 250 quads needs 251 vertices, so each mesh has 251 x 251 = 63,001.
            const uint32_t n = kSide + 1;
            for (uint32_t i = 0; i < n; ++i)
                for (uint32_t j = 0; j < n; ++j)
                    m.AddVertex({double(j), double(i), 0.25 * std::sin(0.05 * i + k) * std::cos(0.07 * j)});
            m.ReservePolygons(size_t{2} * kSide * kSide);
            for (uint32_t i = 0; i < kSide; ++i)
                for (uint32_t j = 0; j < kSide; ++j) {
                    // Corners of the quad at row i, column j, in vertices numbered row by row. For
                    // i = 1, j = 2: a = 253, b = 254, c = 505, d = 504. Both triangles share the
                    // diagonal a-c and wind the same way.
                    const uint32_t a = i * n + j, b = a + 1, c = a + n + 1, d = a + n;
                    m.AddPolygon(std::vector<uint32_t>{a, b, c});
                    m.AddPolygon(std::vector<uint32_t>{a, c, d});
                }
        }
        // The limit must be 1 before this write, since the stream is the reference for every
        // "same" counter.
        tutil::SetWorkerLimit(1);
        SceneStream::Write(*scene, serialStream);
    }
};

World& TheWorld()
{
    static World world;
    return world;
}

// oneThread refers to a field of the World, so the value stored by the limit 1 run is still there
// for later runs. That run reports a speedup of 1; after 1.2 s on one thread, 0.4 s gives 3.
void Report(benchmark::State& state, double seconds, double& oneThread, bool same)
{
    if (state.range(0) == 1) oneThread = seconds;
    state.counters["threads"] = static_cast<double>(tutil::WorkerCount(kMeshes));
    state.counters["speedup"] = oneThread > 0 ? oneThread / seconds : 0;
    state.counters["same"] = same ? 1 : 0;
}

void BM_WritePart(benchmark::State& state)
{
    World& world = TheWorld();
    tutil::SetWorkerLimit(static_cast<size_t>(state.range(0)));
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        API_LibPart record;
        if (!LibraryPartWriter::CreateLibraryObject(*world.scene, record, world.folders, 0, nullptr)) {
            state.SkipWithError("write failed");
            break;
        }
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    std::vector<uint8_t> stream;
    // Written after the timed loop but still under this run's limit, so the comparison checks a
    // stream made with that many threads allowed.
    SceneStream::Write(*world.scene, stream);
    Report(state, seconds / static_cast<double>(state.iterations()), world.oneThreadWrite,
           stream == world.serialStream);
}
// Arguments run in the order given, which puts the one-thread run first.
BENCHMARK(BM_WritePart)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->ArgName("limit")->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ReadStoredScene(benchmark::State& state)
{
    World& world = TheWorld();
    tutil::SetWorkerLimit(static_cast<size_t>(state.range(0)));
    double seconds = 0;
    std::vector<uint8_t> again;
    for (auto _ : state) {
        // A new scene for each pass, made before the clock is read, so that its construction stays
        // out of seconds.
        te3d::Scene read;
        const auto start = std::chrono::steady_clock::now();
        const auto result = SceneStream::Read(world.serialStream.data(), world.serialStream.size(), read, nullptr);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (result != SceneStream::ReadResult::ok) state.SkipWithError("read failed");
        // Writing the scene back only serves the comparison, so the benchmark's own timer is
        // paused; seconds has already been taken.
        state.PauseTiming();
        SceneStream::Write(read, again);
        state.ResumeTiming();
    }
    Report(state, seconds / static_cast<double>(state.iterations()), world.oneThreadRead, again == world.serialStream);
}
BENCHMARK(BM_ReadStoredScene)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Arg(8)
    ->ArgName("limit")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
