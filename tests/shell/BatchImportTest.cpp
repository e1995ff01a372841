// The batch import: parts written for the files that import, the editor's active scene
// kept, the process window's phases, a cancel, a window opened by someone else, no file
// chosen, and a written part opened again in the editor.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "EditorFixture.h"
#include "Src/OpenCommands.h"
#include "libpart/services/Scene.h"
#include "platform/host/HostRecords.h"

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

TEST_F(BatchImportTest, NoFileChosenDoesNothing)
{
    plugin::CmdBatchImport();
    EXPECT_TRUE(host::StandInHost::Get().Alerts().empty());
    EXPECT_TRUE(host::StandInHost::Get().ProcessWindowCalls().empty());
}

}  // namespace
