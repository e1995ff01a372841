// Same part names in one batch: the overwrite-or-rename question with a free numbered
// name proposed and the model file named, each answer's effect, the "All" answers for the
// rest of the batch, and nothing written over without an answer.
#include <gtest/gtest.h>

#include <filesystem>

#include <map>
#include <string>
#include <vector>

#include "BatchFixture.h"
#include "Src/BatchPartNames.h"
#include "Src/OpenCommands.h"
#include "Src/OverwriteOrRename.h"
#include "libpart/te3d/Scene.h"

namespace {

class BatchPartNamesTest : public tsltest::BatchTest {
protected:
    // The written parts with the polygons each draws.
    static std::map<std::string, int> DrawnParts()
    {
        std::map<std::string, int> parts;
        for (const std::string& name : host::StandInHost::Get().LibraryPartNames()) parts[name] = DrawnPolygons(name);
        return parts;
    }
};

TEST_F(BatchPartNamesTest, TakenNameIsAskedAboutAndEachAnswerDoesWhatItSays)
{
    constexpr int tetrahedron = 4;
    struct Case {
        const char* what;
        std::vector<const char*> models;  // "cube" or "tetrahedron", each named box.obj
        std::vector<std::pair<int16_t, std::string>> answers;
        std::map<std::string, const char*> parts;  // name: the model it holds
        size_t skipped;
    };
    const Case cases[] = {
        {"closed otherwise", {"cube", "tetrahedron"}, {}, {{"box", "cube"}}, 1},
        {"the proposed name", {"cube", "tetrahedron"}, {{1, ""}}, {{"box", "cube"}, {"box_2", "tetrahedron"}}, 0},
        {"overwrite", {"cube", "tetrahedron"}, {{1, "box"}}, {{"box", "tetrahedron"}}, 0},
        {"skip", {"cube", "tetrahedron"}, {{2, ""}}, {{"box", "cube"}}, 1},
        {"skip all", {"cube", "tetrahedron", "tetrahedron"}, {{4, ""}}, {{"box", "cube"}}, 2},
        {"overwrite all",
         {"cube", "tetrahedron", "tetrahedron"},
         {{3, ""}},
         {{"box", "tetrahedron"}, {"box_2", "tetrahedron"}},
         0},
    };
    int cube = -1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        std::filesystem::remove_all(folder_);
        SetUp();
        std::vector<std::string> files;
        for (size_t i = 0; i < c.models.size(); ++i) {
            const std::string subFolder = "from" + std::to_string(i);
            files.push_back(std::string(c.models[i]) == "cube"
                                ? CubeNamed("box", subFolder)
                                : ModelText("box.obj", tsltest::kTetrahedronObj, subFolder));
        }
        for (const auto& [result, name] : c.answers) ui::PageOverwriteOrRename::QueueAnswer(result, name);
        host::HostOpenDialog::Get().QueueChoice(files);

        plugin::CmdBatchImport();

        // One question, for the second file, whatever the answer: the "All" answers and
        // the free proposal leave the third unasked.
        const auto asked = ui::PageOverwriteOrRename::TakeQuestions();
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].title, "Tessaline - Library Part Name already exists in Library");
        EXPECT_EQ(asked[0].name, "box_2");
        EXPECT_EQ(asked[0].mode, ui::PageOverwriteOrRename::modeLibraryPart);
        EXPECT_TRUE(asked[0].several);
        EXPECT_EQ(asked[0].subject, files[1]);

        const std::map<std::string, int> drawn = DrawnParts();
        if (cube < 0 && drawn.count("box")) cube = drawn.at("box");
        std::map<std::string, int> expected;
        for (const auto& [name, model] : c.parts) expected[name] = std::string(model) == "cube" ? cube : tetrahedron;
        EXPECT_EQ(drawn, expected);
        const std::string report = FinalReport();
        size_t skips = 0;
        for (size_t at = report.find("Skipped: "); at != std::string::npos; at = report.find("Skipped: ", at + 1))
            ++skips;
        EXPECT_EQ(skips, c.skipped) << report;
    }
    EXPECT_GT(cube, 0);
    EXPECT_NE(cube, tetrahedron);
}

TEST_F(BatchPartNamesTest, FreeNumberedNameCountsPastTakenNumbers)
{
    host::HostOpenDialog::Get().QueueChoice({CubeNamed("box"), CubeNamed("box_2")});
    plugin::CmdBatchImport();
    te3d::Scene scene;
    scene.SetName("box");
    EXPECT_EQ(plugin::FreeNumberedName(scene, plugin::Globals::Instance().partFolders), "box_3");
    EXPECT_EQ(scene.GetName(), "box");
    scene.SetName("free");
    EXPECT_EQ(plugin::FreeNumberedName(scene, plugin::Globals::Instance().partFolders), "free_2");
}

TEST_F(BatchPartNamesTest, PartFromBeforeTheBatchIsNotWrittenOverWithoutAnAnswer)
{
    // One folder per part, as the add-on starts with: asking must not make one.
    PartFolderSettings& folders = plugin::Globals::Instance().partFolders;
    const std::string template_ = folders.saveLibSubFolder;
    folders.saveLibSubFolder = "%LibObjectName%";
    host::HostOpenDialog::Get().QueueChoice({CubeNamed("box")});
    plugin::CmdBatchImport();
    const std::string again = ModelText("box.obj", tsltest::kTetrahedronObj, "later");
    host::HostOpenDialog::Get().QueueChoice({again});
    plugin::CmdBatchImport();

    const auto asked = ui::PageOverwriteOrRename::TakeQuestions();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_FALSE(asked[0].several);  // a batch of one file
    EXPECT_EQ(host::StandInHost::Get().LibraryPartNames(), std::vector<std::string>{"box"});
    EXPECT_NE(DrawnPolygons("box"), 4);
    EXPECT_EQ(FinalReport(), "1 of 1 file was not written:\n" + again +
                                 ": Skipped: a library part named \"box\" is already in the library.");
    EXPECT_TRUE(std::filesystem::exists(Library() / "box"));
    // Asking about the proposed name made no folder for it.
    EXPECT_FALSE(std::filesystem::exists(Library() / "box_2"));
    folders.saveLibSubFolder = template_;
}

}  // namespace
