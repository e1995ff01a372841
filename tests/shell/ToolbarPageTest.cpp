// The toolbar's class and page: "Options" with its nine binding slots, the one settings
// member it tells apart by index 0, the page in the editor palette's top strip with its
// buttons, texts, icons and tool tips, and what ordinary users are never shown.
#include <gtest/gtest.h>

#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "Src/ClassRegistration.h"
#include "foundation/DeveloperSwitches.h"
#include "platform/dg/DGPicture.h"
#include "tclass/ClassInfo.h"
#include "tests/common/DialogPictures.h"
#include "tests/shell/ToolbarFixture.h"

namespace {

using tsltest::ToolbarTest;

// The key of the member a control is bound to, or -1 if it has no descriptor. A bound member
// outside the numbered slots has the key -1 as well, so the result does not tell these two cases
// apart.
int16_t SlotIndex(const archiCad::ui::UIControl& control)
{
    const archiCad::ui::Binding binding = control.GetBinding();
    return binding.descriptor ? binding.descriptor->key : int16_t{-1};
}

TEST(ToolbarClass, RegistersAsOptionsWithNineSlotsAndTheSelectionModeAsIndexZero)
{
    plugin::RegisterClasses();
    // Registration comes first so that the toolbar's class is there to be numbered; the slot keys
    // checked below are read after both steps.
    ASSERT_TRUE(tclass::ClassInfo::NumberAll(0, 0));
    tclass::ClassInfo& pages = archiCad::ui::UIPage::StaticClassInfo();
    tclass::ClassInfo& record = ui::PageOptions::StaticClassInfo();
    EXPECT_EQ(tclass::ClassInfo::FindByName(&pages, "Options"), &record);
    ASSERT_NE(record.dress, nullptr);
    // A page class that merely shared its base's descriptor would pass the null check above, but
    // it could not hold slots of its own.
    EXPECT_NE(record.dress, pages.dress) << "its own descriptor";
    // The keys run from 0 to 8 without a gap. A slot added, dropped or moved in the class shifts
    // them, and the page tells its controls apart by these numbers, so table and class must change
    // together.
    const std::map<std::string, int16_t> slots = {{"uiEditor", 0}, {"preferences", 1}, {"help", 2},
                                                  {"layout1", 3},  {"layout2", 4},     {"layout3", 5},
                                                  {"toAC", 6},     {"update", 7},      {"menu", 8}};
    for (const auto& [name, index] : slots) {
        const tclass::Dress* slot = record.dress->FindMember(name);
        ASSERT_NE(slot, nullptr) << name;
        EXPECT_EQ(slot->key, index) << name;
    }
    const tclass::ClassDress& globals = *plugin::Globals::StaticClassInfo().dress;
    // Key 0 has to stay unique among the settings. The others share -1, so a key can pick out the
    // selection mode but cannot tell two other settings, such as the detail level and the layout
    // mode, from each other.
    for (uint64_t i = 0; i < globals.GetMemberCount(); ++i) {
        const tclass::Dress* member = globals.GetMember(i);
        EXPECT_EQ(member->key, member->name == "selectionMode" ? 0 : -1) << member->name;
    }
}

TEST_F(ToolbarTest, ThePalettesTopStripHoldsTheToolbarWithItsButtonsAndTips)
{
    ui::PageOptions* page = OpenToolbar();
    ASSERT_NE(page, nullptr) << "the palette's layout names the toolbar";
    ASSERT_NE(page->hostView, nullptr);
    EXPECT_TRUE(page->hostView->isSizeFixed) << "the fixed top strip";
    EXPECT_EQ(page->idName, "Options");

    // Slot -1 marks a control outside the nine slots, such as "open" or "doUndo". An empty text or
    // icon is an expectation too: "uiEditor" must have no icon and "doUndo" no text.
    const struct {
        const char* name;
        int16_t slot;
        const char* text;
        const char* icon;
        const char* tip;
    } cases[] = {
        {"menu", 8, "", "menu::normal", "Open Menu"},
        {"toAC", 6, "Create", "model::toAC",
         "Create the Archicad Library Object\n-----------------------------------------"},
        {"open", -1, "Open", "open3DModel", "Open 3D Object from file - supports many different file formats"},
        {"update", 7, "Update", "model::update", "Update ARCHICAD Library Object"},
        {"editSelectedTessalinePart", -1, "Edit", "openEditSelected",
         "Bring back the selected Tessaline library part from ARCHICAD to edit in the Tessaline editor"},
        {"importAC", -1, "Import", "item::acImportGroup", "Import selected geometry from the ARCHICAD project"},
        {"doUndo", -1, "", "undo", "Undo | Undo History"},
        {"doRedo", -1, "", "redo", "Redo | Redo History"},
        {"uiEditor", 0, "UI Editor", "", ""},
        {"preferences", 1, "", "preferences",
         "Open Preferences\n--------------------------------------\nOpen the Tessaline preferences\n- Loader "
         "Settings\n- UI Color settings\n- Check for Update\n- etc."},
        {"help", 2, "?", "",
         "User Manual\n-----------------------------------\nOpen Tessaline User Manual\nin a Web Browser"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const archiCad::ui::UIControl* control = page->FindControl(c.name);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(SlotIndex(*control), c.slot);
        EXPECT_EQ(control->text, c.text);
        EXPECT_EQ(control->icon, c.icon);
        EXPECT_EQ(control->toolTip, c.tip);
    }
    // Searching backwards from position 0 can match nowhere but at the very start, so a result of
    // 0 means the tip begins with this line; anything else gives npos.
    EXPECT_EQ(page->FindControl("isACSmoothingSimulated")->toolTip.rfind("Simulate ARCHICAD polygon smoothing\n", 0),
              0u);
    EXPECT_NE(page->FindControl("isACSmoothingSimulated")->toolTip.find("doesn't display"), std::string::npos);

    // With no scene: "Open" instead of "Create", and the layout editor's button never shows.
    EXPECT_TRUE(Visible(*page, "open"));
    EXPECT_FALSE(Visible(*page, "toAC"));
    EXPECT_FALSE(Visible(*page, "update"));
    EXPECT_FALSE(Visible(*page, "importAC"));
    EXPECT_FALSE(Visible(*page, "uiEditor"));
    for (const char* name : {"menu", "preferences", "help"}) EXPECT_TRUE(Visible(*page, name)) << name;
    // The groups show their radio buttons.
    for (const char* name : {"selectionMode", "detailLevelTS", "layoutMode"}) {
        const archiCad::ui::UIControl* group = page->FindControl(name);
        // Takes the first radio button of the group that has a dialog item. It stays null if there
        // is none, which the check below counts as a failure instead of reading through it.
        const dg::ItemState* first = nullptr;
        for (const auto& child : group->children)
            if (!first && child->ClassName() == "UIRadioButton") first = ItemOf(child.get());
        EXPECT_TRUE(first && first->visible) << name;
    }
    // The right chain ends at the strip's right edge.
    const archiCad::ui::UIControl* help = page->FindControl("help");
    const std::array<int16_t, 4>& area = page->hostView->pageArea;
    // The control's rectangle is relative to the strip and the page area is not, so the area's
    // left edge is subtracted first. A strip from 10 to 310 is 300 wide, and the button must then
    // end at 297, leaving a margin of 3.
    EXPECT_EQ(help->rectangleCurrent[2], area[2] - area[0] - 3);

    // What a person sees: the palette with the toolbar across its top.
    const dg::Picture picture = dg::PaintDialog(Palette()->hostId);
    // Asks for any dark pixel in the top left 300 by 26 area. This catches a toolbar that is not
    // painted at all, without tying the test to fonts or exact button positions.
    EXPECT_GT(tsltest::DarkPixels(picture, {0, 0, 300, 26}), 0) << "the toolbar's buttons show";
    std::vector<std::string> written;
    std::string error;
    // The pictures are written for a person to look at and are not compared with anything; the
    // test fails here just when writing them fails, with the reason in error.
    ASSERT_TRUE(dg::WriteSnapshots(tsltest::PictureFolder("toolbar"), 1, written, error)) << error;
    for (const std::string& file : written) std::cout << "toolbar picture: " << file << "\n";
}

TEST_F(ToolbarTest, AtDebugLevelZeroNeitherUndoNorTheComponentModesAreShown)
{
    // The expectations below hold for level 0 alone, so on a machine with another level the test
    // is skipped, not failed.
    if (GetDebugLevel() != 0) GTEST_SKIP() << "a developer's debug level is set";
    ui::PageOptions* page = OpenToolbar();
    ASSERT_NE(page, nullptr);
    // The group names are checked along with their buttons, since hiding a group and hiding what
    // is in it are separate states.
    for (const char* name : {"UNDO_REDO", "doUndo", "doRedo", "COMPONENT_VERT", "COMPONENT_EDGE", "COMPONENT_POLY"})
        EXPECT_FALSE(Visible(*page, name)) << name;
    const archiCad::ui::UIControl* modes = page->FindControl("selectionMode");
    // Counts by dialog item, not by control: a radio button without an item, or with a hidden one,
    // adds nothing. The item is tested for null before its flag is read.
    int shownRadios = 0;
    for (const auto& child : modes->children)
        if (child->ClassName() == "UIRadioButton" && ItemOf(child.get()) && ItemOf(child.get())->visible) ++shownRadios;
    EXPECT_EQ(shownRadios, 2) << "Object and Material";
    // A refresh of the states keeps them hidden.
    page->RefreshBoundValues(true);
    EXPECT_FALSE(Visible(*page, "UNDO_REDO"));
    EXPECT_FALSE(Visible(*page, "COMPONENT_POLY"));
}

}  // namespace
