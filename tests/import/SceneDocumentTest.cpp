// The scene document: the active scene and its events, closing single scenes and groups,
// editor scenes for placed objects, the open-list scene that mirrors a written part, and
// look-ups by name from other threads while the UI thread edits the open-scene list.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

#include "ImportFixture.h"
#include "LIB_ArchiCad/UIContext.h"
#include "foundation/Mutex.h"
#include "import/MessageLog.h"
#include "import/SceneDocument.h"
#include "import/SceneStream.h"
#include "libpart/te3d/Scene.h"
#include "platform/host/AddOnInterface.h"
#include "platform/host/HostRecords.h"
#include "platform/standin/LibraryPartFile.h"
#include "tests/common/TempFolder.h"
#include "vulkan/scene/ActiveScene.h"

namespace {

// Taking the recorded events also empties the record, so a call counts only what was posted since
// the call before it. Events of other names are dropped along with the counted ones, so two names
// can't be counted one after the other.
size_t CountEvents(const std::string& name)
{
    const std::vector<archiCad::ui::PostedEvent> events = archiCad::ui::UIContext::Get().TakeRecordedEvents();
    return static_cast<size_t>(
        std::count_if(events.begin(), events.end(), [&](const auto& event) { return event.name == name; }));
}

class SceneDocumentTest : public tsltest::ImportTest {
protected:
    void SetUp() override
    {
        ImportTest::SetUp();
        // Called for its side effect: it drops events recorded earlier, which would otherwise be
        // added to a test's first count.
        CountEvents("");
    }
    void TearDown() override
    {
        // The main active scene outlives the fixture. It is cleared here because the document, and
        // the scenes a test made active, go away right after TearDown.
        tegl::SetActiveScene(tegl::MainActiveScene(), nullptr);
        ImportTest::TearDown();
    }

    // An open-list scene named `name`, as writing a part from an edited scene makes it.
    te3d::Scene* LibraryScene(const std::string& name)
    {
        // This scene lives only for the call. The pointer returned is the document's own scene of
        // that name, so asking twice for one name gives the same scene.
        te3d::Scene edited;
        edited.SetName(name);
        return document.FindOrAddSceneForItem(&edited);
    }
    // Forced, so that every call makes another editor scene; unforced, a second call for the same
    // library scene would hand back the first one.
    te3d::Scene* EditorScene(te3d::Scene* library) { return document.SceneForHostObject(library, element, true); }

    API_Element element;
    SceneDocument document;
};

TEST_F(SceneDocumentTest, MakingASceneActivePostsOnceAndClosingItClearsBothActiveScenes)
{
    te3d::Scene* library = LibraryScene("Chair");
    te3d::Scene* first = EditorScene(library);
    te3d::Scene* second = EditorScene(library);

    document.SetActiveScene(first);
    // The document and the renderer each keep an active scene of their own, so both are set here
    // to show that closing the scene clears both.
    tegl::SetActiveScene(tegl::MainActiveScene(), first);
    EXPECT_EQ(document.ActiveScene(), first);
    EXPECT_EQ(CountEvents("sceneA_changed"), 1u);

    document.CloseScene(first);
    // The count above emptied the record, so this one event comes from the close alone.
    EXPECT_EQ(CountEvents("sceneA_changed"), 1u);
    EXPECT_EQ(document.ActiveScene(), nullptr);
    EXPECT_EQ(tegl::MainActiveScene().activeScene, nullptr);
    EXPECT_EQ(document.SelectedScenes(), std::vector<te3d::Scene*>{second});
    EXPECT_EQ(document.OpenScenes(), std::vector<te3d::Scene*>{library});
}

TEST_F(SceneDocumentTest, ClosingALibrarySceneLeavesTheEditorScenes)
{
    te3d::Scene* chair = LibraryScene("Chair");
    te3d::Scene* table = LibraryScene("Table");
    te3d::Scene* editor = EditorScene(chair);
    document.CloseScene(chair);
    EXPECT_EQ(document.OpenScenes(), std::vector<te3d::Scene*>{table});
    EXPECT_EQ(document.SelectedScenes(), std::vector<te3d::Scene*>{editor});
    document.CloseScene(nullptr);  // does nothing
    // No scene was active, so neither the close of a library scene nor the null call has a change
    // to post.
    EXPECT_EQ(CountEvents("sceneA_changed"), 0u);
}

TEST_F(SceneDocumentTest, SelectScenesClosesGroups)
{
    struct Case {
        bool includingActive;
        size_t editorScenesLeft;
        bool activeLeft;
    };
    // Each case has three editor scenes with the middle one active: sparing the active scene
    // leaves 3 - 2 = 1, including it leaves 0.
    for (const Case& c : {Case{false, 1, true}, Case{true, 0, false}}) {
        SCOPED_TRACE(c.includingActive);
        te3d::Scene* library = LibraryScene("Chair");
        EditorScene(library);
        te3d::Scene* active = EditorScene(library);
        EditorScene(library);
        document.SetActiveScene(active);

        // The first flag picks the editor scenes, the second the open-list scenes, and the third
        // says whether the active scene goes too. The library scene therefore stays in both cases.
        document.SelectScenes(true, false, c.includingActive, false);
        EXPECT_EQ(document.SelectedScenes().size(), c.editorScenesLeft);
        EXPECT_EQ(document.ActiveScene(), c.activeLeft ? active : nullptr);
        if (c.activeLeft) {
            EXPECT_EQ(document.SelectedScenes().front(), active);
        }
        EXPECT_EQ(document.OpenScenes().size(), 1u);
        // Both cases share one document, so both groups are closed, active scene included, before
        // the next case builds its own.
        document.SelectScenes(true, true, true, true);
    }
}

TEST_F(SceneDocumentTest, ClosingTheLibraryScenesLeavesNoEditorSceneWithASource)
{
    te3d::Scene* editor = EditorScene(LibraryScene("Chair"));
    // Without this check the last expectation would also pass for an editor scene that never had a
    // source.
    ASSERT_NE(editor->sourceScene, nullptr);
    document.SelectScenes(false, true, false, false);
    EXPECT_TRUE(document.OpenScenes().empty());
    EXPECT_EQ(document.SelectedScenes(), std::vector<te3d::Scene*>{editor});
    EXPECT_EQ(editor->sourceScene, nullptr);
}

TEST_F(SceneDocumentTest, ClosingOneLibrarySceneUnbindsOnlyItsEditorScenes)
{
    te3d::Scene* chair = LibraryScene("Chair");
    te3d::Scene* table = LibraryScene("Table");
    te3d::Scene* fromChair = EditorScene(chair);
    te3d::Scene* fromTable = EditorScene(table);
    document.CloseScene(chair);
    EXPECT_EQ(document.OpenScenes(), std::vector<te3d::Scene*>{table});
    EXPECT_EQ(fromChair->sourceScene, nullptr);
    // The unbinding goes by source: an editor scene whose library scene is still open keeps its
    // link.
    EXPECT_EQ(fromTable->sourceScene, table);
}

TEST_F(SceneDocumentTest, WritingAPartOfATakenNameRefillsThatLibrarySceneEvenWithoutASource)
{
    te3d::Scene* old = LibraryScene("Chair");  // read from the part before it was written over
    te3d::Scene imported;
    imported.SetName("Chair");
    imported.SetId("new");
    // The imported scene has no source yet, so only its name can lead to the open scene. That
    // scene is refilled in place, which keeps pointers to it usable.
    EXPECT_EQ(document.FindOrAddSceneForItem(&imported), old);
    EXPECT_EQ(imported.sourceScene, old);
    EXPECT_EQ(document.OpenScenes(), std::vector<te3d::Scene*>{old});
    EXPECT_EQ(old->GetId(), "new");
}

TEST_F(SceneDocumentTest, SceneForHostObjectReusesTheEditorSceneUnlessForced)
{
    te3d::Scene* library = LibraryScene("Chair");
    // An arbitrary mark, looked for below to show that the element is stored in the new scene.
    element.libInd = 7;
    // Nothing is there to reuse yet, so a scene is made even though it isn't forced.
    te3d::Scene* first = document.SceneForHostObject(library, element, false);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->sourceScene, library);
    EXPECT_EQ(first->GetName(), "Chair");
    EXPECT_EQ(first->hostElement.libInd, 7);
    EXPECT_TRUE(first->IsSelected());
    EXPECT_EQ(document.SceneForHostObject(library, element, false), first);

    te3d::Scene* forced = document.SceneForHostObject(library, element, true);
    EXPECT_NE(forced, first);
    EXPECT_EQ(document.SelectedScenes().size(), 2u);
    EXPECT_EQ(document.SceneForHostObject(nullptr, element, false), nullptr);
}

TEST_F(SceneDocumentTest, FindSceneByNameMatchesExactlyAndReadsNothingForIndexZero)
{
    te3d::Scene* chair = LibraryScene("Chair");
    EXPECT_EQ(document.FindSceneByName("Chair", 0), chair);
    EXPECT_EQ(document.FindSceneByName("chair", 0), nullptr);
    EXPECT_EQ(document.FindSceneByName("Chair ", 0), nullptr);
    EXPECT_EQ(document.OpenScenes().size(), 1u);
    // The stand-in host has no library part 3: nothing is read and nothing joins the list.
    EXPECT_EQ(document.FindSceneByName("Table", 3), nullptr);
    EXPECT_EQ(document.OpenScenes().size(), 1u);
}

TEST_F(SceneDocumentTest, WritingAPartTwiceFromAnEditorSceneUpdatesOneLibraryScene)
{
    te3d::Scene edited;
    edited.SetName("Chair");
    te3d::Scene* mirror = document.FindOrAddSceneForItem(&edited);
    ASSERT_NE(mirror, nullptr);
    EXPECT_EQ(edited.sourceScene, mirror);
    // Set by hand so that the reset can be seen: new content makes the earlier preparation stale.
    mirror->gdlPrepared = true;

    edited.SetId("changed");
    EXPECT_EQ(document.FindOrAddSceneForItem(&edited), mirror);
    EXPECT_EQ(document.OpenScenes(), std::vector<te3d::Scene*>{mirror});
    EXPECT_EQ(mirror->GetId(), "changed");
    EXPECT_FALSE(mirror->gdlPrepared);
    // Equal counts show that the second write replaced the components instead of appending to
    // them.
    EXPECT_EQ(mirror->ComponentCount(), edited.ComponentCount());
}

// The GDL threads look scenes up by name while the UI thread adds and closes open-list
// scenes; without the list's lock the look-ups read a list that is being reallocated.
TEST_F(SceneDocumentTest, LookUpsFromOtherThreadsWhileTheListChanges)
{
    te3d::Scene* kept = LibraryScene("Kept");
    std::atomic<bool> stop{false};
    // The readers only count mismatches; the one expectation on them runs after the threads have
    // ended.
    std::atomic<int> wrong{0};
    std::vector<std::thread> readers;
    for (int i = 0; i < 3; ++i) {
        readers.emplace_back([&] {
            while (!stop)
                if (document.FindSceneByName("Kept", 0) != kept) ++wrong;
        });
    }
    // Each round grows the list from 1 scene to 21 and shrinks it back, which makes 4000 additions
    // and closings while the readers search.
    for (int round = 0; round < 200; ++round) {
        std::vector<te3d::Scene*> added;
        for (int i = 0; i < 20; ++i) added.push_back(LibraryScene("Other" + std::to_string(i)));
        for (te3d::Scene* scene : added) document.CloseScene(scene);
    }
    // The readers loop until this is set, so it has to come before the joins.
    stop = true;
    for (std::thread& reader : readers) reader.join();
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(document.OpenScenes(), std::vector<te3d::Scene*>{kept});
}

// A GDL thread that reads a part saved by a newer version may not show the warning, which
// the host's alerts allow on the UI thread only: it is logged instead.
TEST_F(SceneDocumentTest, ANewerPartReadOffTheUiThreadIsLoggedInsteadOfAsked)
{
    te3d::Scene stored;
    std::vector<uint8_t> newer;
    ASSERT_TRUE(SceneStream::Write(stored, newer));
    // The version follows the four magic bytes. The writer stores 2, so 3 is newer than the reader
    // knows.
    newer[4] = 3;  // format version
    tsltest::TempFolder folder;
    host::LibraryPartFile part;
    part.sections.push_back({HostCode("tscu"), 0, newer});
    ASSERT_TRUE(part.Write(folder.Host() + "/Part.tlp"));
    host::StandInHost::Get().SetLibraryFolder(folder.Host());

    te3d::Scene* read = nullptr;
    // No open scene has this name and the index isn't 0, so the look-up reads the part from the
    // library folder.
    std::thread gdl([&] { read = document.FindSceneByName("Part", 1); });
    // Joined at once: this test is about which thread reads, not about reading at the same time,
    // and `read` is set once the thread has ended.
    gdl.join();
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(document.OpenScenes(), std::vector<te3d::Scene*>{read});
    EXPECT_TRUE(host::StandInHost::Get().Alerts().empty());
    MessageLog::GlobalMutex().Lock();
    // Copied under the lock, so the checks below don't depend on the shared list.
    const LogMessage last = MessageLog::Global().messages.back();
    MessageLog::GlobalMutex().Unlock();
    EXPECT_EQ(last.level, 1);
    EXPECT_EQ(last.code, logNewerFormat);
    EXPECT_NE(last.text.find("\"Part\" was saved from a newer version"), std::string::npos);

    // The same read on the UI thread asks.
    document.CloseScene(read);
    // With the scene closed, the name is no longer in the open list, so the part is read again.
    ASSERT_NE(document.FindSceneByName("Part", 1), nullptr);
    // No alert had been shown before, so this one comes from the second read.
    EXPECT_EQ(host::StandInHost::Get().Alerts().size(), 1u);
}

}  // namespace
