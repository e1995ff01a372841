// The property page's buttons over the opened sample cube: the OBJ file with its two
// messages and a cancel that says nothing, the developer's header dump where the user
// chose, the defaults of new library objects, freezing the reduced geometry, the modifier
// menu and the vertex commands with their undo group.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "Src/Globals.h"
#include "libpart/te3d/LibraryObject.h"
#include "platform/dg/DGScriptedUser.h"
#include "platform/dg/DGState.h"
#include "platform/standin/HostContextMenus.h"
#include "platform/win/WinFiles.h"
#include "tests/shell/PagePropertiesFixture.h"
#include "vulkan/scene/ActiveScene.h"

namespace {

using tsltest::PagePropertiesTest;

// Runs the page's buttons against a scripted user: a test selects items, queues the answer that
// the coming dialog, alert or menu will receive, clicks through Act, then checks the returned
// events, the alerts and the model. The answer must be queued before the click, because Act
// carries the action to its end before it returns. The call log and the alert list outlive a
// single click, so SaveDialogLine drains the one and TakeAlerts remembers how far it has read the
// other.
class PagePropertiesCommandsTest : public PagePropertiesTest {
protected:
    void SetUp() override
    {
        PagePropertiesTest::SetUp();
        mesh = Find<te3d::Mesh>();
        ASSERT_NE(mesh, nullptr);
        dg::ClearUserActions();
        // The result is dropped on purpose: calls logged while the cube was opened must not be
        // found later by SaveDialogLine.
        dg::TakeCallLog();
    }
    void TearDown() override
    {
        dg::ClearUserActions();
        PagePropertiesTest::TearDown();
    }
    static void AnswerFile(const std::string& path)
    {
        dg::UserAction action;
        action.kind = dg::UserActionKind::chooseFile;
        action.text = path;
        dg::QueueUserAction(action);
    }
    static void CancelFile()
    {
        dg::UserAction action;
        action.kind = dg::UserActionKind::cancelChooser;
        dg::QueueUserAction(action);
    }
    // The alerts shown since the last call, as title, large text and first button.
    std::vector<std::string> TakeAlerts()
    {
        const std::vector<host::AlertRecord> all = host::StandInHost::Get().Alerts();
        std::vector<std::string> lines;
        // The host's list keeps growing, so reading starts at the old count. The bracket holds the
        // first button's label, not the answer given: a question answered with "No" still ends in
        // [Yes].
        for (size_t i = alertsSeen; i < all.size(); ++i)
            lines.push_back(all[i].title + ": " + all[i].largeText + " [" + all[i].buttons[0] + "]");
        alertsSeen = all.size();
        return lines;
    }
    // The first logged save dialog call, or an empty string if none was made. Taking the log
    // empties it, so a second call reports only what happened since the first.
    static std::string SaveDialogLine()
    {
        // With a start position of 0, rfind can match only at the beginning of the line, which
        // makes this a prefix test.
        for (const std::string& line : dg::TakeCallLog())
            if (line.rfind("GetSaveFile", 0) == 0) return line;
        return {};
    }
    // A file that can't be opened gives an empty string, so a missing file fails the content
    // checks instead of stopping the test.
    static std::string Read(const std::filesystem::path& path)
    {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    te3d::Mesh* mesh = nullptr;
    size_t alertsSeen = 0;
};

TEST_F(PagePropertiesCommandsTest, SaveAsObjTellsTheResultAndACancelSaysNothing)
{
    Select({mesh});
    const std::filesystem::path written = folder_ / "cube.obj";
    // The test never creates the folder "missing", so opening a file in it for writing fails.
    const std::filesystem::path unwritable = folder_ / "missing" / "cube.obj";
    const struct {
        const char* what;
        std::string answer;  // empty: cancelled
        std::vector<std::string> alerts;
    } cases[] = {
        {"written", win::FromHostPath(written.string()), {"Tessaline: File saved successfully! [OK]"}},
        {"not writable", win::FromHostPath(unwritable.string()), {"Tessaline: File save failed! [OK]"}},
        {"cancelled", "", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.answer.empty() ? CancelFile() : AnswerFile(c.answer);
        Act("saveAsObj", ui::PageProperties::messageClick);
        // Holds for the cancelled case too: the dialog did open, and only the result is silent.
        EXPECT_NE(SaveDialogLine().find("Wavefront OBJ"), std::string::npos);
        EXPECT_EQ(TakeAlerts(), c.alerts);
    }
    // Lines starting with "v " are the vertices of an OBJ file. The later cases leave the file of
    // the first one in place.
    EXPECT_NE(Read(written).find("v "), std::string::npos);
    // Without a mesh nothing is asked.
    Select({Find<te3d::Material>()});
    Act("saveAsObj", ui::PageProperties::messageClick);
    // Proves something only because each round above drained the log; otherwise an earlier dialog
    // would be found here.
    EXPECT_EQ(SaveDialogLine(), "");
}

TEST_F(PagePropertiesCommandsTest, TheHeaderDumpGoesWhereTheUserChoseAndTellsTheResult)
{
    Select({mesh});
    const std::filesystem::path chosen = folder_ / "dump.h";
    AnswerFile(win::FromHostPath(chosen.string()));
    Act("saveAsDObject", ui::PageProperties::messageClick);
    EXPECT_EQ(Read(chosen).rfind("#pragma once", 0), 0u);
    EXPECT_EQ(TakeAlerts(), std::vector<std::string>{"Tessaline: File saved successfully! [OK]"});
    CancelFile();
    Act("saveAsDObject", ui::PageProperties::messageClick);
    EXPECT_TRUE(TakeAlerts().empty());
}

TEST_F(PagePropertiesCommandsTest, StoreAsDefaultCopiesTheFirstObjectsValue)
{
    auto* object = Find<te3d::LibraryObject>();
    ASSERT_NE(object, nullptr);
    // A reference into the global settings, so the checks below see what the buttons write; the
    // copy in the next line is what puts them back at the end.
    te3d::LibraryObjectDefaults& defaults = plugin::Globals::Instance().libraryDefaults;
    const te3d::LibraryObjectDefaults before = defaults;

    // No library object in the lists: no setting, no alert.
    Select({mesh});
    Act("BUTTON_defaultLibAuthor", ui::PageProperties::messageClick);
    EXPECT_EQ(defaults.author, before.author);
    EXPECT_TRUE(TakeAlerts().empty());

    object->saveMode = 2;
    object->author = "A. Author";
    object->description = "A cube";
    // The object is not selected itself; selecting the scene is enough to bring it into the page's
    // lists.
    Select({scene});
    for (const char* button :
         {"BUTTON_defaultLibSaveMode", "BUTTON_defaultLibAuthor", "BUTTON_defaultLibDescription"}) {
        Act(button, ui::PageProperties::messageClick);
        EXPECT_EQ(TakeAlerts(),
                  std::vector<std::string>{"Default Changed: The current value is the new default. [OK]"});
    }
    EXPECT_EQ(defaults.saveMode, 2);
    EXPECT_EQ(defaults.author, "A. Author");
    EXPECT_EQ(defaults.description, "A cube");
    defaults = before;
}

TEST_F(PagePropertiesCommandsTest, FreezingMakesTheLevelsGeometryTheMeshAfterAYes)
{
    mesh->displayMode[0] = 1;  // reduced, by no step
    mesh->lowPolySteps[0] = 0;
    mesh->recalcNormals = mesh->flipPolys = true;
    mesh->triangulation = 1;
    Select({mesh});
    // Taken before the freeze, which replaces the polygons in mesh->data.
    const size_t polygons = mesh->data.polygons.size();

    // Answer 2 is "No" and 1 is "Yes", the buttons being counted from 1.
    host::StandInHost::Get().QueueAlertAnswer(2);
    Act("Mesh::freezePolyReduced", ui::PageProperties::messageClick);
    EXPECT_EQ(TakeAlerts(), std::vector<std::string>{"Tessaline - Freeze geometry: Are you sure you want to set the "
                                                     "current geometry as the main geometry base? [Yes]"});
    EXPECT_TRUE(mesh->recalcNormals) << "\"No\" changes nothing";

    host::StandInHost::Get().QueueAlertAnswer(1);
    EXPECT_EQ(Act("Mesh::freezePolyReduced", ui::PageProperties::messageClick),
              std::vector<std::string>{"itemValueChanged"});
    // The display mode and the modifiers return to neutral, since their effect is now part of the
    // geometry itself.
    EXPECT_EQ(mesh->displayMode[0], 0);
    EXPECT_FALSE(mesh->recalcNormals);
    EXPECT_FALSE(mesh->flipPolys);
    EXPECT_EQ(mesh->triangulation, 0);
    // Doubling means each polygon was a quad split into two triangles: 6 quads would become 12
    // triangles.
    EXPECT_EQ(mesh->data.polygons.size(), 2 * polygons) << "the frozen geometry is the triangulated one";
}

TEST_F(PagePropertiesCommandsTest, TheModifierMenuOffersItsFiveCommands)
{
    Select({mesh});
    host::HostContextMenus::Get().QueueChoice("Recalculate Normals");
    // Menu records accumulate, so exactly one more than before shows that the click opened a
    // single menu.
    const size_t before = host::HostContextMenus::Get().Shown().size();
    const bool recalculated = mesh->recalcNormals;
    EXPECT_TRUE(Act("addMeshModifier", ui::PageProperties::messageClick).empty());
    const std::vector<host::ContextMenuRecord> shown = host::HostContextMenus::Get().Shown();
    ASSERT_EQ(shown.size(), before + 1);
    EXPECT_EQ(shown.back().lines, (std::vector<std::string>{"Align Polygons", "Flip Polygons", "Recalculate Normals",
                                                            "Triangulate", "Poly Reduction"}));
    EXPECT_EQ(mesh->recalcNormals, recalculated) << "the choice changes nothing";
}

TEST_F(PagePropertiesCommandsTest, TheVertexButtonsRunTheUndoableVertexCommands)
{
    tegl::SetActiveScene(tegl::MainActiveScene(), scene);
    plugin::Globals::Instance().selectionMode = 2;
    Select({mesh->FindLinkedLocator("Locator")});  // the vertices of the placed meshes
    // Select has already built the page's lists in mode 2, so the vertex group stays shown after
    // the mode goes back to 0.
    plugin::Globals::Instance().selectionMode = 0;
    EXPECT_TRUE(Shown("rollGroupVertex"));
    // Deleting flags a vertex and leaves it in the array, so size() would not show it; only
    // vertices without the flag are counted.
    const auto live = [this] {
        size_t count = 0;
        for (const t3d::VertexLinks& vertex : mesh->data.vertices) count += (vertex.flags & t3d::kDeletedFlag) ? 0 : 1;
        return count;
    };
    // Marks vertex 0 directly in the mesh data, giving the delete command something to work on.
    mesh->data.vertices[0].flags |= t3d::kSelectedFlag;
    const size_t before = live();
    // Held by reference so that undoCount is read afresh after the click, while the next line
    // keeps the old number.
    const plugin::UndoStack& undo = plugin::Globals::Instance().UndoStack;
    const int32_t undoable = undo.undoCount;
    EXPECT_EQ(Act("vertex_delete", ui::PageProperties::messageClick), std::vector<std::string>{"undoRedo"});
    EXPECT_LT(live(), before);
    // An assertion, not an expectation, because the next line reads group 0 and needs it to exist;
    // index 0 is the group just added.
    ASSERT_EQ(undo.undoCount, undoable + 1);
    EXPECT_EQ(undo.UndoableGroup(0).name, "CMD: Vertex Delete");
}

}  // namespace
