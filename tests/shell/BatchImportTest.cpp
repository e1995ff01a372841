// The batch import: parts written for the files that import, the editor's active scene
// kept, the process window's phases, a cancel, a window opened by someone else, no file
// chosen, and a written part opened again in the editor.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <thread>

#include "EditorFixture.h"
#include "Src/Globals.h"
#include "Src/OpenCommands.h"
#include "libpart/GdlHandler.h"
#include "libpart/GdlSceneCache.h"
#include "libpart/te3d/Scene.h"
#include "platform/host/AddOnInterface.h"
#include "platform/host/HostRecords.h"
#include "platform/standin/HostProject.h"
#include "vulkan/scene/DeviceLock.h"

namespace {

class BatchImportTest : public tsltest::EditorTest {
protected:
    // The textured cube under another file name, beside its material file and texture.
    std::string CubeNamed(const std::string& name) const
    {
        const std::filesystem::path models = std::string(TSL_TEST_DATA) + "/models";
        std::error_code ignored;
        for (const char* file : {"cube.mtl", "checker.tga"})
            std::filesystem::copy_file(models / file, folder_ / file, std::filesystem::copy_options::skip_existing,
                                       ignored);
        std::filesystem::copy_file(models / "cube.obj", folder_ / (name + ".obj"));
        return win::FromHostPath((folder_ / (name + ".obj")).string());
    }
    static std::vector<std::string> InfoTitles()
    {
        std::vector<std::string> titles;
        for (const host::AlertRecord& alert : host::StandInHost::Get().Alerts())
            titles.push_back(alert.title + ": " + alert.largeText);
        return titles;
    }
};

TEST_F(BatchImportTest, ThreeFilesWithTheSecondFailingWriteTwoPartsAndKeepTheActiveScene)
{
    ASSERT_TRUE(plugin::OpenFileInEditor(Model("cube.obj"), ""));
    te3d::Scene* active = Document().ActiveScene();
    host::HostOpenDialog::Get().QueueChoice({CubeNamed("one"), DamagedModel("two.fbx"), CubeNamed("three")});

    plugin::CmdBatchImport();

    EXPECT_TRUE(host::HostOpenDialog::Get().Requests().back().multiple);
    EXPECT_EQ(host::StandInHost::Get().LibraryPartNames(), (std::vector<std::string>{"one", "three"}));
    size_t textures = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(Library()))
        textures += entry.path().filename() == "checker.png";
    EXPECT_GE(textures, 1u);
    EXPECT_EQ(Document().ActiveScene(), active);
    EXPECT_EQ(tegl::MainActiveScene().activeScene, static_cast<t3d::Scene*>(active));
    EXPECT_EQ(Document().SelectedScenes(), (std::vector<te3d::Scene*>{active}));
    EXPECT_EQ(InfoTitles(), (std::vector<std::string>{"Tessaline - Batch Import: Batch Import Finished."}));

    std::vector<std::string> calls;
    for (const host::ProcessWindowCall& call : host::StandInHost::Get().ProcessWindowCalls())
        if (call.code != APIIo_IsProcessCanceledID && call.code != APIIo_SetProcessValueID)
            calls.push_back(call.text + "|" + std::to_string(call.value));
    // The opened cube's own window comes first.
    ASSERT_GE(calls.size(), 5u);
    EXPECT_EQ(std::vector<std::string>(calls.end() - 5, calls.end()),
              (std::vector<std::string>{"Tessaline - Batch Import|3", "3   one.obj|1", "3   two.fbx|1",
                                        "3   three.obj|1", "|0"}));
    EXPECT_FALSE(host::StandInHost::Get().ProcessWindowOpen());
    EXPECT_FALSE(importProgressOpen);
}

TEST_F(BatchImportTest, CancelSkipsTheRestButClosesTheWindowAndFinishes)
{
    host::HostOpenDialog::Get().QueueChoice({CubeNamed("one"), CubeNamed("three")});
    host::StandInHost::Get().RequestCancel();
    plugin::CmdBatchImport();
    EXPECT_TRUE(host::StandInHost::Get().LibraryPartNames().empty());
    EXPECT_EQ(InfoTitles(), (std::vector<std::string>{"Tessaline - Batch Import: Batch Import Finished."}));
    EXPECT_FALSE(host::StandInHost::Get().ProcessWindowOpen());
    EXPECT_FALSE(importProgressOpen);
}

TEST_F(BatchImportTest, WindowOpenedByAnotherCommandIsNeitherOpenedNorClosed)
{
    importProgressOpen = true;
    host::HostOpenDialog::Get().QueueChoice({CubeNamed("one")});
    plugin::CmdBatchImport();
    EXPECT_EQ(host::StandInHost::Get().LibraryPartNames(), (std::vector<std::string>{"one"}));
    for (const host::ProcessWindowCall& call : host::StandInHost::Get().ProcessWindowCalls()) {
        EXPECT_NE(call.code, APIIo_InitProcessWindowID);
        EXPECT_NE(call.code, APIIo_CloseProcessWindowID);
    }
    EXPECT_TRUE(importProgressOpen);
}

TEST_F(BatchImportTest, WrittenPartReopensInTheEditorAndFitsOnlyWhenItChangedTheScene)
{
    host::HostOpenDialog::Get().QueueChoice({CubeNamed("one")});
    plugin::CmdBatchImport();
    ASSERT_EQ(host::StandInHost::Get().LibraryPartNames(), (std::vector<std::string>{"one"}));
    te3d::Scene* stored = Document().FindSceneByName("one", 1);
    ASSERT_NE(stored, nullptr);
    EventNames();

    ASSERT_TRUE(plugin::OpenLibraryPartInEditor(stored, API_Element{}));
    te3d::Scene* edited = Document().ActiveScene();
    ASSERT_NE(edited, nullptr);
    EXPECT_NE(edited, stored);  // the editor works on a copy
    EXPECT_TRUE(edited->IsSelected());
    const std::vector<std::string> first = EventNames();
    EXPECT_NE(std::find(first.begin(), first.end(), "camera_fitToAll"), first.end());

    ASSERT_TRUE(plugin::OpenLibraryPartInEditor(stored, API_Element{}));
    EXPECT_EQ(Document().ActiveScene(), edited);
    const std::vector<std::string> again = EventNames();
    EXPECT_EQ(std::find(again.begin(), again.end(), "camera_fitToAll"), again.end());
}

TEST_F(BatchImportTest, EditingTheSelectedPlacedPartOpensItsStoredScene)
{
    host::HostOpenDialog::Get().QueueChoice({CubeNamed("one")});
    plugin::CmdBatchImport();
    // The host drew the placed part, so the GDL handler holds its stored scene.
    lib::TessalineGDLHandler& handler = *plugin::Globals::Instance().bridge.gdlHandler;
    auto* entry = static_cast<lib::GDLSceneCache*>(handler.Find("one", true));
    entry->scene = Document().FindSceneByName("one", 1);
    ASSERT_NE(entry->scene, nullptr);
    host::HostProject& project = host::HostProject::Get();
    host::HostLibraryPart part;
    part.documentName = "one";
    project.libraryParts = {part};
    host::HostElement placed;
    placed.record.header.typeID = API_ObjectID;
    placed.record.header.guid.bytes[0] = 0x5E;
    placed.record.libInd = 1;
    project.elements = {placed};
    EventNames();

    EXPECT_FALSE(plugin::CmdEditSelectedPart());  // nothing selected
    EXPECT_EQ(Document().ActiveScene(), nullptr);

    project.selection = {placed.record.header.guid};
    ASSERT_TRUE(plugin::CmdEditSelectedPart());
    te3d::Scene* edited = Document().ActiveScene();
    ASSERT_NE(edited, nullptr);
    EXPECT_NE(edited, entry->scene);
    EXPECT_EQ(edited->GetName(), "one");
    const std::vector<std::string> events = EventNames();
    EXPECT_NE(std::find(events.begin(), events.end(), "camera_fitToAll"), events.end());
}

// Answers an alert after a thread of its own (a view's) tried the device lock.
std::vector<std::string> questionsWithTheLockFree, questionsWithTheLockHeld;
int16_t AnswerAfterAViewTriedTheLock(int16_t kind, const std::string& title, const std::string& largeText,
                                     const std::string& smallText, const std::string& button1,
                                     const std::string& button2, const std::string& button3)
{
    bool took = false;
    std::thread view([&] {
        took = tgl::DeviceLock().TryLock();
        if (took) tgl::DeviceLock().Unlock();
    });
    view.join();
    (took ? questionsWithTheLockFree : questionsWithTheLockHeld).push_back(largeText);
    return host::StandInHost::Get().OnAlert(kind, title, largeText, smallText, button1, button2, button3);
}

TEST_F(BatchImportTest, QuestionsInsideTheBatchLeaveTheDeviceLockToTheViews)
{
    // A cube whose texture is missing: the checks ask for a replacement while the batch
    // holds the device lock.
    const std::filesystem::path models = std::string(TSL_TEST_DATA) + "/models";
    const std::filesystem::path bare = folder_ / "bare";
    std::filesystem::create_directories(bare);
    std::filesystem::copy_file(models / "cube.obj", bare / "bare.obj");
    std::filesystem::copy_file(models / "cube.mtl", bare / "cube.mtl");
    host::HostOpenDialog::Get().QueueChoice({win::FromHostPath((bare / "bare.obj").string())});
    host::StandInHost::Get().QueueAlertAnswer(2);  // no replacement
    HostFunctions().alert = &AnswerAfterAViewTriedTheLock;
    questionsWithTheLockFree.clear();
    questionsWithTheLockHeld.clear();

    plugin::CmdBatchImport();

    ASSERT_EQ(questionsWithTheLockFree.size(), 2u);
    EXPECT_EQ(questionsWithTheLockFree[0].rfind("Texture file can not be found", 0), 0u);
    EXPECT_EQ(questionsWithTheLockFree[1], "Batch Import Finished.");
    EXPECT_TRUE(questionsWithTheLockHeld.empty());
    EXPECT_EQ(host::StandInHost::Get().LibraryPartNames(), std::vector<std::string>{"bare"});
}

TEST_F(BatchImportTest, NoFileChosenDoesNothing)
{
    plugin::CmdBatchImport();
    EXPECT_TRUE(host::StandInHost::Get().Alerts().empty());
    EXPECT_TRUE(host::StandInHost::Get().ProcessWindowCalls().empty());
}

}  // namespace
