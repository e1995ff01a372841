// The library scenes the GDL handler serves, as the add-on wires them: a part written
// over while the host runs is drawn with its new geometry, and a closed project takes its
// scenes along, so that a later project's part of the same name is read from that part.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "BatchFixture.h"
#include "Src/HostNotifications.h"
#include "Src/OpenCommands.h"
#include "Src/OverwriteOrRename.h"
#include "libpart/GdlHandler.h"
#include "libpart/GdlSceneCache.h"
#include "libpart/te3d/Scene.h"

namespace {

constexpr int32_t kProjectClosed = 0x20;
constexpr int kTetrahedron = 4;

class LibraryScenesTest : public tsltest::BatchTest {
protected:
    static void Batch(const std::vector<std::string>& files)
    {
        host::HostOpenDialog::Get().QueueChoice(files);
        plugin::CmdBatchImport();
    }
    // The project's library, where parts are saved and looked up, is this folder now.
    static void UseLibrary(const std::filesystem::path& folder)
    {
        std::filesystem::create_directories(folder);
        host::StandInHost::Get().SetLibraryFolder(folder.string());
        host::HostProject::Get().libraries = {{IO::Location(GS::UniString::FromUtf8(folder.string()))}};
        host::HostProject::Get().embeddedLibrary = 0;
    }
    static size_t OpenScenesNamed(const std::string& name)
    {
        const std::vector<te3d::Scene*> open = Document().OpenScenes();
        return static_cast<size_t>(std::count_if(open.begin(), open.end(),
                                                 [&](const te3d::Scene* scene) { return scene->GetName() == name; }));
    }
};

TEST_F(LibraryScenesTest, PartWrittenOverIsDrawnWithItsNewGeometry)
{
    Batch({CubeNamed("one")});
    EXPECT_EQ(OpenScenesNamed("one"), 0u);  // not drawn yet: read from the part when asked
    const int cube = DrawnPolygons("one");
    ASSERT_GT(cube, 0);
    ASSERT_NE(cube, kTetrahedron);
    EXPECT_EQ(OpenScenesNamed("one"), 1u);

    ui::PageOverwriteOrRename::QueueAnswer(1, "one");  // over the part of that name
    Batch({ModelText("one.obj", tsltest::kTetrahedronObj, "later")});

    EXPECT_EQ(host::StandInHost::Get().LibraryPartNames(), std::vector<std::string>{"one"});
    EXPECT_EQ(DrawnPolygons("one"), kTetrahedron);
    EXPECT_EQ(OpenScenesNamed("one"), 1u);
}

TEST_F(LibraryScenesTest, ClosedProjectTakesItsScenesAndALaterProjectsPartIsReadAnew)
{
    const std::filesystem::path later = folder_ / "LaterProject";
    UseLibrary(later);
    Batch({ModelText("one.obj", tsltest::kTetrahedronObj, "later")});
    EXPECT_EQ(OnProjectEvent(kProjectClosed), NoError);

    UseLibrary(Library());
    Batch({CubeNamed("one"), CubeNamed("undrawn")});  // the host asks only for "one"
    const int cube = DrawnPolygons("one");
    ASSERT_GT(cube, 0);
    ASSERT_NE(cube, kTetrahedron);
    te3d::Scene* stored = Document().FindSceneByName("one", 0);
    ASSERT_NE(stored, nullptr);
    ASSERT_TRUE(plugin::OpenLibraryPartInEditor(stored, API_Element{}));
    te3d::Scene* edited = Document().ActiveScene();
    ASSERT_NE(edited, nullptr);
    EXPECT_EQ(edited->sourceScene, stored);
    EventNames();

    EXPECT_EQ(OnProjectEvent(kProjectClosed), NoError);

    EXPECT_TRUE(Document().OpenScenes().empty());
    EXPECT_TRUE(plugin::Globals::Instance().bridge.gdlHandler->entries.empty());
    EXPECT_EQ(Document().SelectedScenes(), std::vector<te3d::Scene*>{edited});  // the editor keeps its scene
    EXPECT_EQ(edited->sourceScene, nullptr);
    EXPECT_EQ(EventNames(), std::vector<std::string>{"sceneA_changed"});

    UseLibrary(later);
    EXPECT_EQ(DrawnPolygons("one"), kTetrahedron);
}

TEST_F(LibraryScenesTest, DroppedCacheEntryClosesItsSceneOnce)
{
    Batch({CubeNamed("one")});
    ASSERT_GT(DrawnPolygons("one"), 0);
    lib::TessalineGDLHandler& handler = *plugin::Globals::Instance().bridge.gdlHandler;
    // A second entry of the same scene, as a request keyed by its GUID text makes.
    auto* byGuid = static_cast<lib::GDLSceneCache*>(handler.Find("{guid}", true));
    byGuid->scene = Document().FindSceneByName("one", 0);
    ASSERT_NE(byGuid->scene, nullptr);

    handler.Clear();

    EXPECT_TRUE(Document().OpenScenes().empty());
}

}  // namespace
