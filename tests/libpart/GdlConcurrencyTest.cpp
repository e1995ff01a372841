// GDL answers from several threads while the UI thread replaces the cached scenes: every
// answer shows one whole version of its scene, and the lock order leaves no deadlock.
// Run under ThreadSanitizer (TSL_TSAN) to check for races.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "GdlTestScene.h"
#include "libpart/te3d/ItemQueries.h"

namespace {

using gdltest::GdlFixture;
using gdltest::SceneShelf;
using Request = host::GdlOutputRecorder::Request;

constexpr int kParts = 3;
constexpr int kMeshes = 3;

class GdlConcurrency : public GdlFixture {
protected:
    void SetUp() override
    {
        GdlFixture::SetUp();
        for (int i = 0; i < kParts; ++i) {
            host::HostLibraryPart part = host::HostProject::Get().libraryParts[0];
            part.documentName = "P" + std::to_string(i);
            part.fileName = part.documentName + ".gsm";
            host::HostProject::Get().libraryParts.push_back(part);
            auto scene = std::make_unique<te3d::Scene>();
            t3d::Locator* locator = gdltest::AddLocator(*scene, *scene);
            for (int m = 0; m < kMeshes; ++m) gdltest::AddBoxMesh(*scene, *locator, {0, 0, 0}, {1, 1, 1});
            SceneShelf::Get().scenes[part.documentName] = scene.get();
            scenes.push_back(std::move(scene));
        }
    }
    void TearDown() override
    {
        GdlFixture::TearDown();
        scenes.clear();
    }
    // What the scene document does when it rebuilds a library scene: under both output
    // locks, new geometry and the prepared flag cleared.
    static void Replace(te3d::Scene& scene, double size)
    {
        lib::SceneOutputLocks locks(scene);
        for (t3d::Geometry* geometry : te3d::GetLocatorChildren(&scene)[0]->GetLinkedGeometries("Geometry")) {
            auto* mesh = static_cast<te3d::Mesh*>(geometry);
            mesh->data.Clear();
            mesh->data.AddBox({0, 0, 0}, {size, size, size}, 0);
        }
        scene.gdlPrepared = false;
    }

    std::vector<std::unique_ptr<te3d::Scene>> scenes;
};

// The size every vertex of a 3D answer shows, or -1 when they disagree or a body is missing.
double WholeSize(const host::GdlRecording& r)
{
    if (r.groups.size() != kMeshes) return -1;
    double size = 0;
    for (const auto& group : r.groups) {
        if (group.bodies.size() != 1 || group.bodies[0].vertices.size() != 8) return -1;
        double largest = 0;
        for (const auto& v : group.bodies[0].vertices) largest = std::max({largest, v.x, v.y, v.z});
        if (size != 0 && largest != size) return -1;
        size = largest;
    }
    return size;
}

TEST_F(GdlConcurrency, AnswersStayWholeWhileScenesAreReplaced)
{
    std::atomic<bool> stop{false};
    std::atomic<int> broken{0};
    std::atomic<int> answered{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            host::GdlOutputRecorder recorder;
            for (int i = 0; !stop || i < 40; ++i) {
                const std::string file = "P" + std::to_string((i + t) % kParts) + ".gsm";
                const bool threeD = (i + t) % 2 == 0;
                if (Call(recorder, threeD ? Request::request3D : Request::request2D, {}, file) != 0) {
                    ++broken;
                    continue;
                }
                const host::GdlRecording& r = recorder.recording;
                const double size = threeD ? WholeSize(r) : (r.hotspots2D.size() == 6 ? r.hotspots2D[3].x : -1);
                if (size != 1 && size != 2) ++broken;
                if (!threeD && r.hotspots2D.size() == 6 && r.hotspots2D[3].y != size) ++broken;
                ++answered;
                if (i > 2000) break;
            }
        });
    }
    for (int round = 0; round < 60; ++round) {
        for (int i = 0; i < kParts; ++i) {
            Replace(*scenes[i], round % 2 == 0 ? 2 : 1);
            handler.Invalidate("P" + std::to_string(i) + ".gsm");
        }
        std::this_thread::yield();
    }
    stop = true;
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(broken, 0);
    EXPECT_GE(answered, 160);
}

}  // namespace
