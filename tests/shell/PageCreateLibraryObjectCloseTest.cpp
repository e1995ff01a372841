// How the create page's dialog ends: the first button keeps the twelve settings and the
// name as edited and tells the pages of a rename; every other end puts all of them back
// and tells nothing.
#include <gtest/gtest.h>

#include <algorithm>

#include "Src/PageCreateLibraryObject.h"
#include "tests/shell/PageCreateLibraryObjectFixture.h"

namespace {

using tsltest::CreatePageTest;
using ui::PageCreateLibraryObject;

// Every one of the twelve settings changed from what the page found.
void EditAllSettings(plugin::Globals& globals)
{
    // Eight folder settings are changed through this reference and four more directly in the
    // globals, which makes the twelve. A value equal to the one found would hide a setting that is
    // not put back.
    PartFolderSettings& f = globals.partFolders;
    f.saveLibTo = 1;
    f.saveLibCustomFolder = "C:\\Parts";
    f.saveLibHasSubFolder = 0;
    f.saveLibSubFolder = "Sub\\%LibObjectName%";
    f.saveTextureTo = 2;
    f.saveTextureCustomFolder = "C:\\Textures";
    f.saveTextureHasSubFolder = 1;
    f.saveTextureSubFolder = "Maps";
    globals.materialNamingRule = "M_%MaterialName%";
    globals.autoAssignCreatedMaterials = 0;
    globals.setAndActivateObjectTool = 0;
    globals.importTextures = 0;
}

// Compares field by field, so that a failure names the setting. A setting added to the page
// belongs here and in EditAllSettings, or the test passes without looking at it.
void ExpectSettings(const plugin::Globals& globals, const PageCreateLibraryObject::Settings& s)
{
    const PartFolderSettings& f = globals.partFolders;
    EXPECT_EQ(f.saveLibTo, s.folders.saveLibTo);
    EXPECT_EQ(f.saveLibCustomFolder, s.folders.saveLibCustomFolder);
    EXPECT_EQ(f.saveLibHasSubFolder, s.folders.saveLibHasSubFolder);
    EXPECT_EQ(f.saveLibSubFolder, s.folders.saveLibSubFolder);
    EXPECT_EQ(f.saveTextureTo, s.folders.saveTextureTo);
    EXPECT_EQ(f.saveTextureCustomFolder, s.folders.saveTextureCustomFolder);
    EXPECT_EQ(f.saveTextureHasSubFolder, s.folders.saveTextureHasSubFolder);
    EXPECT_EQ(f.saveTextureSubFolder, s.folders.saveTextureSubFolder);
    EXPECT_EQ(globals.materialNamingRule, s.materialNamingRule);
    EXPECT_EQ(globals.autoAssignCreatedMaterials, s.autoAssignCreatedMaterials);
    EXPECT_EQ(globals.setAndActivateObjectTool, s.setAndActivateObjectTool);
    EXPECT_EQ(globals.importTextures, s.importTextures);
}

int NameChangedEvents(const std::vector<std::string>& names)
{
    return static_cast<int>(std::count(names.begin(), names.end(), "item_nameChanged"));
}

TEST_F(CreatePageTest, OnlyTheFirstButtonKeepsTheEditsAndOnlyARenameIsTold)
{
    plugin::Globals& globals = plugin::Globals::Instance();
    // Declared outside the loop because the hook fills it while the dialog is open and the
    // comparison needs it after the dialog has ended.
    PageCreateLibraryObject::Settings edited;
    const struct Case {
        const char* what;
        int16_t button;  // -1: the close box; 0: aborted from outside
        bool rename;
        bool kept;
        int told;
    } cases[] = {
        {"accepted after a rename", 1, true, true, 1},
        {"accepted unchanged", 1, false, true, 0},
        {"cancelled", 2, true, false, 0},
        {"closed", -1, true, false, 0},
        {"aborted", 0, true, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An accepted rename leaves the scene named "Stool", so each case starts by setting the
        // name back.
        scene.SetName("Chair");
        const PageCreateLibraryObject::Settings before = PageCreateLibraryObject::Settings::From(globals);
        bool editedOnce = false;
        // The hook can run several times while the dialog is open; editedOnce limits the edit and
        // its snapshot to the first run.
        extra() = [&](PageCreateLibraryObject& page, int16_t) {
            // After the typing, the dialog goes away without any button.
            if (c.button == 0 && scene.GetName() == "Stool") {
                // The hook is taken out before the dialog closes, so that closing can't run it a
                // second time.
                extra() = nullptr;
                page.CloseDialog();
                return;
            }
            if (editedOnce) return;
            editedOnce = true;
            EditAllSettings(globals);
            edited = PageCreateLibraryObject::Settings::From(globals);
        };
        Pause();
        // Typing is set up before the button, so the name has already changed when the dialog
        // ends.
        if (c.rename) Type("Chair", "Stool");
        if (c.button == -1) {
            dg::UserAction close;
            close.kind = dg::UserActionKind::close;
            Act(close);
        } else if (c.button > 0) {
            Click(c.button);
        }
        // The result is dropped on purpose: it clears events recorded so far, such as those from
        // setting the name, and the count below covers this opening alone.
        EventNames();
        bool overwrite = false;
        Open(PageCreateLibraryObject::modeLibraryObject, &overwrite);
        EXPECT_EQ(scene.GetName(), c.kept && c.rename ? "Stool" : "Chair");
        ExpectSettings(globals, c.kept ? edited : before);
        EXPECT_EQ(NameChangedEvents(EventNames()), c.told);
        // An accepted case leaves the edited settings behind. Without this the next case would
        // edit them to the same values, and kept and restored could no longer be told apart.
        before.ApplyTo(globals);
    }
}

}  // namespace
