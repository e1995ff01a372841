// The page opener's pop-up palette "PROPERTIES", whose page shows the selection at once (the
// main palette's view is in the palette's tests), and an edit the scripted user makes in the
// pop-up, which reaches the mesh and the other pages and leaves the undo ring alone.
#include <gtest/gtest.h>

#include "LIB_ArchiCad/UIDialog.h"
#include "LIB_ArchiCad/UIView.h"
#include "LIB_ArchiCad/controls/UIEdit.h"
#include "Src/Globals.h"
#include "Src/PageOpener.h"
#include "platform/dg/DGScriptedUser.h"
#include "platform/dg/DGState.h"
#include "tests/shell/PagePropertiesFixture.h"

namespace {

using archiCad::ui::UIContext;
using archiCad::ui::UIDialog;
using tsltest::PagePropertiesTest;

// Opens the property page through the page opener and looks at the page object inside the
// resulting dialog, not at the fixture's own page. Both tests set the selection on the scene
// first, open the page by name and then search the dialog's views with PageIn. The edit is queued
// as a scripted user action on a dialog item, so it takes the whole way from the item to the bound
// mesh. The action queue and the dialogs outlive a single test, so TearDown empties both before
// the fixture's own teardown.
class PagePropertiesOpeningTest : public PagePropertiesTest {
protected:
    void TearDown() override
    {
        dg::ClearUserActions();
        UIContext::Get().CloseAllDialogs();
        PagePropertiesTest::TearDown();
    }
    // Searches depth first: the view's own pages, then its child views in order, and the first
    // match ends the search. The caller gets a plain pointer to a page the view still owns, so it
    // is of no use once the dialog is closed.
    static ui::PageProperties* PageIn(const archiCad::ui::UIView& view)
    {
        for (const auto& page : view.Pages())
            if (auto* properties = dynamic_cast<ui::PageProperties*>(page.get())) return properties;
        for (const auto& child : view.Children())
            if (ui::PageProperties* found = PageIn(*child)) return found;
        return nullptr;
    }
    static ui::PageProperties* PageIn(UIDialog* dialog) { return dialog ? PageIn(dialog->rootView) : nullptr; }
};

TEST_F(PagePropertiesOpeningTest, ThePopUpPaletteShowsTheSelectionAtOnce)
{
    scene->DeselectAll();
    Find<te3d::Mesh>()->SetSelected(true);
    EXPECT_EQ(plugin::OpenPageByName("properties", nullptr), 0);
    UIDialog* dialog = UIContext::Get().FindDialog("PROPERTIES");
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isPopup);
    EXPECT_EQ(dg::FindDialog(dialog->hostId)->title, "Tessaline - Properties");
    ui::PageProperties* shown = PageIn(dialog);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->idName, "properties");
    EXPECT_TRUE(shown->FindBindedControl("rollGroupMesh")->shown);
    EXPECT_FALSE(shown->FindBindedControl("rollGroupMaterial")->shown);
}

TEST_F(PagePropertiesOpeningTest, AnEditByTheUserReachesTheMeshAndThePagesButNotTheUndoRing)
{
    auto* mesh = Find<te3d::Mesh>();
    ASSERT_NE(mesh, nullptr);
    scene->DeselectAll();
    mesh->SetSelected(true);
    // The smoothing angle can be edited only while the normals are recalculated.
    mesh->recalcNormals = true;
    plugin::OpenPageByName("properties", nullptr);
    ui::PageProperties* shown = PageIn(UIContext::Get().FindDialog("PROPERTIES"));
    ASSERT_NE(shown, nullptr);
    EventNames();
    // The ring's count is compared with its value from before the typing, so steps made earlier do
    // not matter.
    const int32_t undoable = plugin::Globals::Instance().UndoStack.undoCount;

    // The smoothing angle's edit, typed into in degrees.
    archiCad::ui::UIBindedControl* angle = shown->FindBindedControl("Mesh::smoothAngle");
    ASSERT_NE(angle, nullptr);
    // Zero stands for "no edit found" and is ruled out before the typing is queued.
    int16_t edit = 0;
    for (auto& child : angle->children)
        if (dynamic_cast<archiCad::ui::UIEdit*>(child.get())) edit = child->itemId;
    ASSERT_NE(edit, 0);
    dg::UserAction typing;
    typing.kind = dg::UserActionKind::typeText;
    typing.dialog = "Tessaline - Properties";
    typing.dialogId = angle->DialogId();
    typing.item = edit;
    typing.text = "30";
    dg::QueueUserAction(typing);
    dg::RunUserActions();

    // The page takes degrees and the mesh keeps radians: 30 / 57.29578 is about 0.5236.
    EXPECT_NEAR(mesh->smoothAngle, 30 / 57.29577951308283, 1e-6);
    const std::vector<std::string> events = EventNames();
    EXPECT_NE(std::find(events.begin(), events.end(), "itemValueChanged"), events.end());
    EXPECT_EQ(plugin::Globals::Instance().UndoStack.undoCount, undoable);
}

}  // namespace
