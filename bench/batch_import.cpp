// The whole batch import of a generated OBJ of about 1,000,000 triangles without normals,
// once with a textured material and once plain: the command as the user runs it, and the same work phase by phase
// (import, post-import checks, the preview snapshot, the floor picture with its contour, texture files,
// library-part writing; counters in ms per run), beside assimp's
// aiImportFile alone on the same file and the LZMA SDK's one-call encoder alone compressing the imported meshes' plain
// blocks at the blocks' settings (level 5, 64 KiB dictionary, end marker): the command against assimp plus raw
// compression. Counter "peak_MiB" is the process's peak resident memory during the runs of that benchmark.
#include <stdlib.h>

#include <LzmaEnc.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "Src/ClassRegistration.h"
#include "Src/Globals.h"
#include "Src/ItemTreeQueries.h"
#include "Src/OpenCommands.h"
#include "Src/OverwriteOrRename.h"
#include "bench/AssimpBaseline.h"
#include "bench/PeakMemory.h"
#include "import/MessageLog.h"
#include "import/SceneDocument.h"
#include "libpart/FloorView.h"
#include "libpart/LibraryPartWriter.h"
#include "libpart/te3d/Scene.h"
#include "platform/gs/UniString.h"
#include "platform/standin/HostOpenDialog.h"
#include "platform/standin/HostProject.h"
#include "platform/standin/StandInHost.h"
#include "platform/win/WinFiles.h"
#include "t3d/Mesh.h"
#include "t3d/MeshBlock.h"
#include "t3d/Texture.h"
#include "tclass/ClassInfo.h"
#include "tests/common/TempFolder.h"
#include "view/Snapshot.h"
#include "vulkan/MainDevice.h"

namespace fs = std::filesystem;

namespace {

constexpr int kGrid = 708;  // 707 x 707 quads, two triangles each: 999,698 triangles

// This run's own folder, removed at exit, so that runs side by side do not share files.
fs::path Folder()
{
    static const tsltest::TempFolder folder;
    return folder.Host();
}

// The two models, as benchmark argument: 0 a wavy textured grid as one object with its
// material file and texture, 1 the same grid with neither texture coordinates nor
// material. Neither has normals. Each is written once.
const char* const kModelNames[] = {"grid", "plaingrid"};

const std::string& ModelPath(int model)
{
    static std::string paths[2];
    std::string& path = paths[model];
    if (!path.empty()) return path;
    const bool textured = model == 0;
    if (textured) {
        fs::copy_file(fs::path(TSL_SOURCE_DIR) / "resources/samples/checker.tga", Folder() / "checker.tga",
                      fs::copy_options::overwrite_existing);
        std::ofstream(Folder() / "grid.mtl") << "newmtl checker\nKd 1 1 1\nmap_Kd checker.tga\n";
    }
    path = (Folder() / (std::string(kModelNames[model]) + ".obj")).string();
    std::ofstream out(path);
    out << (textured ? "mtllib grid.mtl\no grid\nusemtl checker\n" : "o grid\n");
    char line[128];
    for (int y = 0; y < kGrid; ++y)
        for (int x = 0; x < kGrid; ++x) {
            std::snprintf(line, sizeof line, "v %d %d %.3f\n", x, y, 0.25 * ((x * 7 + y * 3) % 11));
            out << line;
            if (!textured) continue;
            std::snprintf(line, sizeof line, "vt %.4f %.4f\n", x / 16.0, y / 16.0);
            out << line;
        }
    for (int y = 0; y + 1 < kGrid; ++y)
        for (int x = 0; x + 1 < kGrid; ++x) {
            const int a = y * kGrid + x + 1, b = a + 1, c = a + kGrid + 1, d = a + kGrid;
            if (textured)
                std::snprintf(line, sizeof line, "f %d/%d %d/%d %d/%d\nf %d/%d %d/%d %d/%d\n", a, a, b, b, c, c, a, a,
                              c, c, d, d);
            else
                std::snprintf(line, sizeof line, "f %d %d %d\nf %d %d %d\n", a, b, c, a, c, d);
            out << line;
        }
    return path;
}

// The stand-in host with an embedded library folder, and the scene document.
void Setup()
{
    static bool done = false;
    if (done) return;
    done = true;
    plugin::RegisterClasses();
    tclass::ClassInfo::NumberAll(0, 0);
    const fs::path library = Folder() / "Library";
    fs::create_directories(library);
    setenv("TSL_DOCUMENTS_FOLDER", (Folder() / "Documents").c_str(), 1);
    host::StandInHost::Get().Install();
    host::StandInHost::Get().SetLibraryFolder(library.string());
    host::HostProject::Get().libraries.push_back({IO::Location(GS::UniString::FromUtf8(library.string()))});
    host::HostProject::Get().embeddedLibrary = 0;
    plugin::Globals::Instance().StartDocument();
    // The pictures are rendered on a device of the bench's own, on whatever driver the
    // loader finds; without one the snapshot phases render nothing.
    static std::unique_ptr<tegl::TVulkan> device = std::make_unique<tegl::TVulkan>();
    plugin::Globals::Instance().BuildDisplayModes();
    plugin::Globals::Instance().InstallSnapshots(device->deviceResourcesReady ? device.get() : nullptr);
    lib::InstallFloorView(&tegl::TVView::RenderItemThumbnail);
}

double Milliseconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since).count();
}

void AssimpAlone(benchmark::State& state)
{
    Setup();
    tslbench::RunAssimpAlone(state, ModelPath(static_cast<int>(state.range(0))));
}

void* SdkAlloc(void*, size_t size) { return size == 0 ? nullptr : std::malloc(size); }
void SdkFree(void*, void* address) { std::free(address); }
ISzAlloc g_sdkAlloc = {SdkAlloc, SdkFree};

void CollectPlainBlocks(const t3d::Item* item, std::vector<std::vector<uint8_t>>& blocks)
{
    for (size_t i = 0; i < item->ComponentCount(); ++i) {
        const t3d::Item* component = item->Component(i);
        if (!component || (component->GetOwner() && component->GetOwner() != item)) continue;
        CollectPlainBlocks(component, blocks);
    }
    if (const auto* mesh = dynamic_cast<const t3d::Mesh*>(item)) {
        blocks.emplace_back();
        t3d::WritePlainMeshBlock(mesh->data, blocks.back());
    }
}

void SdkCompressionAlone(benchmark::State& state)
{
    Setup();
    SceneDocument& document = plugin::Globals::Instance().Document();
    MessageLog log;
    tutil::Guid loaderGuid;
    bool alreadyOpen = false;
    float seconds = 0;
    te3d::Scene* scene = document.ImportFile(win::FromHostPath(ModelPath(static_cast<int>(state.range(0)))), true,
                                             loaderGuid, log, alreadyOpen, seconds, true, "");
    if (!scene) {
        state.SkipWithError("import failed");
        return;
    }
    std::vector<std::vector<uint8_t>> plain;
    CollectPlainBlocks(scene, plain);
    document.CloseScene(scene);

    CLzmaEncProps props;
    LzmaEncProps_Init(&props);
    props.level = 5;
    props.dictSize = 1u << 16;
    props.writeEndMark = 1;
    uint64_t plainBytes = 0, streamBytes = 0;
    tslbench::ResetPeakMemory();
    for (auto _ : state) {
        plainBytes = streamBytes = 0;
        for (const std::vector<uint8_t>& block : plain) {
            std::vector<uint8_t> out(5 + block.size() + block.size() / 3 + 128);
            SizeT streamLen = out.size() - 5;
            SizeT propsSize = 5;
            if (LzmaEncode(out.data() + 5, &streamLen, block.data(), block.size(), &props, out.data(), &propsSize, 1,
                           nullptr, &g_sdkAlloc, &g_sdkAlloc) != SZ_OK)
                state.SkipWithError("LzmaEncode failed");
            plainBytes += block.size();
            streamBytes += streamLen;
        }
    }
    state.counters["meshes"] = static_cast<double>(plain.size());
    state.counters["plain_MB"] = static_cast<double>(plainBytes) / 1e6;
    state.counters["stream_MB"] = static_cast<double>(streamBytes) / 1e6;
    state.counters["peak_MiB"] = tslbench::PeakMiB();
}

void BatchImportCommand(benchmark::State& state)
{
    Setup();
    tslbench::ResetPeakMemory();
    for (auto _ : state) {
        const int model = static_cast<int>(state.range(0));
        host::HostOpenDialog::Get().QueueChoice({win::FromHostPath(ModelPath(model))});
        // From the second run on the part is there: it is written over, as in the first.
        ui::PageOverwriteOrRename::Reset();
        ui::PageOverwriteOrRename::QueueAnswer(1, kModelNames[model]);
        plugin::CmdBatchImport();
    }
    state.counters["parts"] = static_cast<double>(host::StandInHost::Get().LibraryPartNames().size());
    state.counters["peak_MiB"] = tslbench::PeakMiB();
}

void BatchImportPhases(benchmark::State& state)
{
    Setup();
    SceneDocument& document = plugin::Globals::Instance().Document();
    const int model = static_cast<int>(state.range(0));
    double import = 0, checks = 0, snapshot = 0, contour = 0, textures = 0, part = 0;
    size_t segments = 0;
    // The floor picture is made in its own phase; the part phase writes the one it left.
    lib::InstallFloorView(nullptr);
    tslbench::ResetPeakMemory();
    for (auto _ : state) {
        MessageLog log;
        tutil::Guid loaderGuid;
        bool alreadyOpen = false;
        float seconds = 0;
        auto start = std::chrono::steady_clock::now();
        te3d::Scene* scene = document.ImportFile(win::FromHostPath(ModelPath(model)), true, loaderGuid, log,
                                                 alreadyOpen, seconds, true, "");
        import += Milliseconds(start);
        if (!scene) {
            state.SkipWithError("import failed");
            break;
        }
        start = std::chrono::steady_clock::now();
        document.CheckAll(scene);
        checks += Milliseconds(start);
        start = std::chrono::steady_clock::now();
        if (!tegl::TVView::RenderItemSnapshot(*scene, false) && tegl::Snapshots().device)
            state.SkipWithError("no preview picture");
        snapshot += Milliseconds(start);
        start = std::chrono::steady_clock::now();
        tegl::FloorContour floorContour;
        if (tegl::TVView::RenderItemThumbnail(*scene, floorContour).pixels.empty() && tegl::Snapshots().device)
            state.SkipWithError("no floor picture");
        contour += Milliseconds(start);
        segments = floorContour.pens.size();
        start = std::chrono::steady_clock::now();
        std::vector<t3d::Texture*> list;
        for (t3d::Item* item : t3d::GetTextureChildren(scene)) list.push_back(static_cast<t3d::Texture*>(item));
        const PartFolderSettings& folders = plugin::Globals::Instance().partFolders;
        LibraryPartWriter::WriteTextures(*scene, folders, list, true, {});
        textures += Milliseconds(start);
        start = std::chrono::steady_clock::now();
        API_LibPart record;
        if (!LibraryPartWriter::CreateLibraryObject(*scene, record, folders, 0, &document))
            state.SkipWithError("part not written");
        part += Milliseconds(start);
        // As the command does for a part the host does not draw: no scene is kept for it.
        document.CloseScene(document.FindSceneByName(kModelNames[model], 0));
        document.CloseScene(scene);
    }
    lib::InstallFloorView(&tegl::TVView::RenderItemThumbnail);
    const double runs = static_cast<double>(state.iterations());
    state.counters["import_ms"] = import / runs;
    state.counters["checks_ms"] = checks / runs;
    state.counters["snapshot_ms"] = snapshot / runs;
    state.counters["contour_ms"] = contour / runs;
    state.counters["segments"] = static_cast<double>(segments);
    state.counters["textures_ms"] = textures / runs;
    state.counters["part_ms"] = part / runs;
    state.counters["peak_MiB"] = tslbench::PeakMiB();
}

}  // namespace

// Argument 0: the textured grid; 1: the plain grid. The command's goal is at most 1.2 x
// (AssimpAlone + SdkCompressionAlone) of the same model, with a peak of at most 1.3 x
// AssimpAlone's.
BENCHMARK(AssimpAlone)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(SdkCompressionAlone)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BatchImportPhases)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BatchImportCommand)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK_MAIN();
