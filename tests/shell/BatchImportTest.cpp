// The batch import: parts written for the files that import, the editor's active scene
// kept, the process window's phases, a cancel, a window opened by someone else, no file
// chosen, a written part opened again in the editor, and the closing box that names every
// file not written with its reason.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <thread>

#include "BatchFixture.h"
#include "Src/Globals.h"
#include "Src/OpenCommands.h"
#include "import/MessageLog.h"
#include "libpart/GdlHandler.h"
#include "libpart/GdlSceneCache.h"
#include "libpart/te3d/Scene.h"
#include "platform/dg/DGUserAnswers.h"
#include "platform/host/HostRecords.h"
#include "platform/standin/HostProject.h"
#include "tests/common/FullDisk.h"
#include "vulkan/scene/DeviceLock.h"

namespace {

using BatchImportTest = tsltest::BatchTest;

TEST_F(BatchImportTest, ThreeFilesWithTheSecondFailingWriteTwoPartsAndKeepTheActiveScene)
{
    // Opening a cube first gives the document an active scene, so there is a pointer to compare
    // with once the batch is over.
    ASSERT_TRUE(plugin::OpenFileInEditor(Model("cube.obj"), ""));
    te3d::Scene* active = Document().ActiveScene();
    // The damaged file stands in the middle on purpose: "three" can only be written if the failure
    // before it did not end the batch.
    host::HostOpenDialog::Get().QueueChoice({CubeNamed("one"), DamagedModel("two.fbx"), CubeNamed("three")});

    plugin::CmdBatchImport();

    EXPECT_TRUE(host::HostOpenDialog::Get().Requests().back().multiple);
    EXPECT_EQ(host::StandInHost::Get().LibraryPartNames(), (std::vector<std::string>{"one", "three"}));
    // Each comparison below adds 0 or 1, so this counts the files named checker.png in the library
    // folder. Only a lower bound is checked, which leaves open whether the two parts share one
    // texture file.
    size_t textures = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(Library()))
        textures += entry.path().filename() == "checker.png";
    EXPECT_GE(textures, 1u);
    EXPECT_EQ(Document().ActiveScene(), active);
    // The main view's record has to name the same scene as the document. It is compared as a
    // t3d::Scene pointer, hence the cast.
    EXPECT_EQ(tegl::MainActiveScene().activeScene, static_cast<t3d::Scene*>(active));
    EXPECT_EQ(Document().SelectedScenes(), (std::vector<te3d::Scene*>{active}));
    EXPECT_EQ(InfoTitles(), (std::vector<std::string>{"Tessaline - Batch Import: Batch Import Finished."}));

    // Cancel checks and progress values are left out, so the list keeps the calls that open the
    // window, start a phase or close it, each as "text|value".
    std::vector<std::string> calls;
    for (const host::ProcessWindowCall& call : host::StandInHost::Get().ProcessWindowCalls())
        if (call.code != APIIo_IsProcessCanceledID && call.code != APIIo_SetProcessValueID)
            calls.push_back(call.text + "|" + std::to_string(call.value));
    // The opened cube's own window comes first.
    ASSERT_GE(calls.size(), 5u);
    // The window opens with three phases, one per chosen file, and the damaged file gets its phase
    // too. The number before the file names stays 3 throughout, so it does not count along. The
    // close comes last, with empty text and value 0.
    EXPECT_EQ(std::vector<std::string>(calls.end() - 5, calls.end()),
              (std::vector<std::string>{"Tessaline - Batch Import|3", "3   one.obj|1", "3   two.fbx|1",
                                        "3   three.obj|1", "|0"}));
    EXPECT_FALSE(host::StandInHost::Get().ProcessWindowOpen());
    // The flag has to fall together with the window: a batch started while it is set neither opens
    // nor closes a window.
    EXPECT_FALSE(importProgressOpen);
}

// The first error the loader logs for the file, as it says it.
std::string LoaderReason(const std::string& path)
{
    MessageLog log;
    tutil::Guid loaderGuid;
    bool alreadyOpen = false;
    float seconds = 0;
    // The same import that the document offers is run on the path, with a log of its own, so the
    // messages read below belong to this file alone.
    te3d::Scene* scene = plugin::Globals::Instance().Document().ImportFile(path, true, loaderGuid, log, alreadyOpen,
                                                                           seconds, false, std::string());
    // Only the log matters, so the scene is dropped. Deleting a null pointer does nothing, so a
    // failed load needs no check of its own.
    delete scene;
    // The log is read in order and the first error wins. Messages of other levels before it are
    // passed over.
    for (const LogMessage& message : log.messages)
        if (message.level == logError) return message.text;
    // A text of its own rather than an empty string, so that a caller can check that an error
    // really was logged.
    return "<no error logged>";
}

// Three ways to fail around one good file: a path that does not exist, a damaged file and an
// unknown extension. The report has to list the failures in the order chosen, each with its own
// reason, and leave out the file that was written.
TEST_F(BatchImportTest, FilesNotWrittenAreNamedInTheClosingBoxWithTheLoadersReasons)
{
    // No folder "gone" is made here, so there is nothing at this path to open.
    const std::string missing = win::FromHostPath((folder_ / "gone" / "missing.obj").string());
    const std::string broken = DamagedModel("broken.fbx");
    // The content is a readable OBJ tetrahedron, so it is the extension xyz that leaves the file
    // without a loader.
    const std::string unknown = ModelText("model.xyz", tsltest::kTetrahedronObj);
    const std::string missingReason = LoaderReason(missing), brokenReason = LoaderReason(broken);
    EXPECT_NE(missingReason, "<no error logged>");
    EXPECT_NE(brokenReason, "<no error logged>");
    // If both reasons were the same text, a report that swapped them would still pass the
    // comparison below.
    EXPECT_NE(missingReason, brokenReason);
    host::HostOpenDialog::Get().QueueChoice({missing, CubeNamed("one"), broken, unknown});

    plugin::CmdBatchImport();

    EXPECT_EQ(host::StandInHost::Get().LibraryPartNames(), std::vector<std::string>{"one"});
    ASSERT_EQ(InfoTitles(), (std::vector<std::string>{"Tessaline - Batch Import: Batch Import Finished."}));
    EXPECT_EQ(Alerts().back().title, "Tessaline - Batch Import");
    // Four files chosen and one written gives "3 of 4". The lines are parted by a line end, with
    // none after the last.
    EXPECT_EQ(FinalReport(), "3 of 4 files were not written:\n" + missing + ": " + missingReason + "\n" + broken +
                                 ": " + brokenReason + "\n" + unknown + ": No loader reads this file format.");
}

// A disk that is full when the batch writes: neither the part nor its texture is left
// behind, cut short or as a temporary file, and the closing box says what was not written.
TEST_F(BatchImportTest, AFullDiskIsReportedWithThePartAndTextureNotWritten)
{
    // The model has to be on disk before the disk is full, as making it writes files too.
    const std::string cube = CubeNamed("full");
    host::HostOpenDialog::Get().QueueChoice({cube});
    {
        // The inner block limits the full disk to the command, so the checks after it run under
        // normal conditions.
        const tsltest::FullDisk full(0);
        plugin::CmdBatchImport();
    }
    EXPECT_TRUE(host::StandInHost::Get().LibraryPartNames().empty());
    // With a single file the sentence turns to "file was". Both failures, part and texture, share
    // the one line of their model.
    EXPECT_EQ(FinalReport(), "1 of 1 file was not written:\n" + cube +
                                 ": The library part could not be written. The texture file \"checker.png\" could "
                                 "not be written.");
    // Folders made for the part may stay, but any other entry fails the test and is printed with
    // its path.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(Library()))
        EXPECT_TRUE(entry.is_directory()) << entry.path();
}

// These files hold valid vertices but only point or line elements, so the reason comes from the
// batch's own check for polygons and not from a loader error.
TEST_F(BatchImportTest, ModelsWithoutPolygonsAreReportedAndWriteNoPart)
{
    const std::string points = ModelText("points.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\np 1 2 3\n");
    const std::string lines = ModelText("lines.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nl 1 2 3\n");
    // The good cube sits between the two, so the test also shows that neither refusal affects its
    // neighbour.
    host::HostOpenDialog::Get().QueueChoice({points, CubeNamed("one"), lines});

    plugin::CmdBatchImport();

    EXPECT_EQ(host::StandInHost::Get().LibraryPartNames(), std::vector<std::string>{"one"});
    EXPECT_EQ(FinalReport(), "2 of 3 files were not written:\n" + points + ": The model has no polygons.\n" + lines +
                                 ": The model has no polygons.");
}

TEST_F(BatchImportTest, EveryFileWrittenLeavesTheSmallerTextEmpty)
{
    host::HostOpenDialog::Get().QueueChoice({CubeNamed("one")});
    plugin::CmdBatchImport();
    // The closing box still appears when nothing failed. It just has no list to show.
    EXPECT_EQ(FinalReport(), "");
}

TEST_F(BatchImportTest, CancelSkipsTheRestButClosesTheWindowAndFinishes)
{
    const std::string first = CubeNamed("one"), second = CubeNamed("three");
    host::HostOpenDialog::Get().QueueChoice({first, second});
    // The cancel is requested before the command starts, so it already stands when the first
    // file's turn comes. That is why even the first file is reported as cancelled and no part is
    // written.
    host::StandInHost::Get().RequestCancel();
    plugin::CmdBatchImport();
    EXPECT_TRUE(host::StandInHost::Get().LibraryPartNames().empty());
    EXPECT_EQ(InfoTitles(), (std::vector<std::string>{"Tessaline - Batch Import: Batch Import Finished."}));
    // Files skipped by a cancel count as not written, so both appear, each with the cancel as its
    // reason.
    EXPECT_EQ(FinalReport(), "2 of 2 files were not written:\n" + first + ": The batch import was cancelled.\n" +
                                 second + ": The batch import was cancelled.");
    EXPECT_FALSE(host::StandInHost::Get().ProcessWindowOpen());
    EXPECT_FALSE(importProgressOpen);
}

TEST_F(BatchImportTest, WindowOpenedByAnotherCommandIsNeitherOpenedNorClosed)
{
    // Only the flag is set, which is how a command learns that another one holds the process
    // window. No window is opened in the host.
    importProgressOpen = true;
    host::HostOpenDialog::Get().QueueChoice({CubeNamed("one")});
    plugin::CmdBatchImport();
    EXPECT_EQ(host::StandInHost::Get().LibraryPartNames(), (std::vector<std::string>{"one"}));
    // Other calls, such as phases, are allowed in the foreign window. Only opening and closing
    // belong to the command that owns it.
    for (const host::ProcessWindowCall& call : host::StandInHost::Get().ProcessWindowCalls()) {
        EXPECT_NE(call.code, APIIo_InitProcessWindowID);
        EXPECT_NE(call.code, APIIo_CloseProcessWindowID);
    }
    // The flag belongs to whoever set it. Clearing it here would make the owner's window look
    // closed.
    EXPECT_TRUE(importProgressOpen);
}

TEST_F(BatchImportTest, WrittenPartReopensInTheEditorAndFitsOnlyWhenItChangedTheScene)
{
    host::HostOpenDialog::Get().QueueChoice({CubeNamed("one")});
    plugin::CmdBatchImport();
    ASSERT_EQ(host::StandInHost::Get().LibraryPartNames(), (std::vector<std::string>{"one"}));
    te3d::Scene* stored = Document().FindSceneByName("one", 1);
    ASSERT_NE(stored, nullptr);
    // Called for its effect: it takes the events gathered so far, so the next call returns only
    // those caused by opening the part.
    EventNames();

    ASSERT_TRUE(plugin::OpenLibraryPartInEditor(stored, API_Element{}));
    te3d::Scene* edited = Document().ActiveScene();
    ASSERT_NE(edited, nullptr);
    EXPECT_NE(edited, stored);  // the editor works on a copy
    EXPECT_TRUE(edited->IsSelected());
    const std::vector<std::string> first = EventNames();
    EXPECT_NE(std::find(first.begin(), first.end(), "camera_fitToAll"), first.end());

    // The same stored scene is opened a second time. The existing copy stays active, and without a
    // change of scene there is no fit, so the camera is left as the user set it.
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
    // One byte that is not zero gives the element a guid of its own, by which the selection below
    // refers to it.
    placed.record.header.guid.bytes[0] = 0x5E;
    // Library indices count from 1, so this points at the only entry of project.libraryParts.
    placed.record.libInd = 1;
    project.elements = {placed};
    EventNames();

    EXPECT_FALSE(plugin::CmdEditSelectedPart());  // nothing selected
    // The batch made no scene active, and the refused command must not do so either.
    EXPECT_EQ(Document().ActiveScene(), nullptr);

    project.selection = {placed.record.header.guid};
    ASSERT_TRUE(plugin::CmdEditSelectedPart());
    te3d::Scene* edited = Document().ActiveScene();
    ASSERT_NE(edited, nullptr);
    // As with opening from the library, the editor gets a copy, and the scene held by the GDL
    // handler stays untouched by edits.
    EXPECT_NE(edited, entry->scene);
    EXPECT_EQ(edited->GetName(), "one");
    const std::vector<std::string> events = EventNames();
    EXPECT_NE(std::find(events.begin(), events.end(), "camera_fitToAll"), events.end());
}

// Answers an alert after a thread of its own (a view's) tried the device lock.
std::vector<std::string> questionsWithTheLockFree, questionsWithTheLockHeld, smallTexts;
// The try has to come from another thread, because one made by the asking thread would say nothing
// about the views if the lock lets its owner in again. The question is then sorted by the result.
int16_t AnswerAfterAViewTriedTheLock(const dg::AlertRequest& alert)
{
    bool took = false;
    std::thread view([&] {
        took = tgl::DeviceLock().TryLock();
        if (took) tgl::DeviceLock().Unlock();
    });
    // The join comes before took is read: it ends the other thread's write, so the two threads do
    // not race on the variable.
    view.join();
    (took ? questionsWithTheLockFree : questionsWithTheLockHeld).push_back(alert.largeText);
    smallTexts.push_back(alert.smallText);
    return host::StandInHost::Get().OnAlert(alert);
}

TEST_F(BatchImportTest, QuestionsInsideTheBatchLeaveTheDeviceLockToTheViewsAndNameTheirModelFile)
{
    // A cube whose texture is missing: the checks ask for a replacement while the batch
    // holds the device lock.
    const std::filesystem::path models = std::string(TSL_TEST_DATA) + "/models";
    // Only the OBJ and MTL files are copied, so the texture named by the material is not beside
    // the model.
    const std::filesystem::path bare = folder_ / "bare";
    std::filesystem::create_directories(bare);
    std::filesystem::copy_file(models / "cube.obj", bare / "bare.obj");
    std::filesystem::copy_file(models / "cube.mtl", bare / "cube.mtl");
    host::HostOpenDialog::Get().QueueChoice({win::FromHostPath((bare / "bare.obj").string())});
    host::StandInHost::Get().QueueAlertAnswer(2);  // no replacement
    dg::InstalledUserAnswers().alert = &AnswerAfterAViewTriedTheLock;
    // The lists live outside the test and would keep their entries if it ran twice in one process.
    questionsWithTheLockFree.clear();
    questionsWithTheLockHeld.clear();
    smallTexts.clear();

    plugin::CmdBatchImport();

    // Two alerts are expected, the texture question and the closing box, and the lock was free for
    // both.
    ASSERT_EQ(questionsWithTheLockFree.size(), 2u);
    // rfind with position 0 can only match at the start, so this tests the beginning of the text
    // and leaves the rest open.
    EXPECT_EQ(questionsWithTheLockFree[0].rfind("Texture file can not be found", 0), 0u);
    EXPECT_EQ(questionsWithTheLockFree[1], "Batch Import Finished.");
    EXPECT_TRUE(questionsWithTheLockHeld.empty());
    // Declining a replacement texture does not make the file fail: the part is still written.
    EXPECT_EQ(host::StandInHost::Get().LibraryPartNames(), std::vector<std::string>{"bare"});
    ASSERT_EQ(smallTexts.size(), 2u);
    const std::string bareModel = win::FromHostPath((bare / "bare.obj").string());
    EXPECT_EQ(smallTexts[0], "Do you want to find a replacement file?\n\nModel file: " + bareModel);
    EXPECT_EQ(smallTexts[1], "");  // the closing box is about the whole batch
}

TEST_F(BatchImportTest, NoFileChosenDoesNothing)
{
    // With no choice queued, the command has to return before it opens the process window or shows
    // the closing box.
    plugin::CmdBatchImport();
    EXPECT_TRUE(host::StandInHost::Get().Alerts().empty());
    EXPECT_TRUE(host::StandInHost::Get().ProcessWindowCalls().empty());
}

}  // namespace
