// The create page's controls at work: the typed name checked as a file name and the
// sub-folder rules as paths (drives and levels kept, ".." steps and the rest taken out,
// with the alert), the Reset buttons, the folder dialogs, the states that follow the check
// boxes and the info texts that follow the focus.
#include <gtest/gtest.h>

#include "LIB_ArchiCad/controls/UIEdit.h"
#include "Src/PageCreateLibraryObject.h"
#include "platform/standin/StandInHost.h"
#include "tests/shell/PageCreateLibraryObjectFixture.h"

namespace {

using tsltest::CreatePageTest;
using ui::PageCreateLibraryObject;

// The host item of the named control: of its edit, for a group holding one; of its header,
// for a roll group.
int16_t ItemOf(PageCreateLibraryObject& page, const std::string& name)
{
    archiCad::ui::UIControl* control = page.FindControl(name);
    // An unknown name gives item 0. The helpers below then find no item and report the name as a
    // failure.
    if (!control) return 0;
    // The edit inside a group is looked for first, since typing and focus have to reach the edit
    // and not the group around it.
    for (auto& child : control->children)
        if (dynamic_cast<archiCad::ui::UIEdit*>(child.get()) && child->isComponentChild) return child->itemId;
    // A roll group has no item of its own, so its first component child with an item, the header,
    // stands for it.
    if (control->itemId == 0)
        for (auto& child : control->children)
            if (child->isComponentChild && child->itemId != 0) return child->itemId;
    return control->itemId;
}

// The user's action on the named control of the open page.
dg::UserAction On(PageCreateLibraryObject& page, const std::string& name, dg::UserActionKind kind,
                  const std::string& text = {})
{
    // The item is looked up when the action is built, not when it runs. The page must therefore be
    // open already, which is why the tests call this from inside the hook.
    dg::UserAction action;
    action.kind = kind;
    action.dialogId = page.tabPageId;
    action.item = ItemOf(page, name);
    action.text = text;
    return action;
}

bool ItemVisible(PageCreateLibraryObject& page, const std::string& name)
{
    // A missing item counts as a test failure and as not visible, so a wrong name can't pass where
    // false is expected.
    const dg::ItemState* item = dg::FindItem(page.tabPageId, ItemOf(page, name));
    if (!item) ADD_FAILURE() << name << " has no item";
    return item && item->visible;
}

bool Enabled(PageCreateLibraryObject& page, const std::string& name)
{
    // Works like ItemVisible: without an item the test fails and the answer is false.
    const dg::ItemState* item = dg::FindItem(page.tabPageId, ItemOf(page, name));
    if (!item) ADD_FAILURE() << name << " has no item";
    return item && item->enabled;
}

TEST_F(CreatePageTest, TheNameIsCheckedAsAFileNameAndTheRulesAsPaths)
{
    const std::string nameRule =
        "The name of the Library Object will be the name of the saved file too, so only file system compatible "
        "characters are allowed";
    const std::string pathRule = "Only path compatible characters are allowed!";
    // A name may hold none of these nine characters. The list for paths is shorter by the two
    // slashes, which separate folder levels there.
    const std::string nine = "Can not use the following characters:    \\ / : * ? \" < > |";
    const std::string seven = "Can not use the following characters:    : * ? \" < > |";
    const std::string climbs = seven + "    nor a \"..\" folder";
    plugin::Globals& globals = plugin::Globals::Instance();
    const struct Case {
        const char* control;
        // Forbidden characters are dropped, not replaced: "../St:o*ol" loses "/", ":" and "*" and
        // becomes "..Stool", as dots are fine in a name. In a path a ".." step is taken out
        // without being resolved, so "Maps\..\..\Out" keeps "Maps" and becomes "Maps\Out".
        std::string typed, kept;
        std::string largeText, smallText;  // empty: no alert
    } cases[] = {
        {"Base::name", "Stool", "Stool", "", ""},
        {"Base::name", "../St:o*ol", "..Stool", nine, nameRule},
        {"saveLibSubFolder", "D:\\Parts\\%LibObjectName%", "D:\\Parts\\%LibObjectName%", "", ""},
        {"saveLibSubFolder", "Parts/Sub", "Parts/Sub", "", ""},
        {"saveLibSubFolder", "Parts:?\\x", "Parts\\x", seven, pathRule},
        {"saveLibSubFolder", "..\\..\\Out", "Out", climbs, pathRule},
        {"saveTextureSubFolder", "Maps\\..\\..\\Out", "Maps\\Out", climbs, pathRule},
        {"saveTextureSubFolder", "D:\\Maps", "D:\\Maps", "", ""},
    };
    // The texture sub-folder edit is enabled only with both of these settings on, and two thirds
    // of the path rule must be shown on the library edit and the texture edit alike.
    globals.importTextures = 1;
    globals.partFolders.saveTextureHasSubFolder = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.control) + " " + c.typed);
        // Clears the alerts of the case before, so that the count below belongs to this one.
        host::StandInHost::Get().Reset();
        scene.SetName("Chair");
        extra() = [&](PageCreateLibraryObject& page, int16_t) {
            // The hook removes itself, so the typing and the click are queued once and not at
            // every later pause.
            extra() = nullptr;
            dg::QueueUserAction(On(page, c.control, dg::UserActionKind::typeText, c.typed));
            // The first button keeps the edits; after any other end the checked text would be gone
            // before it could be read.
            Click(1);
        };
        Pause();
        Open(PageCreateLibraryObject::modeLibraryObject, nullptr);
        const std::string value = std::string(c.control) == "Base::name" ? scene.GetName()
                                  : std::string(c.control) == "saveLibSubFolder"
                                      ? globals.partFolders.saveLibSubFolder
                                      : globals.partFolders.saveTextureSubFolder;
        EXPECT_EQ(value, c.kept);
        const std::vector<host::AlertRecord> alerts = host::StandInHost::Get().Alerts();
        if (c.largeText.empty()) {
            EXPECT_TRUE(alerts.empty());
            continue;
        }
        // One alert is expected however many characters were taken out: "Parts:?\x" loses two and
        // still warns once.
        ASSERT_EQ(alerts.size(), 1u);
        EXPECT_EQ(alerts[0].title, "Wrong Character");
        EXPECT_EQ(alerts[0].largeText, c.largeText);
        EXPECT_EQ(alerts[0].smallText, c.smallText);
    }
}

TEST_F(CreatePageTest, ResetButtonsAndFolderDialogsSetTheirSettings)
{
    plugin::Globals& globals = plugin::Globals::Instance();
    // The starting values differ from the expected results, so a button that does nothing shows
    // up. The texture folder is the exception: it must come out as it went in.
    globals.partFolders.saveLibTo = 1;
    globals.partFolders.saveLibCustomFolder = "C:\\Before";
    globals.partFolders.saveTextureTo = 2;
    globals.partFolders.saveTextureCustomFolder = "C:\\Textures";
    globals.partFolders.saveTextureSubFolder = "Maps";
    globals.materialNamingRule = "X";
    std::vector<std::string> evaluated;
    extra() = [&](PageCreateLibraryObject& page, int16_t) {
        // The first run puts a second hook in its own place and queues the actions. From then on
        // each run only records the evaluated folder name from the latest look at the page.
        extra() = [&](PageCreateLibraryObject&, int16_t) { evaluated.push_back(looks().back().evaluatedLibFolder); };
        // The typed text gives the Reset button something to undo, and it is also what the first
        // recorded evaluated name must show.
        dg::QueueUserAction(On(page, "saveLibSubFolder", dg::UserActionKind::typeText, "Other"));
        dg::QueueUserAction(On(page, "DEF_saveLibSubFolder", dg::UserActionKind::click));
        dg::QueueUserAction(On(page, "DEF_saveTextureSubFolder", dg::UserActionKind::click));
        dg::QueueUserAction(On(page, "DEF_materialNamingRule", dg::UserActionKind::click));
        // Each folder dialog takes the answer queued right after the click that opens it.
        dg::QueueUserAction(On(page, "buttonBrowseLibFolder", dg::UserActionKind::click));
        dg::UserAction folder;
        folder.kind = dg::UserActionKind::chooseFolder;
        folder.text = "C:\\Chosen";
        dg::QueueUserAction(folder);
        dg::QueueUserAction(On(page, "buttonBrowseTextureFolder", dg::UserActionKind::click));
        dg::UserAction cancel;
        cancel.kind = dg::UserActionKind::cancelChooser;
        dg::QueueUserAction(cancel);
        // The dialog ends with the first button, so the settings read below are those the buttons
        // and folder dialogs left.
        Click(1);
    };
    Pause();
    Open(PageCreateLibraryObject::modeLibraryObject, nullptr);
    EXPECT_EQ(globals.partFolders.saveLibSubFolder, "%LibObjectName%");
    EXPECT_EQ(globals.partFolders.saveTextureSubFolder, "Texture");
    EXPECT_EQ(globals.materialNamingRule, "%LibObjectName%_%MaterialName%");
    EXPECT_EQ(globals.partFolders.saveLibCustomFolder, "C:\\Chosen");
    EXPECT_EQ(globals.partFolders.saveTextureCustomFolder, "C:\\Textures") << "a cancelled dialog changes nothing";
    ASSERT_FALSE(evaluated.empty());
    EXPECT_EQ(evaluated.front(), "Other") << "the evaluated name follows the typing";
}

// Each click switches one check box, and the state recorded after it is compared with one row of
// the table below.
TEST_F(CreatePageTest, SubFolderControlsFollowTheirChecksAndTheTexturesTheirs)
{
    plugin::Globals& globals = plugin::Globals::Instance();
    globals.partFolders.saveLibHasSubFolder = 1;
    globals.partFolders.saveTextureHasSubFolder = 0;
    globals.importTextures = 1;
    struct State {
        bool libEdit, libReset, libEvaluated, textureEdit, textureReset, textureEvaluated, textures, texturePopUp;
    };
    std::vector<State> states;
    bool queued = false;
    extra() = [&](PageCreateLibraryObject& page, int16_t) {
        // The first run queues the clicks and then records as well, so the first state shows the
        // page before any click has worked.
        if (!queued) {
            queued = true;
            // The texture section opens first: a folded one shows nothing.
            dg::QueueUserAction(On(page, "GROUP_IMPORTTEXTURES", dg::UserActionKind::click));
            dg::QueueUserAction(On(page, "saveLibHasSubFolder", dg::UserActionKind::click));
            dg::QueueUserAction(On(page, "saveTextureHasSubFolder", dg::UserActionKind::click));
            dg::QueueUserAction(On(page, "importTextures", dg::UserActionKind::click));
            Click(2);
        }
        State s;
        s.libEdit = Enabled(page, "saveLibSubFolder");
        s.libReset = Enabled(page, "DEF_saveLibSubFolder");
        s.libEvaluated = ItemVisible(page, "EVAL_saveLibSubFolder");
        s.textureEdit = Enabled(page, "saveTextureSubFolder");
        s.textureReset = Enabled(page, "DEF_saveTextureSubFolder");
        s.textureEvaluated = ItemVisible(page, "EVAL_saveTextureSubFolder");
        s.textures = Enabled(page, "GROUP_IMPORTTEXTURES");
        s.texturePopUp = Enabled(page, "saveTextureTo");
        states.push_back(s);
    };
    Pause();
    Open(PageCreateLibraryObject::modeLibraryObject, nullptr);
    // Five states are needed: the one before the section was opened, which is dropped, and the
    // four that are compared.
    ASSERT_GE(states.size(), 5u);
    states.erase(states.begin());  // the folded texture section
    // Disabling and hiding are separate. In the last row the texture edit and its Reset button are
    // disabled because textures are off, yet the evaluated name stays visible because its own
    // sub-folder check is still on.
    const State expected[] = {
        {true, true, true, false, false, false, true, true},      // as opened
        {false, false, false, false, false, false, true, true},   // into sub-folder off
        {false, false, false, true, true, true, true, true},      // texture sub-folder on
        {false, false, false, false, false, true, false, false},  // no textures: the whole section off
    };
    // The loop runs over the expected rows, not the recorded states, because the hook may have
    // recorded more than are compared.
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(states[i].libEdit, expected[i].libEdit);
        EXPECT_EQ(states[i].libReset, expected[i].libReset);
        EXPECT_EQ(states[i].libEvaluated, expected[i].libEvaluated);
        EXPECT_EQ(states[i].textureEdit, expected[i].textureEdit);
        EXPECT_EQ(states[i].textureReset, expected[i].textureReset);
        EXPECT_EQ(states[i].textureEvaluated, expected[i].textureEvaluated);
        EXPECT_EQ(states[i].textures, expected[i].textures);
        EXPECT_EQ(states[i].texturePopUp, expected[i].texturePopUp);
    }
}

TEST_F(CreatePageTest, AnInfoTextShowsWhileItsEditHasTheFocusUntilAnotherControlTakesIt)
{
    struct Infos {
        bool lib, texture, material;
    };
    std::vector<Infos> seen;
    bool queued = false;
    // As the recording also happens on the first run, seen[0] is the page before any focus action,
    // seen[1] follows the focus on the sub-folder edit and seen[2] the move to the name.
    extra() = [&](PageCreateLibraryObject& page, int16_t) {
        if (!queued) {
            queued = true;
            dg::QueueUserAction(On(page, "saveLibSubFolder", dg::UserActionKind::focus));
            dg::QueueUserAction(On(page, "Base::name", dg::UserActionKind::focus));
            // The second button ends the dialog; nothing is edited here, so it doesn't matter that
            // it keeps no changes.
            Click(2);
        }
        seen.push_back({page.FindControl("INFO_saveLibSubFolder")->isVisible,
                        page.FindControl("INFO_saveTextureSubFolder")->isVisible,
                        page.FindControl("INFO_materialNamingRule")->isVisible});
    };
    Pause();
    Open(PageCreateLibraryObject::modeLibraryObject, nullptr);
    ASSERT_GE(seen.size(), 3u);
    EXPECT_FALSE(seen[0].lib);
    // Just the info text of the focused edit appears; the other two stay hidden.
    EXPECT_TRUE(seen[1].lib);
    EXPECT_FALSE(seen[1].texture);
    EXPECT_FALSE(seen[1].material);
    EXPECT_FALSE(seen[2].lib) << "the name's edit took the focus";
}

}  // namespace
