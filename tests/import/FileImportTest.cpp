// The file import: the loader chosen by GUID or extension, the process window's phases,
// the scene's name, units and loader, a second open of the same file, a loader that
// cannot open the file, the time log, and the open command's way into the editor.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "ImportFixture.h"
#include "LIB_ArchiCad/UIContext.h"
#include "foundation/Guid.h"
#include "foundation/InstallationFolders.h"
#include "foundation/Mutex.h"
#include "import/FileImport.h"
#include "import/LoaderRegistry.h"
#include "import/MessageLog.h"
#include "import/SceneDocument.h"
#include "import/SceneOperations.h"
#include "libpart/te3d/ItemQueries.h"
#include "libpart/te3d/LibraryObject.h"
#include "libpart/te3d/Scene.h"
#include "platform/host/AddOnInterface.h"
#include "t3d/CoordConversion.h"
#include "t3d/Mesh.h"
#include "vulkan/scene/ActiveScene.h"

namespace {

// The two loaders the tests tell apart: the Tiny Loader for .tiny files and the one that takes the
// OBJ file. GuidToString's result is compared with these as text, so their letters must stay in
// lower case.
const char* const kTinyGuid = "3f2a6b1c-7d4e-4a59-8b0c-1e2d3f4a5b6c";
const char* const kBuiltInGuid = "9c4e1a07-5b32-4d8f-a6e1-2f7b0c93d458";

// The measured time stands between the two parts and differs from run to run, so just the start
// and the end are matched. The length is tested before the end is compared, because size() -
// end.size() would wrap round for a shorter text. The lock is held for the whole search, as
// messages is a reference into the shared log.
bool GlobalLogHas(const std::string& start, const std::string& end)
{
    MessageLog::GlobalMutex().Lock();
    const std::vector<LogMessage>& messages = MessageLog::Global().messages;
    const bool found = std::any_of(messages.begin(), messages.end(), [&](const LogMessage& m) {
        return m.text.rfind(start, 0) == 0 && m.text.size() >= end.size() &&
               m.text.compare(m.text.size() - end.size(), end.size(), end) == 0;
    });
    MessageLog::GlobalMutex().Unlock();
    return found;
}

std::vector<std::string> EventNames()
{
    std::vector<std::string> names;
    for (const auto& event : archiCad::ui::UIContext::Get().TakeRecordedEvents()) names.push_back(event.name);
    return names;
}

class FileImportTest : public tsltest::ImportTest {
protected:
    void SetUp() override
    {
        ImportTest::SetUp();
        registry.LoadAll();
        document.loaders = &registry;
        document.libraryDefaults = &defaults;
        // A global flag: the batch test sets it, and a window taken for open would suppress the
        // process-window calls the next test expects.
        importProgressOpen = false;
        EventNames();
    }
    void TearDown() override
    {
        document.SelectScenes(true, true, true, true);
        // The main active scene is global and would otherwise go on pointing at a scene of this
        // test's document.
        tegl::SetActiveScene(tegl::MainActiveScene(), nullptr);
        importProgressOpen = false;
        ImportTest::TearDown();
    }
    te3d::Scene* Import(const std::string& path, bool forceNew = false, bool withProgress = true)
    {
        return document.ImportFile(path, forceNew, guid, log, alreadyOpen, seconds, withProgress, "");
    }
    std::vector<host::ProcessWindowCall> Calls() const { return host::StandInHost::Get().ProcessWindowCalls(); }

    LoaderRegistry registry;
    te3d::LibraryObjectDefaults defaults{1, "Test Author", "Test description"};
    SceneDocument document;
    tutil::Guid guid;
    MessageLog log;
    // Starts at the value a fresh import must not leave, like seconds at -1, so a test notices
    // when ImportFile does not write them.
    bool alreadyOpen = true;
    float seconds = -1;
};

TEST_F(FileImportTest, APluginImportShowsBothPhasesAndGivesANamedSceneWithTheFilesUnits)
{
    te3d::Scene* scene = Import(Model("unused_vertex.tiny"));
    ASSERT_NE(scene, nullptr);
    EXPECT_TRUE(log.messages.empty());
    EXPECT_FALSE(alreadyOpen);
    EXPECT_GE(seconds, 0.0f);
    EXPECT_EQ(tutil::GuidToString(guid), kTinyGuid);
    EXPECT_EQ(scene->loaderGuid, guid);
    EXPECT_EQ(scene->GetName(), "unused_vertex");
    EXPECT_EQ(scene->GetId(), "unused_vertex");
    EXPECT_EQ(document.SelectedScenes(), std::vector<te3d::Scene*>{scene});

    const std::vector<t3d::Mesh*> meshes = CollectMeshes(*scene);
    ASSERT_EQ(meshes.size(), 1u);
    EXPECT_EQ(meshes[0]->data.polygons.size(), 12u);
    const t3d::CoordConversion* conversion = FindCoordConversion(*scene);
    ASSERT_NE(conversion, nullptr);
    EXPECT_DOUBLE_EQ(conversion->scale, 0.01);
    EXPECT_EQ(conversion->orient, 1);
    const te3d::LibraryObject* libraryObject = te3d::FindLibraryObject(scene);
    ASSERT_NE(libraryObject, nullptr);
    EXPECT_EQ(libraryObject->author, "Test Author");  // the document's settings
    EXPECT_EQ(libraryObject->saveMode, 1);

    // The window opens with the number of phases, 2, and each phase then gives its own end value:
    // 100 for opening and 12 for loading, as many as the mesh has polygons.
    const std::vector<host::ProcessWindowCall> calls = Calls();
    ASSERT_GE(calls.size(), 4u);
    EXPECT_EQ(calls[0].code, APIIo_InitProcessWindowID);
    EXPECT_EQ(calls[0].text, "Tessaline - Import");
    EXPECT_EQ(calls[0].value, 2);
    EXPECT_EQ(calls[1].code, APIIo_SetNextProcessPhaseID);
    EXPECT_EQ(calls[1].text, "Opening file...");
    EXPECT_EQ(calls[1].value, 100);
    EXPECT_EQ(calls[2].code, APIIo_SetNextProcessPhaseID);
    EXPECT_EQ(calls[2].text, "Loading data...");
    EXPECT_EQ(calls[2].value, 12);
    EXPECT_TRUE(
        std::any_of(calls.begin(), calls.end(), [](const auto& call) { return call.code == APIIo_SetProcessValueID; }));
    EXPECT_EQ(calls.back().code, APIIo_CloseProcessWindowID);
    EXPECT_FALSE(host::StandInHost::Get().ProcessWindowOpen());
    EXPECT_FALSE(importProgressOpen);
    EXPECT_TRUE(GlobalLogHas("Import time: ", " sec - \"unused_vertex\""));
}

TEST_F(FileImportTest, AFileWithoutUnitsKeepsTheFilesOwnUnit)
{
    te3d::Scene* scene = Import(Model("loose_triangles.tiny"));
    ASSERT_NE(scene, nullptr);
    EXPECT_DOUBLE_EQ(FindCoordConversion(*scene)->scale, 1.0);
}

TEST_F(FileImportTest, OpeningTheSameFileAgainReusesTheEditorSceneUnlessForced)
{
    te3d::Scene* first = Import(Model("unused_vertex.tiny"));
    ASSERT_NE(first, nullptr);
    const size_t callsAfterFirst = Calls().size();

    // The same file spelled with forward slashes must match the open scene, so the paths cannot be
    // compared as raw text.
    std::string otherSeparators = Model("unused_vertex.tiny");
    std::replace(otherSeparators.begin(), otherSeparators.end(), '\\', '/');
    EXPECT_EQ(Import(otherSeparators), first);
    EXPECT_TRUE(alreadyOpen);
    EXPECT_EQ(Calls().size(), callsAfterFirst);  // no loader ran

    // Forcing adds a second scene beside the first; the first is not replaced.
    te3d::Scene* forced = Import(Model("unused_vertex.tiny"), true);
    ASSERT_NE(forced, nullptr);
    EXPECT_NE(forced, first);
    EXPECT_FALSE(alreadyOpen);
    EXPECT_EQ(document.SelectedScenes().size(), 2u);
}

TEST_F(FileImportTest, ALoaderThatCannotOpenTheFileIsNamedAndTheWindowClosed)
{
    EXPECT_EQ(Import(Model("broken.tiny")), nullptr);
    ASSERT_EQ(log.messages.size(), 1u);
    EXPECT_EQ(log.messages[0].level, 2);
    EXPECT_EQ(log.messages[0].code, logNotOpened);
    EXPECT_EQ(log.messages[0].text, "The Tiny Loader loader was not able to open the file!");
    // The GUID of the loader that failed still comes back, although no scene does.
    EXPECT_EQ(tutil::GuidToString(guid), kTinyGuid);
    const std::vector<host::ProcessWindowCall> calls = Calls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back().code, APIIo_CloseProcessWindowID);
    EXPECT_FALSE(importProgressOpen);
    EXPECT_TRUE(document.SelectedScenes().empty());
}

TEST_F(FileImportTest, LoaderChoiceByGuidAndExtension)
{
    // A preferred loader counts only if it reads the file's extension; if not, the extension
    // decides. So the tiny GUID with cube.obj ends at the built-in loader, and cube.xyz, which no
    // loader reads, gives no scene and a null GUID even though a valid one went in.
    struct Case {
        std::string file;
        std::string preferred;
        std::string used;  // empty: no loader
    } cases[] = {
        {"cube.obj", kTinyGuid, kBuiltInGuid},  // the tiny loader does not read OBJ
        {"cube.obj", "", kBuiltInGuid},
        {"unused_vertex.tiny", kBuiltInGuid, kTinyGuid},
        {"cube.xyz", kBuiltInGuid, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file + " " + c.preferred);
        guid = tutil::GuidFromString(c.preferred);
        te3d::Scene* scene = Import(Model(c.file), true, false);
        if (c.used.empty()) {
            EXPECT_EQ(scene, nullptr);
            EXPECT_TRUE(guid.IsNull());
        } else {
            ASSERT_NE(scene, nullptr);
            EXPECT_EQ(tutil::GuidToString(guid), c.used);
            delete scene;  // without progress the scene is the caller's
        }
    }
    EXPECT_TRUE(log.messages.empty());
    EXPECT_TRUE(Calls().empty());
    EXPECT_TRUE(document.SelectedScenes().empty());
}

TEST_F(FileImportTest, AnImportInsideABatchLeavesTheBatchsWindowAlone)
{
    // Stands for a batch that has opened the window itself. The import then makes no window calls
    // at all, not even the closing one, and leaves the flag set for the batch to clear.
    importProgressOpen = true;
    te3d::Scene* scene = Import(Model("unused_vertex.tiny"), true);
    ASSERT_NE(scene, nullptr);
    EXPECT_TRUE(Calls().empty());
    EXPECT_TRUE(importProgressOpen);
}

// The preview sphere lies in the installation folder; its loader plug-in is not installed
// here, so the extension chooses the loader.
TEST_F(FileImportTest, ThePreviewSceneIsImportedOnceWithoutProgressAndKeptApart)
{
    namespace fs = std::filesystem;
    const fs::path sphere = win::ToHostPath(tutil::PreviewScenePath().c_str());
    // Remembers whether the folder two levels up was there before, so that the clean-up at the end
    // removes a tree made by this test and not an existing one.
    const bool made = !fs::exists(sphere.parent_path().parent_path());
    fs::create_directories(sphere.parent_path());
    // The content is the cube, but the scene is named after the file, hence "sphere" below.
    fs::copy_file(win::ToHostPath(Model("cube.fbx").c_str()), sphere, fs::copy_options::overwrite_existing);

    te3d::Scene* preview = document.GetPreviewScene();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->GetName(), "sphere");
    EXPECT_EQ(document.GetPreviewScene(), preview);
    EXPECT_EQ(document.PreviewScene(), preview);
    EXPECT_TRUE(document.SelectedScenes().empty());
    EXPECT_TRUE(Calls().empty());
    EXPECT_FALSE(GlobalLogHas("Import time: ", "\"sphere\""));
    if (made) fs::remove_all(sphere.parent_path().parent_path());
}

TEST_F(FileImportTest, TheNameCheckDropsTheSlashFromTheActiveScenesName)
{
    EXPECT_FALSE(LibraryObjectName::Check(document));  // no active scene
    te3d::Scene* scene = Import(Model("unused_vertex.tiny"));
    ASSERT_NE(scene, nullptr);
    document.SetActiveScene(scene);
    // Check answers true when it had to change the name: "Chair/2" becomes "Chair2" with one
    // alert, and a second call finds nothing to drop and answers false.
    const size_t alertsBefore = host::StandInHost::Get().Alerts().size();
    scene->SetName("Chair/2");
    EXPECT_TRUE(LibraryObjectName::Check(document));
    EXPECT_EQ(scene->GetName(), "Chair2");
    const std::vector<host::AlertRecord> alerts = host::StandInHost::Get().Alerts();
    ASSERT_EQ(alerts.size(), alertsBefore + 1);
    EXPECT_EQ(alerts.back().title, "Wrong Character");
    EXPECT_FALSE(LibraryObjectName::Check(document));
}

}  // namespace
