// Writing a library part from a scene of about 1,000,000 triangles (a height-field grid
// under one locator, one material) in each save mode: "tessaline" stores the scene and
// a short script, "gdl" writes the whole mesh as GDL text, "gdl+tessaline" both. The
// baseline is the scene stream alone, the part's largest piece in the stored modes.
// Counters: "part_MB" the saved part file, "tri/s" triangles per second, "peak_MB" peak
// resident set.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

#include "bench/PeakMemory.h"
#include "bench/StandInLibrary.h"
#include "import/SceneStream.h"
#include "libpart/LibraryPartWriter.h"
#include "libpart/te3d/LibraryObject.h"
#include "libpart/te3d/Material.h"
#include "libpart/te3d/Mesh.h"
#include "libpart/te3d/Scene.h"
#include "platform/standin/LibPartBuilder.h"
#include "t3d/GeomPart.h"
#include "t3d/Locator.h"
#include "tests/common/TempFolder.h"

namespace {

constexpr uint32_t kSide = 708;  // 708 x 708 quads as two triangles each: 1,002,528 triangles

struct World {
    tsltest::TempFolder folder;  // the library the parts are saved into, this run's own
    PartFolderSettings folders;
    std::unique_ptr<te3d::Scene> scene;  // made once the classes are registered
    te3d::LibraryObject* settings = nullptr;
    uint64_t triangles = 0;

    World()
    {
        tslbench::InstallStandInLibrary(folder.Path());
        folders.saveLibHasSubFolder = 0;

        scene = std::make_unique<te3d::Scene>();
        scene->SetName("Grid");
        settings = new te3d::LibraryObject;
        scene->AddComponent(settings);
        auto* material = new te3d::Material;
        material->SetName("Ground");
        scene->AddComponent(material);
        auto* mesh = new te3d::Mesh;
        scene->AddComponent(mesh);
        t3d::MeshData& m = mesh->data;
        m.positionMap = m.AddMap<t3d::Map_Pos>(t3d::MapDomain::Vertex);
        const uint32_t n = kSide + 1;
        for (uint32_t i = 0; i < n; ++i)
            for (uint32_t j = 0; j < n; ++j)
                m.AddVertex({double(j), double(i), 0.25 * std::sin(0.05 * i) * std::cos(0.07 * j)});
        m.ReservePolygons(size_t{2} * kSide * kSide);
        for (uint32_t i = 0; i < kSide; ++i)
            for (uint32_t j = 0; j < kSide; ++j) {
                const uint32_t a = i * n + j, b = a + 1, c = a + n + 1, d = a + n;
                m.AddPolygon(std::vector<uint32_t>{a, b, c});
                m.AddPolygon(std::vector<uint32_t>{a, c, d});
            }
        triangles = m.triangleCount;
        auto* part = new t3d::GeomPart;
        mesh->AddComponent(part);
        part->SetMaterial(material);
        mesh->Rebuild();
        auto* locator = new t3d::Locator;
        scene->AddComponent(locator);
        t3d::ItemX::LinkSlots(scene.get(), "parent", locator, "children");
        locator->AddDestSlot("Geometry");
        t3d::ItemX::LinkSlots(locator, "Locator", mesh, "Geometry");
    }
};

World& TheWorld()
{
    static World world;
    return world;
}

void BM_WritePart(benchmark::State& state)
{
    World& world = TheWorld();
    world.settings->saveMode = static_cast<int16_t>(state.range(0));
    uint64_t size = 0;
    tslbench::ResetPeakMemory();
    for (auto _ : state) {
        API_LibPart record;
        if (!LibraryPartWriter::CreateLibraryObject(*world.scene, record, world.folders, 0, nullptr)) {
            state.SkipWithError("write failed");
            break;
        }
        size = std::filesystem::file_size(host::LibPartBuilder::Get().lastSavedPath);
    }
    state.counters["part_MB"] = static_cast<double>(size) / 1e6;
    state.counters["tri/s"] =
        benchmark::Counter(static_cast<double>(world.triangles), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["peak_MB"] = tslbench::PeakMiB();
}
BENCHMARK(BM_WritePart)->Arg(0)->Arg(1)->Arg(2)->ArgName("saveMode")->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_SceneStreamAlone(benchmark::State& state)
{
    World& world = TheWorld();
    std::vector<uint8_t> bytes;
    tslbench::ResetPeakMemory();
    for (auto _ : state) {
        if (!SceneStream::Write(*world.scene, bytes)) state.SkipWithError("scene stream not written");
        benchmark::DoNotOptimize(bytes.data());
    }
    state.counters["stream_MB"] = static_cast<double>(bytes.size()) / 1e6;
    state.counters["tri/s"] =
        benchmark::Counter(static_cast<double>(world.triangles), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["peak_MB"] = tslbench::PeakMiB();
}
BENCHMARK(BM_SceneStreamAlone)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
