// The OUTPUT entry's answer to an exception inside a request, thrown here by the stand-in
// GDL engine or host: the request fails (1) with one logged line, every lock it held is
// free for other threads, the handler keeps nothing of the request, and the next request
// is answered.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>

#include "GdlTestScene.h"
#include "foundation/Mutex.h"
#include "platform/host/ModelInterface.h"
#include "tests/common/Throwing.h"

namespace {

using gdltest::GdlFixture;
using gdltest::SceneShelf;
using Request = host::GdlOutputRecorder::Request;
using tsltest::Throwing;

// Whether another thread can take the lock now.
bool FreeForOthers(tutil::Mutex& lock)
{
    bool free = false;
    // The attempt runs on a thread of its own, since the question is whether others are shut out.
    // Joining before the return makes reading the result free of a race, and a lock that was
    // obtained is released again.
    std::thread([&] {
        free = lock.TryLock();
        if (free) lock.Unlock();
    }).join();
    return free;
}

class GdlCallbackFailure : public GdlFixture {
protected:
    void SetUp() override
    {
        GdlFixture::SetUp();
        scene = std::make_unique<te3d::Scene>();
        t3d::Locator* locator = gdltest::AddLocator(*scene, *scene);
        gdltest::AddBoxMesh(*scene, *locator, {0, 0, 0}, {2, 1, 1});
        // The shelf keeps a plain pointer; the fixture stays the owner.
        SceneShelf::Get().scenes["Box"] = scene.get();
    }
    void TearDown() override
    {
        // The base is torn down first, so the scene is still alive while the shelf and the handler
        // may refer to it.
        GdlFixture::TearDown();
        scene.reset();
    }

    std::unique_ptr<te3d::Scene> scene;
};

TEST_F(GdlCallbackFailure, ExceptionFailsTheRequestAndLeavesNoLockTaken)
{
    struct Case {
        const char* what;
        Request kind;
        // Replaces one engine function that the request of this kind calls, so the exception
        // starts in the middle of the answer.
        void (*breakEngine)(GDLOutputInterface& out);
    };
    const Case cases[] = {
        {"2D symbol", Request::request2D,
         [](GDLOutputInterface& out) { out.fillPolygon = &Throwing<decltype(out.fillPolygon)>::Call; }},
        {"3D body", Request::request3D,
         [](GDLOutputInterface& out) { out.beginGroup = &Throwing<decltype(out.beginGroup)>::Call; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        host::GdlOutputRecorder recorder;
        c.breakEngine(recorder.Begin(c.kind));
        testing::internal::CaptureStderr();
        EXPECT_EQ(Call(recorder, c.kind), 1);
        // The whole captured text is compared, so a second logged line would fail too.
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  std::string("Tessaline: GdlOutputCallback: ") + tsltest::kThrownText + "\n");
        EXPECT_TRUE(FreeForOthers(handler.requestLock));
        EXPECT_TRUE(FreeForOthers(scene->output2DLock));
        EXPECT_TRUE(FreeForOthers(scene->output3DLock));
        // These pointers belong to the caller and would dangle once the request is over.
        EXPECT_EQ(handler.output, nullptr);
        EXPECT_EQ(handler.transformation, nullptr);
        EXPECT_EQ(handler.request.parameters, nullptr);

        // The handler is the same and only the recorder is new, so success here shows that the
        // handler itself recovered.
        host::GdlOutputRecorder working;
        EXPECT_EQ(Call(working, c.kind), 0);
    }
}

TEST_F(GdlCallbackFailure, ExceptionOfTheHostsLibraryFailsTheRequest)
{
    const HostModelFunctions* standIn = HostFunctions().model;
    // A copy, so that one function can be replaced without touching the shared table.
    HostModelFunctions failing = *standIn;
    failing.libPartGetParams = &Throwing<decltype(failing.libPartGetParams)>::Call;
    HostFunctions().model = &failing;
    host::GdlOutputRecorder recorder;
    testing::internal::CaptureStderr();
    const int answer = Call(recorder, Request::request3D);
    const std::string logged = testing::internal::GetCapturedStderr();
    // Put back before the checks, because the global would otherwise keep pointing at a local of
    // this test.
    HostFunctions().model = standIn;

    EXPECT_EQ(answer, 1);
    EXPECT_NE(logged.find("GdlOutputCallback"), std::string::npos);
    EXPECT_TRUE(FreeForOthers(handler.requestLock));
    EXPECT_EQ(Call(recorder, Request::request3D), 0);
}

}  // namespace
