// The create-library-object page through its modal dialog: the project check, the overwrite
// warning with the first button's caption, the import folder section and the caller's flag
// following the typed name, the mode's sections, and the settings and the name kept on
// the first button and put back on every other end.
#include "Src/PageCreateLibraryObject.h"

#include <gtest/gtest.h>

#include "platform/standin/HostProjectInfo.h"
#include "platform/standin/StandInHost.h"
#include "tests/shell/PageCreateLibraryObjectFixture.h"

namespace {

using tsltest::CreatePageTest;
using ui::PageCreateLibraryObject;

// The open project comes first to show that a passed check is silent: it returns true and raises
// no alert.
TEST_F(CreatePageTest, WithoutAnOpenProjectTheCheckTellsTheUserAndRefuses)
{
    EXPECT_TRUE(PageCreateLibraryObject::CheckProjectOpen());
    EXPECT_TRUE(host::StandInHost::Get().Alerts().empty());

    // With the project closed the check both refuses and raises the alert, so a caller needs to do
    // no more than stop.
    host::HostProjectInfo::Get().SetProjectOpen(false);
    EXPECT_FALSE(PageCreateLibraryObject::CheckProjectOpen());
    const std::vector<host::AlertRecord> alerts = host::StandInHost::Get().Alerts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].kind, -1);
    EXPECT_EQ(alerts[0].title, "Tessaline - Import Error");
    EXPECT_EQ(alerts[0].largeText, "Please open/create an ARCHICAD project first.");
    EXPECT_EQ(alerts[0].smallText, "Operation Cancelled!");
    EXPECT_EQ(alerts[0].buttons[0], "OK");
    // An empty second caption means the alert offers OK alone.
    EXPECT_EQ(alerts[0].buttons[1], "");
}

// Both modes share one dialog, title and size; only the sections differ. Each round cancels, so
// nothing it shows is carried into the next.
TEST_F(CreatePageTest, ItOpensAtItsOwnSizeWithTheSectionsOfItsMode)
{
    const struct Case {
        int32_t mode;
        bool names, options, materials, importFolder;
    } cases[] = {
        {PageCreateLibraryObject::modeLibraryObject, true, true, false, true},
        {PageCreateLibraryObject::modeMaterials, false, false, true, true},  // textures to the import folder
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        // Looks of the round before would otherwise be at the front, where this round's are read.
        looks().clear();
        Pause();
        Click(2);
        // Starts as true on purpose: the false seen in the look can then only come from the page.
        bool overwrite = true;
        EXPECT_EQ(Open(c.mode, &overwrite), 2);
        // One record per round is expected, so each Open must show one dialog and no more.
        const auto shown = archiCad::ui::UIDialog::TakeShown();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].title, kTitle);
        EXPECT_EQ(shown[0].buttons, (std::vector<std::string>{"Create", "Cancel"}));
        EXPECT_EQ(shown[0].growType, 3);
        ASSERT_FALSE(looks().empty());
        // The look of the wait, before anything on the page was touched.
        const tsltest::CreatePageLook& look = looks().front();
        EXPECT_EQ(look.width, 545);
        EXPECT_EQ(look.height, 367);
        EXPECT_EQ(look.firstButton, "Create");
        EXPECT_FALSE(look.warning);
        EXPECT_FALSE(look.overwrite) << "the page clears the caller's flag";
        EXPECT_EQ(look.names, c.names);
        EXPECT_EQ(look.options, c.options);
        EXPECT_EQ(look.materials, c.materials);
        EXPECT_EQ(look.importFolder, c.importFolder);
        // The fixture's rule "%LibObjectName%" with the scene's name filled in.
        EXPECT_EQ(look.evaluatedLibFolder, "Chair");
        EXPECT_EQ(look.evaluatedTextureFolder, "Texture");
        // "MyMaterial" is the page's sample for %MaterialName%, since no particular material is
        // meant here.
        EXPECT_EQ(look.evaluatedMaterial, "Chair_MyMaterial");
    }
}

// Follows one opening through three names, free, taken and free again, to show that every sign of
// a taken name is also withdrawn.
TEST_F(CreatePageTest, ATakenNameTurnsCreateIntoOverwriteAndAFreeOneBack)
{
    TakePartName("Table");
    Pause();
    Type("Chair", "Table");
    // Names "Table" as the edit's text, because the typing before has replaced "Chair".
    Type("Table", "Table2");
    Click(1);
    bool overwrite = false;
    EXPECT_EQ(Open(PageCreateLibraryObject::modeLibraryObject, &overwrite), 1);
    // Wait and two typings give the first three looks, in the order of the expected table; the
    // closing click may add more.
    ASSERT_GE(looks().size(), 3u);
    const struct {
        const char* name;
        const char* firstButton;
        bool taken;
    } expected[] = {{"Chair", "Create", false}, {"Table", "Overwrite", true}, {"Table2", "Create", false}};
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(looks()[i].name, expected[i].name);
        EXPECT_EQ(looks()[i].firstButton, expected[i].firstButton);
        EXPECT_EQ(looks()[i].warning, expected[i].taken);
        EXPECT_EQ(looks()[i].overwrite, expected[i].taken);
        // The import folder shows exactly when the name is free: an object that is overwritten
        // needs no folder chosen for it.
        EXPECT_EQ(looks()[i].importFolder, !expected[i].taken);
        EXPECT_EQ(looks()[i].evaluatedLibFolder, expected[i].name);
    }
    EXPECT_FALSE(overwrite) << "the flag holds the last update's answer";
    // Closing with the first button keeps the typed name in the scene.
    EXPECT_EQ(scene.GetName(), "Table2");
}

// The scene's own name "Chair" is taken from the start, so any check of the name in this mode
// would show at once.
TEST_F(CreatePageTest, InTheMaterialsModeATakenNameNeverWarnsNorHidesTheImportFolder)
{
    TakePartName("Chair");
    plugin::Globals& globals = plugin::Globals::Instance();
    const struct Case {
        uint8_t importTextures;
        int16_t saveTextureTo;
        bool importFolder;
    } cases[] = {{1, 0, true}, {0, 0, false}, {1, 1, false}, {1, 2, false}};
    // The import folder shows for {1, 0} alone: textures must be imported and saveTextureTo must
    // be 0. With {0, 0} or {1, 1} nothing goes to that folder.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.importTextures) + " " + std::to_string(c.saveTextureTo));
        globals.importTextures = c.importTextures;
        globals.partFolders.saveTextureTo = c.saveTextureTo;
        looks().clear();
        Pause();
        Click(1);
        // A null flag must be accepted here, as the page has no answer to give in this mode.
        EXPECT_EQ(Open(PageCreateLibraryObject::modeMaterials, nullptr), 1);
        ASSERT_FALSE(looks().empty());
        EXPECT_EQ(looks()[0].firstButton, "Create");
        EXPECT_FALSE(looks()[0].warning);
        EXPECT_EQ(looks()[0].importFolder, c.importFolder);
    }
    // In the library-object mode the same name is taken.
    looks().clear();
    // The globals still hold the last case, importTextures 1 and saveTextureTo 2; only the mode is
    // changed.
    Pause();
    Click(2);
    bool overwrite = false;
    Open(PageCreateLibraryObject::modeLibraryObject, &overwrite);
    ASSERT_FALSE(looks().empty());
    EXPECT_EQ(looks()[0].firstButton, "Overwrite");
    EXPECT_TRUE(looks()[0].warning);
    EXPECT_FALSE(looks()[0].importFolder);
    // The flag stays true although the dialog was cancelled, so a caller must look at the returned
    // button before it acts on the flag.
    EXPECT_TRUE(overwrite);
}

}  // namespace
