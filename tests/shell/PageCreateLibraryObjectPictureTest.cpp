// Pictures of the open create page in both modes: the name row, the folder sections and
// the options in the library-object mode, the material naming rule in the materials mode,
// and the overwrite warning only while the name is taken.
#include <gtest/gtest.h>

#include "Src/PageCreateLibraryObject.h"
#include "platform/dg/DGPicture.h"
#include "tests/common/DialogPictures.h"
#include "tests/shell/PageCreateLibraryObjectFixture.h"

namespace {

using tsltest::CreatePageTest;
using ui::PageCreateLibraryObject;

// The page's rectangle of the control, in the dialog picture's coordinates.
DGRect PlaceOf(PageCreateLibraryObject& page, const std::string& name)
{
    // A control the page lacks gives an empty rectangle, in which no dark pixels can be found.
    const archiCad::ui::UIControl* control = page.FindControl(name);
    if (!control) return {0, 0, 0, 0};
    const archiCad::ui::ControlRect& r = control->rectangleCurrent;
    // The two coordinates of each corner change places: {10, 20, 110, 40} on the page becomes {20,
    // 10, 40, 110} here.
    return {r[1], r[0], r[3], r[2]};
}

// Opens the page twice, once per mode, and counts dark pixels where a text should be drawn. A
// visible flag alone would not show that the control is really painted.
TEST_F(CreatePageTest, APictureOfEachModeShowsItsSections)
{
    TakePartName("Table");
    const std::string folder = tsltest::PictureFolder("tsl-createpage");
    // A count stays 0 while its control is hidden, so 0 means "not shown" and a large number
    // "drawn with text".
    struct Seen {
        int warning = 0, names = 0, materialRule = 0;
        bool taken = false;
    };
    std::vector<Seen> seen;
    int32_t step = 0;
    // Runs inside Open after every action. An ASSERT in it leaves only the lambda, not the test;
    // the missing entry in seen is then caught by the size check after the second Open.
    extra() = [&](PageCreateLibraryObject& page, int16_t dialog) {
        std::vector<std::string> written;
        std::string error;
        // The step grows over both openings, so each snapshot gets a number of its own.
        ASSERT_TRUE(dg::WriteSnapshots(folder, ++step, written, error)) << error;
        const dg::Picture picture = dg::PaintDialog(dialog);
        ASSERT_EQ(picture.width, 545);
        Seen s;
        s.taken = page.FindControl("warningOverwrite")->isVisible;
        if (s.taken) s.warning = tsltest::DarkPixels(picture, PlaceOf(page, "warningOverwrite"));
        if (page.FindControl("GROUP_LIBOBJECTNAME")->isVisible)
            s.names = tsltest::DarkPixels(picture, PlaceOf(page, "Base::name"));
        if (page.FindControl("ROLL_CREATEMATERIALS")->isVisible)
            s.materialRule = tsltest::DarkPixels(picture, PlaceOf(page, "materialNamingRule"));
        seen.push_back(s);
    };
    // These play in the first opening: a look at the free name "Chair", one at the taken "Table",
    // then Cancel.
    Pause();
    Type("Chair", "Table");
    Click(2);
    bool overwrite = false;
    Open(PageCreateLibraryObject::modeLibraryObject, &overwrite);
    Pause();
    Click(2);
    // The materials mode is opened without a caller's flag.
    Open(PageCreateLibraryObject::modeMaterials, nullptr);
    // Guards the indexes below, among them seen.size() - 2.
    ASSERT_GE(seen.size(), 4u) << folder;
    EXPECT_GT(seen[0].names, 100) << folder;
    EXPECT_FALSE(seen[0].taken);
    EXPECT_TRUE(seen[1].taken);
    EXPECT_GT(seen[1].warning, 200) << folder;
    // Counted from the end, because the materials mode opens last and its looks close the list.
    const Seen& materials = seen[seen.size() - 2];
    EXPECT_EQ(materials.names, 0) << folder;
    EXPECT_GT(materials.materialRule, 100) << folder;
}

// The info text appears only after the section is opened and the rule's edit has the focus, so the
// test has to act on controls of the page once it is built.
TEST_F(CreatePageTest, APictureOfTheOpenTextureSectionShowsTheInfoTextOfTheFocusedRule)
{
    plugin::Globals::Instance().partFolders.saveTextureTo = 2;
    plugin::Globals::Instance().partFolders.saveTextureHasSubFolder = 1;
    const std::string folder = tsltest::PictureFolder("tsl-createpage");
    // Stays -1 if the info text never becomes visible, which fails the final check.
    int info = -1;
    bool queued = false;
    int32_t step = 0;
    extra() = [&](PageCreateLibraryObject& page, int16_t dialog) {
        std::vector<std::string> written;
        std::string error;
        ASSERT_TRUE(dg::WriteSnapshots(folder, ++step, written, error)) << error;
        // The first look queues all further actions, since the ids they need exist only once the
        // page is open. The order counts: open the section, focus the edit in it, then cancel.
        if (!queued) {
            queued = true;
            // The section is opened by a click on the first child of its group control.
            archiCad::ui::UIControl* roll = page.FindControl("GROUP_IMPORTTEXTURES");
            dg::UserAction open;
            open.dialogId = page.tabPageId;
            open.item = roll->children.front()->itemId;
            dg::QueueUserAction(open);
            dg::UserAction focus;
            focus.kind = dg::UserActionKind::focus;
            // Addressed to the tab page, not the dialog, because item ids belong to the page that
            // holds them.
            focus.dialogId = page.tabPageId;
            focus.item = page.FindControl("saveTextureSubFolder")->itemId;
            dg::QueueUserAction(focus);
            Click(2);
            return;
        }
        // Later looks overwrite the value, so the last one with the info text visible is the one
        // checked.
        if (page.FindControl("INFO_saveTextureSubFolder")->isVisible)
            info = tsltest::DarkPixels(dg::PaintDialog(dialog), PlaceOf(page, "INFO_saveTextureSubFolder"));
    };
    // Only this wait is queued beforehand; it triggers the first look, and that look queues the
    // rest.
    Pause();
    Open(PageCreateLibraryObject::modeLibraryObject, nullptr);
    EXPECT_GT(info, 100) << folder;
}

}  // namespace
