// The toolbar's menu: built at each click, "Close Scene" and the create or update entry only
// with an active scene, and each entry's command.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LIB_ArchiCad/UIContext.h"
#include "LIB_ArchiCad/UIDialog.h"
#include "libpart/te3d/Scene.h"
#include "platform/dg/DGState.h"
#include "tests/shell/ToolbarFixture.h"

namespace {

using tsltest::ToolbarTest;

// Page names asked for through RecordingOpener, in order. The list lives as long as the test
// program, so a test clears it just before the click it wants to look at.
std::vector<std::string> askedFor;
// Notes the name and then passes the call on to plugin::OpenPageByName, so the page really opens.
// That is why the test that picks "About..." has a pop-up to close afterwards.
int16_t RecordingOpener(const std::string& name, void* argument)
{
    askedFor.push_back(name);
    return plugin::OpenPageByName(name, argument);
}

int createAsked = 0;
// Takes the place of the create question: it counts the call, leaves the flag as it was and
// answers 0. The test that uses it checks the count, not a written part.
int16_t CountCreatePage(bool&)
{
    ++createAsked;
    return 0;
}

// The menu's lines as the host showed it last.
std::vector<std::string> LastMenu()
{
    const std::vector<host::ContextMenuRecord> shown = host::HostContextMenus::Get().Shown();
    // The host's records pile up over the clicks, so the last one belongs to the latest click.
    // With no menu shown yet the result is an empty list, not a read past the end.
    return shown.empty() ? std::vector<std::string>{} : shown.back().lines;
}

TEST_F(ToolbarTest, TheMenuListsTheSceneEntriesOnlyWithAnActiveScene)
{
    ui::PageOptions* page = OpenToolbar();
    ASSERT_NE(page, nullptr);
    Click(*page, "menu");
    EXPECT_EQ(LastMenu(), (std::vector<std::string>{"Open 3D Model...", "-", "About...", "-", "Close"}));

    te3d::Scene* scene = OpenCube("cube");
    ASSERT_NE(scene, nullptr);
    Click(*page, "menu");
    EXPECT_EQ(LastMenu(),
              (std::vector<std::string>{"Open 3D Model...", "-", "Close Scene", "-",
                                        "Create ARCHICAD Library Object...", "-", "About...", "-", "Close"}));
    // Giving the scene a source scene turns the create entry into the update entry. Index 4 is
    // that entry: "Open 3D Model..." is 0, "-" 1, "Close Scene" 2 and "-" 3.
    te3d::Scene source;
    scene->sourceScene = &source;
    Click(*page, "menu");
    EXPECT_EQ(LastMenu()[4], "Update Library Object");
    // The pointer leads to a local of this test, while the scene belongs to the document and lives
    // on after it, so it is cleared before the local goes.
    scene->sourceScene = nullptr;
}

TEST_F(ToolbarTest, EachMenuEntryRunsItsCommand)
{
    ui::PageOptions* page = OpenToolbar();
    ASSERT_NE(page, nullptr);
    host::HostContextMenus& menus = host::HostContextMenus::Get();

    // Dismissed: nothing happens.
    Click(*page, "menu");
    EXPECT_NE(Palette(), nullptr);

    // Choices are queued before the click because the menu opens and is answered during the click.
    // This entry goes on to the file dialog, so that answer has to be waiting too.
    menus.QueueChoice("Open 3D Model...");
    host::HostOpenDialog::Get().QueueChoice({CubeNamed("cube")});
    Click(*page, "menu");
    te3d::Scene* scene = Document().ActiveScene();
    ASSERT_NE(scene, nullptr) << "the chosen model is open";
    EXPECT_EQ(scene->GetName(), "cube");

    ui::PageOptions::askCreatePage = &CountCreatePage;
    createAsked = 0;
    menus.QueueChoice("Create ARCHICAD Library Object...");
    Click(*page, "menu");
    EXPECT_EQ(createAsked, 1);

    askedFor.clear();
    archiCad::ui::UIContext::Get().SetPageOpener(&RecordingOpener);
    menus.QueueChoice("About...");
    Click(*page, "menu");
    // The opener is set on the shared UIContext, so the plugin's own is put back at once;
    // otherwise later page requests would go on being recorded.
    archiCad::ui::UIContext::Get().SetPageOpener(&plugin::OpenPageByName);
    EXPECT_EQ(askedFor, (std::vector<std::string>{"about"}));
    // The About pop-up is open and holds the other dialogs' input until it goes, as a
    // click elsewhere makes it go.
    for (int16_t id : dg::OpenDialogs())
        if (dg::FindDialog(id)->title == "Tessaline - About")
            archiCad::ui::UIContext::Get().FindDialogById(id)->Close();
    archiCad::ui::UIContext::Get().LiftInputBlock();

    // These two entries come last and in this order: closing the scene needs the one opened above,
    // and "Close" takes away the palette that holds the page, after which there is nothing left to
    // click.
    menus.QueueChoice("Close Scene");
    Click(*page, "menu");
    EXPECT_EQ(Document().ActiveScene(), nullptr);

    menus.QueueChoice("Close");
    Click(*page, "menu");
    EXPECT_EQ(Palette(), nullptr) << "the editor palette closed";
}

TEST_F(ToolbarTest, TheOpenAndPreferencesButtonsRunTheirCommands)
{
    ui::PageOptions* page = OpenToolbar();
    ASSERT_NE(page, nullptr);
    askedFor.clear();
    archiCad::ui::UIContext::Get().SetPageOpener(&RecordingOpener);
    Click(*page, "preferences");
    archiCad::ui::UIContext::Get().SetPageOpener(&plugin::OpenPageByName);
    EXPECT_EQ(askedFor, (std::vector<std::string>{"preferences"}));

    host::HostOpenDialog::Get().QueueChoice({CubeNamed("cube")});
    Click(*page, "open");
    ASSERT_NE(Document().ActiveScene(), nullptr);
    EXPECT_EQ(Document().ActiveScene()->GetName(), "cube");
}

TEST_F(ToolbarTest, ImportAddsTheHostSelectionToTheActiveSceneOnlyWhenThereIsOne)
{
    ui::PageOptions* page = OpenToolbar();
    ASSERT_NE(page, nullptr);
    // The button stays hidden for users; here it is shown to be clicked.
    page->FindControl("importAC")->isVisible = true;
    // Changing the control's flag does not touch the dialog item made for it earlier; the rebuild
    // makes the items follow the flag so that the click finds one.
    page->RebuildItems(false);
    host::HostProject& project = host::HostProject::Get();
    host::HostElement wall;
    wall.record.header.typeID = API_WallID;
    wall.record.header.guid.bytes[0] = 9;
    wall.typeName = "Wall";
    host::AddBoxBody(wall, {0, 0, 0}, {10, 0.3, 3}, 0);
    project.elements.push_back(wall);
    // The selection names the wall by guid, so it has to match the guid of the element stored in
    // the project, here the one with first byte 9.
    project.selection = {wall.record.header.guid};

    TakeEvents(page);
    Click(*page, "importAC");
    EXPECT_TRUE(TakeEvents(page).empty()) << "no scene: nothing imported";

    te3d::Scene* scene = OpenCube("cube");
    ASSERT_NE(scene, nullptr);
    // The cube already brought components of its own, so the import is judged by growth from this
    // count, without fixing how many components a wall yields.
    const size_t before = scene->components.size();
    TakeEvents(page);
    Click(*page, "importAC");
    EXPECT_GT(scene->components.size(), before) << "the wall joined the scene";
    EXPECT_EQ(TakeEvents(page), (std::vector<std::string>{"sceneA_changed"}));
}

}  // namespace
