// The GDL handler: entries by part name, which parameter changes reload or rebuild the
// scene, and the parameter script's rescaling by the scene's bounds.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "GdlTestScene.h"

namespace {

using gdltest::GdlFixture;
using gdltest::SceneShelf;
using Request = host::GdlOutputRecorder::Request;

class GdlHandler : public GdlFixture {
protected:
    void SetUp() override
    {
        GdlFixture::SetUp();
        scene = std::make_unique<te3d::Scene>();
        t3d::Locator* locator = gdltest::AddLocator(*scene, *scene);
        gdltest::AddBoxMesh(*scene, *locator, {0, 0, 0.5}, {2, 1, 1.5});
        SceneShelf::Get().scenes["Box"] = scene.get();
    }
    void TearDown() override
    {
        GdlFixture::TearDown();
        scene.reset();
    }
    // The values the parameter script set, by parameter name.
    std::map<std::string, double> Changes(const std::string& changed, const std::map<std::string, double>& values)
    {
        EXPECT_EQ(Call(recorder, Request::requestParameters, values, "Box.gsm", 2, changed), 0);
        std::map<std::string, double> set;
        for (const auto& [index, value] : recorder.recording.parameterValues)
            set[host::HostProject::Get().libraryParts[0].parameters[index].name] = value;
        return set;
    }

    std::unique_ptr<te3d::Scene> scene;
    host::GdlOutputRecorder recorder;
};

TEST_F(GdlHandler, EntriesAreSharedByNameAndClosedWhenCleared)
{
    EXPECT_EQ(Call(recorder, Request::request2D), 0);
    EXPECT_EQ(Call(recorder, Request::request2D), 0);
    EXPECT_EQ(handler.entries.size(), 1u);
    EXPECT_EQ(Call(recorder, Request::request2D, {}, "Other.gsm"), 1);  // no scene of that name
    EXPECT_EQ(handler.entries.size(), 2u);
    EXPECT_EQ(handler.Find("Missing", false), nullptr);
    handler.Remove("Missing");
    handler.Invalidate("Missing.gsm");
    EXPECT_FALSE(handler.Find("Box", false)->reload);
    handler.Invalidate("Box.gsm");
    EXPECT_TRUE(handler.Find("Box", false)->reload);
    EXPECT_TRUE(handler.Find("Box", false)->rebuild);
    handler.Clear();
    EXPECT_TRUE(handler.entries.empty());
    EXPECT_EQ(SceneShelf::Get().closes, 1);  // the entry without a scene closes nothing
    handler.Clear();
}

TEST_F(GdlHandler, ChangedParametersSetReloadOrRebuild)
{
    struct Case {
        std::vector<std::string> names;
        bool reload, rebuild;
    };
    const Case cases[] = {{{"A"}, false, false},
                          {{"_rotY"}, true, false},
                          {{"mat"}, false, true},
                          {{"A", "ZZYZX", "_sclZ", "_trigger", "ac_toplevel"}, false, false},
                          {{"B", "mat", "_rotX"}, false, true}};
    EXPECT_EQ(Call(recorder, Request::request2D), 0);  // fills the request's parameter records
    for (const Case& c : cases) {
        std::vector<int32_t> changed;
        for (const std::string& name : c.names) changed.push_back(IndexOf(name));
        bool reload = false, rebuild = false;
        handler.requestLock.Lock();
        GdlRequest request;
        const auto& records = host::HostProject::Get().libraryParts[0].parameters;
        request.parameters = records.data();
        request.parameterCount = static_cast<int32_t>(records.size());
        handler.request = request;
        handler.ParametersAffectGeometry(changed, reload, rebuild);
        handler.requestLock.Unlock();
        EXPECT_EQ(reload, c.reload) << c.names[0];
        EXPECT_EQ(rebuild, c.rebuild) << c.names[0];
    }
}

TEST_F(GdlHandler, RotationReloadsOtherParametersRebuildSizesNeither)
{
    EXPECT_EQ(Call(recorder, Request::request2D), 0);
    EXPECT_EQ(Call(recorder, Request::request3D), 0);
    const int initial = SceneShelf::Get().finds;
    EXPECT_EQ(initial, 2);  // Load found it, its Update for the rebuild looked again

    // A size parameter: neither flag, so neither answer looks the scene up again.
    EXPECT_EQ(Call(recorder, Request::request2D, {{"A", 3}}), 0);
    EXPECT_EQ(Call(recorder, Request::request3D, {{"A", 3}}), 0);
    EXPECT_EQ(SceneShelf::Get().finds, initial);
    // Another parameter: rebuild, which the 3D answer does and the 2D answer does not.
    EXPECT_EQ(Call(recorder, Request::request2D, {{"A", 3}, {"mat", 5}}), 0);
    EXPECT_EQ(SceneShelf::Get().finds, initial);
    EXPECT_EQ(Call(recorder, Request::request3D, {{"A", 3}, {"mat", 5}}), 0);
    EXPECT_EQ(SceneShelf::Get().finds, initial + 1);
    // A rotation: reload, which the 2D answer does.
    EXPECT_EQ(Call(recorder, Request::request2D, {{"A", 3}, {"mat", 5}, {"_rotX", 1}}), 0);
    EXPECT_EQ(SceneShelf::Get().finds, initial + 2);
    // The force flag marks every request.
    handler.force = true;
    EXPECT_EQ(Call(recorder, Request::request2D, {{"A", 3}, {"mat", 5}, {"_rotX", 1}}), 0);
    handler.force = false;
    EXPECT_EQ(SceneShelf::Get().finds, initial + 4);  // Load, then Update for the rebuild
}

TEST_F(GdlHandler, ParameterScriptRescalesByTheSceneBounds)
{
    scene->ComputeBoundingBox(false, 0, 0);  // 2 x 1 x 1, z from 0.5 to 1.5

    auto a = Changes("A", {{"A", 3}});
    EXPECT_EQ(a, (std::map<std::string, double>{{"_sclX", 1.5}}));  // no levels
    auto b = Changes("B", {{"B", 3}});
    EXPECT_EQ(b, (std::map<std::string, double>{{"_sclY", 3}}));
    auto z = Changes("ZZYZX", {{"ZZYZX", 2}});
    EXPECT_EQ(z, (std::map<std::string, double>{{"_sclZ", 2}, {"ac_bottomlevel", 1}, {"ac_toplevel", 3}}));
    auto sx = Changes("_sclX", {{"_sclX", 2}});
    EXPECT_EQ(sx, (std::map<std::string, double>{{"A", 4}}));
    auto sz = Changes("_sclZ", {{"_sclZ", 3}});
    EXPECT_EQ(sz, (std::map<std::string, double>{{"ZZYZX", 3}, {"ac_bottomlevel", 1.5}, {"ac_toplevel", 4.5}}));
    auto other = Changes("_trigger", {{"_sclX", 2}, {"_sclY", 3}, {"_sclZ", 4}});
    EXPECT_EQ(other, (std::map<std::string, double>{
                         {"A", 4}, {"B", 3}, {"ZZYZX", 4}, {"ac_bottomlevel", 2}, {"ac_toplevel", 6}}));
}

TEST_F(GdlHandler, RescalingByZeroOrNonFiniteValuesChangesNothing)
{
    scene->ComputeBoundingBox(false, 0, 0);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const std::pair<const char*, double> cases[] = {{"A", 0},       {"ZZYZX", 0},   {"_sclX", 0},   {"_sclZ", 0},
                                                    {"_sclX", nan}, {"_sclZ", inf}, {"ZZYZX", nan}, {"B", inf}};
    for (const auto& [name, value] : cases) EXPECT_TRUE(Changes(name, {{name, value}}).empty()) << name << " " << value;

    // A scene of width 0: changing A changes nothing.
    scene->bounds.max.x = scene->bounds.min.x;
    EXPECT_TRUE(Changes("A", {{"A", 3}}).empty());
    // Without GLOB_MODPAR_NAME nothing is asked and the answer is 0.
    EXPECT_TRUE(Changes("", {{"A", 3}}).empty());
}

TEST_F(GdlHandler, ParameterScriptWithoutSceneFails)
{
    SceneShelf::Get().scenes.clear();
    EXPECT_EQ(Call(recorder, Request::requestParameters, {{"A", 3}}, "Box.gsm", 2, "A"), 1);
    EXPECT_TRUE(recorder.recording.parameterValues.empty());
}

}  // namespace
