// The editor page's layout buttons on the edited page and dialog: what each asks, what it
// writes, reads or deletes, and that a failure is said.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/standin/StandInHost.h"
#include "tests/common/TempFolder.h"
#include "tests/ui/LayoutEditorFixture.h"

namespace {

using namespace archiCad::ui;

const char* const kPageTable[] = {"UIControl=UIControl",
                                  "{",
                                  "\trectangle=0,0,400,300",
                                  "\tUIControl=UIButton",
                                  "{",
                                  "\t\tidName=\"fromTable\"",
                                  "\t}",
                                  "}"};
// The value 9 tells this table apart from the user file with 3 that the reset test writes.
const char* const kDialogTable[] = {"UIDialog=UIDialog", "{", "\tsplitSize=9", "}"};

class LayoutEditorLayouts : public tsltest::LayoutEditorTest {
protected:
    void SetUp() override
    {
        LayoutEditorTest::SetUp();
        OpenEditorOverPage();
        // Both paths lead into the temporary folder, which holds no layout until a test writes
        // one.
        page->SetLayoutSources(folder.Path("edited.LAYOUT"), folder.Path("edited_LAYOUT.h"), kPageTable,
                               std::size(kPageTable));
        edited->SetLayoutSources(folder.Path("dialog.LAYOUT"), folder.Path("dialog_LAYOUT.h"), kDialogTable,
                                 std::size(kDialogTable));
        // The click gives the editor an edited view, without which the page buttons only report
        // that a view must be selected.
        ClickOn(*page->ok);
        Idle();
    }
    // Presses the editor page's button with the answer queued for its question.
    void Press(const char* button, int16_t answer)
    {
        // An answer of 0 queues nothing, for buttons expected to ask no question; an unused answer
        // could otherwise be taken by a later one.
        if (answer) host::StandInHost::Get().QueueAlertAnswer(answer);
        UIBindedControl* control = editor->EditorPage()->FindBindedControl(button);
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_NE(control, nullptr) << button;
        bool handled = false;
        editor->EditorPage()->OnControlAction(*control, DG_MSG_CLICK, 0, handled);
        // Whatever the button did or was refused, input to the editor must be open again
        // afterwards.
        EXPECT_FALSE(editor->inputBlocked);
    }
    bool Exists(const char* name) const { return std::filesystem::exists(folder.Host() + "/" + name); }
    // Needs at least one recorded alert, and returns a copy.
    static host::AlertRecord LastAlert() { return host::StandInHost::Get().Alerts().back(); }

    // GoogleTest builds a new fixture object for each test, so files written by one test are not
    // in another's folder object.
    tsltest::TempFolder folder;
};

TEST_F(LayoutEditorLayouts, SavingThePageWritesItsLayoutAndItsHeaderAfterAskingWithTheHeaderPath)
{
    // Answer 2 declines and must leave the disk untouched; answer 1 goes ahead.
    Press("savePage", 2);
    EXPECT_FALSE(Exists("edited.LAYOUT"));
    Press("savePage", 1);
    EXPECT_EQ(LastAlert().title, "Save Page Layout");
    EXPECT_EQ(LastAlert().largeText, "Are you sure you want to overwrite file ?");
    EXPECT_EQ(LastAlert().smallText, folder.Path("edited_LAYOUT.h"));
    EXPECT_TRUE(Exists("edited.LAYOUT"));
    EXPECT_TRUE(Exists("edited_LAYOUT.h"));
}

TEST_F(LayoutEditorLayouts, SavingTheDialogWritesOnlyItsHeaderAndNamesThatFile)
{
    Press("saveDialog", 1);
    EXPECT_EQ(LastAlert().title, "Save Dialog Layout");
    EXPECT_EQ(LastAlert().smallText, folder.Path("dialog_LAYOUT.h"));
    EXPECT_TRUE(Exists("dialog_LAYOUT.h"));
    // Unlike the page, whose save writes the layout and the header, the dialog gets no layout
    // file.
    EXPECT_FALSE(Exists("dialog.LAYOUT"));
}

TEST_F(LayoutEditorLayouts, ResettingTheDialogDeletesItsUserLayoutSoTheTableIsLoaded)
{
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // button is pressed.
    std::ofstream(folder.Host() + "/dialog.LAYOUT") << "UIDialog=UIDialog\n{\n\tsplitSize=3\n}\n";
    Press("resetDialogUserLayout", 2);
    EXPECT_TRUE(Exists("dialog.LAYOUT"));
    Press("resetDialogUserLayout", 1);
    EXPECT_EQ(LastAlert().title, "Reset User Dialog Layout");
    EXPECT_EQ(LastAlert().largeText, "This will delete the current user layout");
    EXPECT_FALSE(Exists("dialog.LAYOUT"));
    // The table's 9 and not the file's 3: the dialog was loaded again after the file had gone.
    EXPECT_EQ(edited->splitSize, 9);
    EXPECT_EQ(editor->editedView, nullptr);
    EXPECT_TRUE(editor->selection.empty());
}

TEST_F(LayoutEditorLayouts, LoadingThePageTakesTheTableWhenThereIsNoUserFile)
{
    Press("loadPage", 0);
    EXPECT_NE(page->FindControl("fromTable"), nullptr);
    // The container and the selection point at controls of the tree as it was before the load, so
    // the editor has to let go of them.
    EXPECT_EQ(editor->container, nullptr);
    EXPECT_TRUE(editor->selection.empty());
}

TEST_F(LayoutEditorLayouts, ReLinkingAsksNothingAboutLoadingAFile)
{
    Press("reLinkPage", 1);
    EXPECT_EQ(LastAlert().title, "Re-Link Page controls");
    // The question must not mention loading, as re-linking reads no file.
    EXPECT_EQ(LastAlert().largeText.find("load"), std::string::npos);
    EXPECT_NE(page->FindControl("ok"), nullptr);  // the page keeps its controls
}

TEST_F(LayoutEditorLayouts, ASaveWithNowhereToWriteIsReported)
{
    page->SetLayoutSources("", "", kPageTable, std::size(kPageTable));
    Press("savePage", 1);
    // The last alert has to be the failure, even with a go-ahead answer queued.
    EXPECT_EQ(LastAlert().largeText, "Can not save!");
    edited->SetLayoutSources("", "", kDialogTable, std::size(kDialogTable));
    Press("saveDialog", 1);
    // The failure text is the same for page and dialog, so the title shows that this alert belongs
    // to the second save.
    EXPECT_EQ(LastAlert().title, "Save Dialog Layout");
    EXPECT_EQ(LastAlert().largeText, "Can not save!");
}

TEST_F(LayoutEditorLayouts, PageButtonsWithoutAViewSaySoAndChangeNothing)
{
    // Takes back the view that SetUp's click had chosen.
    editor->editedView = nullptr;
    struct Case {
        const char* button;
        const char* title;
        const char* text;
    };
    for (const Case& c :
         {Case{"savePage", "Save Page Layout", "Can not save!"}, Case{"loadPage", "Load Page Layout", "Can not load!"},
          Case{"reLinkPage", "Re-Link Page controls", "Can not do it!"}}) {
        SCOPED_TRACE(c.button);
        Press(c.button, 1);
        EXPECT_EQ(LastAlert().title, c.title);
        EXPECT_EQ(LastAlert().largeText, c.text);
        EXPECT_EQ(LastAlert().smallText, "Select a View first!");
    }
    EXPECT_FALSE(Exists("edited.LAYOUT"));
}

TEST_F(LayoutEditorLayouts, ConformizeCopiesTheLaidOutRectanglesOfEverySelectedControl)
{
    // The button ok lies inside the box while the other two are children of the root; the numbers
    // are still expected to be copied unchanged for all three.
    for (UIControl* control : {page->ok, page->check, page->panel}) control->rectangleCurrent = {1, 2, 3, 4};
    editor->selection = {page->ok, page->check, page->panel};
    Press("conformize", 0);
    for (UIControl* control : {page->ok, page->check, page->panel})
        EXPECT_EQ(control->rectangle, (ControlRect{1, 2, 3, 4})) << control->idName;
}

}  // namespace
