// Requests while a placed object's settings are being edited: the edited part is answered
// from the edited records (not from its stored ones, nor from the engine's query), every
// other part gets 0 without a drawing, and a context that cannot name its part is not
// followed.
#include <gtest/gtest.h>

#include <memory>

#include "GdlTestScene.h"
#include "Src/achost/ParameterEditing.h"
#include "platform/standin/ObjectSettingsContext.h"

namespace {

using gdltest::GdlFixture;
using gdltest::SceneShelf;
using Request = host::GdlOutputRecorder::Request;

class GdlEditingContext : public GdlFixture {
protected:
    void SetUp() override
    {
        GdlFixture::SetUp();
        for (const char* name : {"Box", "Other"}) {
            auto& scene = scenes.emplace_back(std::make_unique<te3d::Scene>());
            gdltest::AddBoxMesh(*scene, *gdltest::AddLocator(*scene, *scene), {0, 0, 0}, {2, 1, 1});
            SceneShelf::Get().scenes[name] = scene.get();
        }
        // The dialog edits "Box.gsm" (index 1) and has doubled its _sclX.
        editing.libInd = 1;
        editing.parameters = host::HostProject::Get().libraryParts[0].parameters;
        editing.parameters[IndexOf("_sclX")].value_real = 2;
    }
    void TearDown() override
    {
        achost::ClearParameterEditingContext();
        GdlFixture::TearDown();
        scenes.clear();
    }
    // The x of the symbol's hotspot 101 (maximum x, minimum y): 2 times _sclX.
    double SymbolWidth(const std::string& file = "Box.gsm")
    {
        EXPECT_EQ(Call(recorder, Request::request2D, {}, file), 0);
        return recorder.recording.hotspots2D.size() == 6 ? recorder.recording.hotspots2D[1].x : -1;
    }

    std::vector<std::unique_ptr<te3d::Scene>> scenes;
    host::ObjectSettingsContext editing;
    host::GdlOutputRecorder recorder;
};

TEST_F(GdlEditingContext, EditedPartIsDrawnFromTheEditedRecords)
{
    EXPECT_DOUBLE_EQ(SymbolWidth(), 2);
    achost::SetParameterEditingContext(&editing);
    EXPECT_DOUBLE_EQ(SymbolWidth(), 4);
    // The parameter script reads the edited records too: _sclX 2 gives A = 2 x 2.
    scenes[0]->ComputeBoundingBox(false, 0, 0);
    ASSERT_EQ(Call(recorder, Request::requestParameters, {}, "Box.gsm", 2, "_sclX"), 0);
    ASSERT_EQ(recorder.recording.parameterValues.size(), 1u);
    EXPECT_EQ(recorder.recording.parameterValues[0].first, IndexOf("A"));
    EXPECT_DOUBLE_EQ(recorder.recording.parameterValues[0].second, 4);

    achost::ClearParameterEditingContext();
    EXPECT_DOUBLE_EQ(SymbolWidth(), 2);
}

TEST_F(GdlEditingContext, EditedRecordsComeBeforeTheEnginesQuery)
{
    host::GdlQueryTable query;
    query.Set("_sclX", {GDLArg_Real, 3, ""});
    host::GdlArgumentList list;
    list.AddInteger("GLOB_CONTEXT", 2);
    list.AddText("GLOB_INTGUID", "{guid}");
    list.AddInteger("GLOB_SCRIPT_TYPE", 2);
    list.AddText("gsmFileName", "Box.gsm");
    const TRANMAT identity = GdlOutput::IdentityTransformation();
    auto width = [&] {
        GDLOutputInterface& out = recorder.Begin(Request::request2D, &query);
        EXPECT_EQ(GdlOutputCallback(&handler, list.arguments.data(), list.arguments.size(), list.texts.data(),
                                    list.texts.size(), &out, &identity, 11, 2, 0, 9, 15, 16, true),
                  0);
        return recorder.recording.hotspots2D.size() == 6 ? recorder.recording.hotspots2D[1].x : -1;
    };
    EXPECT_DOUBLE_EQ(width(), 6);
    achost::SetParameterEditingContext(&editing);
    EXPECT_DOUBLE_EQ(width(), 4);
}

TEST_F(GdlEditingContext, OtherPartsAreAnsweredWithoutADrawing)
{
    achost::SetParameterEditingContext(&editing);
    for (const Request kind : {Request::request2D, Request::request3D, Request::requestParameters}) {
        SCOPED_TRACE(kind);
        EXPECT_EQ(Call(recorder, kind, {{"A", 3}}, "Other.gsm", -1, "A"), 0);
        const host::GdlRecording& r = recorder.recording;
        EXPECT_TRUE(r.hotspots2D.empty() && r.fills.empty() && r.hotspots3D.empty() && r.groups.empty());
        EXPECT_TRUE(r.parameterValues.empty());
        // A part missing from the library is not the edited one either.
        EXPECT_EQ(Call(recorder, kind, {{"A", 3}}, "Missing.gsm", -1, "A"), 0);
    }
    EXPECT_TRUE(handler.entries.empty());
    EXPECT_EQ(SceneShelf::Get().finds, 0);
}

TEST_F(GdlEditingContext, UnreadableRecordsLeaveNoneAndANamelessContextIsNotFollowed)
{
    // Without records every scale reads 0: not the part's stored 1.
    editing.refuseParameters = true;
    achost::SetParameterEditingContext(&editing);
    EXPECT_DOUBLE_EQ(SymbolWidth(), 0);

    // A context that cannot name its part: requests go on as without one.
    host::ObjectSettingsContext nameless;
    nameless.getLibraryPartIndex = nullptr;
    achost::SetParameterEditingContext(&nameless);
    EXPECT_DOUBLE_EQ(SymbolWidth(), 2);
    EXPECT_DOUBLE_EQ(SymbolWidth("Other.gsm"), 2);
}

}  // namespace
