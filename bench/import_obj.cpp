// Importing a generated OBJ of about 1,000,000 triangles: the built-in loader into a scene
// beside assimp's aiImportFile alone on the same file with the same post-processing
// flags, both through the same run-time loaded library. The ratio of the two times is the
// cost of building the scene. Counter "peak_MiB" is the process's peak resident memory
// during the runs of that benchmark (the kernel's high-water mark is reset before them).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "Src/ClassRegistration.h"
#include "bench/AssimpBaseline.h"
#include "bench/PeakMemory.h"
#include "import/LoaderAssimp.h"
#include "import/LoaderCallbackTable.h"
#include "import/MessageLog.h"
#include "import/RunLoader.h"
#include "libpart/te3d/Mesh.h"
#include "libpart/te3d/Scene.h"
#include "platform/win/WinFiles.h"
#include "tclass/ClassInfo.h"
#include "tests/common/TempFolder.h"

namespace {

constexpr int kGrid = 708;  // 707 x 707 quads, two triangles each: 999,698 triangles

// A wavy grid as one object, written once per process.
const std::string& ModelPath()
{
    static const tsltest::TempFolder folder;  // this run's own, removed at exit
    static const std::string path = [] {
        const std::string file = (std::filesystem::path(folder.Host()) / "grid.obj").string();
        std::ofstream out(file);
        out << "o grid\n";
        char line[96];
        for (int y = 0; y < kGrid; ++y)
            for (int x = 0; x < kGrid; ++x) {
                std::snprintf(line, sizeof line, "v %d %d %.3f\n", x, y, 0.25 * ((x * 7 + y * 3) % 11));
                out << line;
            }
        for (int y = 0; y + 1 < kGrid; ++y)
            for (int x = 0; x + 1 < kGrid; ++x) {
                const int a = y * kGrid + x + 1, b = a + 1, c = a + kGrid + 1, d = a + kGrid;
                std::snprintf(line, sizeof line, "f %d %d %d\nf %d %d %d\n", a, b, c, a, c, d);
                out << line;
            }
        return file;
    }();
    return path;
}

void Setup()
{
    plugin::RegisterClasses();
    tclass::ClassInfo::NumberAll(0, 0);
    ModelPath();
}

void AssimpAlone(benchmark::State& state)
{
    Setup();
    tslbench::RunAssimpAlone(state, ModelPath());
}

void BuiltInLoader(benchmark::State& state)
{
    Setup();
    const LoaderRecord record = LoaderAssimp::MakeRecord(0);
    const std::string path = win::FromHostPath(ModelPath());
    tslbench::ResetPeakMemory();
    size_t polygons = 0;
    for (auto _ : state) {
        auto scene = std::make_unique<te3d::Scene>();
        MessageLog log;
        LoaderProgressState progress;
        progress.disabled = true;  // no process window in a benchmark
        if (!RunLoader(record, path, *scene, log, progress)) state.SkipWithError("import failed");
        state.PauseTiming();
        polygons = 0;
        for (t3d::Item* item : scene->components)
            if (auto* mesh = dynamic_cast<te3d::Mesh*>(item)) polygons += mesh->data.polygonCount;
        scene.reset();
        state.ResumeTiming();
    }
    state.counters["polygons"] = static_cast<double>(polygons);
    state.counters["peak_MiB"] = tslbench::PeakMiB();
}

}  // namespace

BENCHMARK(AssimpAlone)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BuiltInLoader)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_MAIN();
