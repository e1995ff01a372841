// The overwrite-or-rename question through its modal dialog: its texts by mode, the
// buttons and the warning following the edited name while the user types, the name handed
// back only on "Overwrite" and "Overwrite All", the character check of file names with its
// alert, and a picture of the open dialog.
#include "Src/OverwriteOrRename.h"

#include <gtest/gtest.h>

#include <functional>

#include "LIB_ArchiCad/UIDialog.h"
#include "Src/achost/HostAttributes.h"
#include "platform/dg/DGPicture.h"
#include "platform/dg/DGScriptedUser.h"
#include "platform/dg/DGState.h"
#include "platform/standin/HostProject.h"
#include "platform/standin/StandInHost.h"
#include "tests/common/DialogPictures.h"
#include "tests/shell/EditorFixture.h"

namespace {

using ui::PageOverwriteOrRename;

// What the open question showed after one of the user's actions.
struct Look {
    // The text of item 1, which changes between "Overwrite" and "Create" with the edited name.
    std::string firstButton;
    // Whether these parts were visible at that moment, not whether the dialog has them.
    bool overwriteAll = false, skipAll = false, warning = false;
    std::string edited;
    int16_t width = 0, height = 0;
};

// Observe is a free function, so what it records and the extra step it runs are reached through
// this one global. SetUp assigns it afresh, which keeps the looks of one test out of the next.
struct Watch {
    std::vector<Look> looks;
    std::function<void(int16_t dialog)> extra;  // more to do with the dialog at each step
} watch;

// The id of the first open modal dialog whose title begins with "Tessaline", or 0 when there is
// none. The prefix keeps a box titled "Wrong Character" from being taken for the question.
int16_t ModalDialog()
{
    for (int16_t id : dg::OpenDialogs())
        if (dg::FindDialog(id)->kind == dg::DialogKind::modal && dg::FindDialog(id)->title.rfind("Tessaline", 0) == 0)
            return id;
    return 0;
}

// Adds one Look for each call that finds the question open. The action itself is not used: the
// looks are matched to the queued actions by their order, so a test reads them by index.
void Observe(const dg::UserAction&)
{
    const int16_t dialog = ModalDialog();
    // An action without an open question leaves no entry, so it does not shift the indices the
    // tests rely on.
    if (dialog == 0) return;
    Look look;
    const dg::DialogState* state = dg::FindDialog(dialog);
    look.width = state->clientWidth;
    look.height = state->clientHeight;
    look.firstButton = dg::FindItem(dialog, 1)->text;
    look.overwriteAll = dg::FindItem(dialog, 3)->visible;
    look.skipAll = dg::FindItem(dialog, 4)->visible;
    // The buttons are items of the dialog itself, but the warning and the name's edit lie on its
    // tab pages, which are dialogs with items of their own.
    for (int16_t page : dg::TabPagesOf(dialog))
        for (const dg::ItemState& item : dg::FindDialog(page)->items) {
            if (item.type == DG_ITM_STATICTEXT && item.text.rfind("WARNING", 0) == 0) look.warning = item.visible;
            if (item.type == DG_ITM_EDITTEXT) look.edited = item.text;
        }
    // The look is stored before the extra step runs, so a failure in that step does not lose it.
    watch.looks.push_back(look);
    if (watch.extra) watch.extra(dialog);
}

class OverwriteOrRenameTest : public tsltest::EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        // The answers, questions and shown dialogs are kept in static state of these classes,
        // which outlives a test. They are reset here and again in TearDown.
        PageOverwriteOrRename::Reset();
        archiCad::ui::UIDialog::Reset();
        watch = {};
        dg::SetActionObserver(&Observe);
    }
    void TearDown() override
    {
        // Removed before the rest of the teardown: watch.extra can still hold a lambda that refers
        // to locals of the finished test body, and it must not be called any more.
        dg::SetActionObserver(nullptr);
        dg::ClearUserActions();
        PageOverwriteOrRename::Reset();
        archiCad::ui::UIDialog::Reset();
        EditorTest::TearDown();
    }
    // A library file of that name among the loaded libraries.
    static void TakeTextureName(const std::string& fileName)
    {
        host::HostLibraryPart part;
        part.documentName = "picture " + fileName;
        part.fileName = fileName;
        part.path = "C:\\Lib\\" + fileName;
        host::HostProject::Get().libraryParts.push_back(part);
    }
    static void TakeMaterialName(const std::string& name)
    {
        achost::MaterialValues values;
        values.name = name;
        // A failure here leaves this helper but not the calling test, which goes on without the
        // material.
        ASSERT_NE(achost::CreateMaterial(values), 0);
    }
    // The user's actions on the open question: a pause, typing into the name's edit (found by
    // the text it shows), and a click on a button or the close box.
    static void Pause()
    {
        // Changes nothing in the dialog. It gives the observer a step at which the question still
        // looks as it opened, so the first look is the untouched state.
        dg::UserAction wait;
        wait.kind = dg::UserActionKind::wait;
        wait.value = 10;
        dg::QueueUserAction(wait);
    }
    static void Type(const std::string& shown, const std::string& text)
    {
        dg::UserAction typing;
        typing.kind = dg::UserActionKind::typeText;
        // The edit is found by what it shows when the action runs, so typings have to be chained:
        // after typing "wood2.png" the next call must pass "wood2.png" as shown. The new text
        // replaces the old one as a whole.
        typing.itemText = shown;
        typing.text = text;
        dg::QueueUserAction(typing);
    }
    static void Click(int16_t button)
    {
        dg::UserAction click;
        click.kind = dg::UserActionKind::click;
        // The title that AskTexture gives its question, so this click is meant for questions
        // opened through that helper.
        click.dialog = "Tessaline - Texture Name already exists in Library";
        // The button number is also the result of the question: 1 Overwrite, 2 Skip, 3 Overwrite
        // All, 4 Skip All.
        click.item = button;
        dg::QueueUserAction(click);
    }
    // Asks in mode 0, the texture mode. The question is modal, so the user's actions have to be
    // queued before this call. The name goes in as the proposal and may come back changed.
    static int16_t AskTexture(std::string& name, bool several)
    {
        return ui::AskOverwriteOrRename(
            {"createLibraryObject", "Tessaline - Texture Name already exists in Library", 0, several}, name);
    }
};

TEST_F(OverwriteOrRenameTest, ItsTextsAndButtonsFollowTheModeAndTheNumberOfItems)
{
    const std::string textureWarning =
        "WARNING: Library Texture with the same name already exists. Change the name to create new library texture "
        "otherwise it will overwrite the existing one!";
    // Follows the warning only when several items are asked about, so the cases below append it by
    // their flag.
    const std::string textureAll =
        "\nClick on \"Overwrite All\" to automatically overwrite existing texture(s)\nClick on \"Skip All\" if you "
        "want to keep all the original texture(s)";
    const std::string materialWarning =
        "WARNING: Material with the same name already exists. Change the name to create new material otherwise it "
        "will overwrite the existing one!";
    const std::string materialAll =
        "\nClick on \"Overwrite All\" to automatically overwrite existing material(s)\nClick on \"Skip All\" if you "
        "want to keep all the original material(s)";
    // One taken name of each kind. Textures and materials are looked up apart: the last case asks
    // for a material called "wood.png" and finds that name free.
    TakeTextureName("wood.png");
    TakeMaterialName("Oak");
    // The "All" buttons need both several items and a taken name. The third case has several items
    // but the free name "free.png", so they stay hidden and the first button reads "Create". The
    // text still holds the warning there, because it lists what the page contains and not what is
    // visible.
    const struct Case {
        int32_t mode;
        std::string name;
        bool several;
        std::string text;  // caption and warning
        const char* firstButton;
        bool all, warning;
    } cases[] = {
        {0, "wood.png", true, "Texture Name\n" + textureWarning + textureAll, "Overwrite", true, true},
        {0, "wood.png", false, "Texture Name\n" + textureWarning, "Overwrite", false, true},
        {0, "free.png", true, "Texture Name\n" + textureWarning + textureAll, "Create", false, false},
        {1, "Oak", true, "Material Name\n" + materialWarning + materialAll, "Overwrite", true, true},
        {1, "Oak", false, "Material Name\n" + materialWarning, "Overwrite", false, true},
        {1, "wood.png", true, "Material Name\n" + materialWarning + materialAll, "Create", false, false},
    };
    // Indexed by the mode, so a case with another mode needs a title here too.
    const char* titles[] = {"Tessaline - Texture Name already exists in Library",
                            "Tessaline - Material with same name already exists in project"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + " " + std::to_string(c.mode) + (c.several ? " several" : " one"));
        // The first look is examined below, so it has to come from this pass and not from an
        // earlier case.
        watch.looks.clear();
        Pause();
        // A copy, since the question takes the name by reference and may write to it.
        std::string name = c.name;
        ui::AskOverwriteOrRename({"createACMaterial", titles[c.mode], c.mode, c.several}, name);
        // Taken in each pass, so the count of one below covers this case alone.
        const auto shown = archiCad::ui::UIDialog::TakeShown();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].title, titles[c.mode]);
        EXPECT_EQ(shown[0].text, c.text);
        // The recorded labels are the ones the dialog was built with: the first is "Overwrite"
        // even in the cases where the open dialog shows "Create".
        EXPECT_EQ(shown[0].buttons, (std::vector<std::string>{"Overwrite", "Skip", "Overwrite All", "Skip All"}));
        EXPECT_EQ(shown[0].growType, 3);
        ASSERT_FALSE(watch.looks.empty());
        const Look& look = watch.looks.front();
        EXPECT_EQ(look.firstButton, c.firstButton);
        EXPECT_EQ(look.overwriteAll, c.all);
        EXPECT_EQ(look.skipAll, c.all);
        EXPECT_EQ(look.warning, c.warning);
        EXPECT_EQ(look.edited, c.name);
        EXPECT_EQ(look.width, 545);  // the page's size
        EXPECT_EQ(look.height, 132);
    }
}

TEST_F(OverwriteOrRenameTest, TypingAFreeNameTurnsOverwriteIntoCreateAndATakenOneBack)
{
    TakeTextureName("wood.png");
    // The pause and the three typings give the looks 0 to 3 compared below.
    Pause();
    Type("wood.png", "wood2.png");
    Type("wood2.png", "wood.png");
    Type("wood.png", "mine.png");
    // Button 1 accepts under either label: it reads "Create" by now and the result is still 1.
    Click(1);
    std::string name = "wood.png";
    EXPECT_EQ(AskTexture(name, true), 1);
    // At least four and not exactly four, as the click may add a look of its own.
    ASSERT_GE(watch.looks.size(), 4u);
    const struct {
        const char* edited;
        const char* firstButton;
        bool all, warning;
    } expected[] = {{"wood.png", "Overwrite", true, true},
                    {"wood2.png", "Create", false, false},
                    {"wood.png", "Overwrite", true, true},
                    {"mine.png", "Create", false, false}};
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(expected[i].edited);
        EXPECT_EQ(watch.looks[i].edited, expected[i].edited);
        EXPECT_EQ(watch.looks[i].firstButton, expected[i].firstButton);
        EXPECT_EQ(watch.looks[i].overwriteAll, expected[i].all);
        // Both "All" buttons share one expected value, since they appear and vanish together.
        EXPECT_EQ(watch.looks[i].skipAll, expected[i].all);
        EXPECT_EQ(watch.looks[i].warning, expected[i].warning);
    }
    EXPECT_EQ(name, "mine.png") << "accepting hands the new name back";
}

TEST_F(OverwriteOrRenameTest, OnlyOverwriteAndOverwriteAllHandTheEditedNameBack)
{
    TakeTextureName("a.png");
    TakeMaterialName("Oak");
    const struct Case {
        int32_t mode;
        int16_t result;
        std::string edited;  // empty: nothing typed
        std::string name;    // the caller's afterwards
        std::string alert;   // the small text of a "Wrong Character" alert; empty: none
    } cases[] = {
        {0, 1, "renamed.png", "renamed.png", ""},
        {0, 3, "all.png", "all.png", ""},
        {0, 2, "skipped.png", "a.png", ""},
        {0, 4, "skippedAll.png", "a.png", ""},
        {0, 1, "", "a.png", ""},
        {0, 0, "closed.png", "a.png", ""},  // the close box
        {0, 1, "a:b.png", "ab.png",
         "The name of the Texture will be the name of the saved file too, so only file system compatible characters "
         "are allowed"},
        {0, 3, "..\\..\\up.png", "....up.png",
         "The name of the Texture will be the name of the saved file too, so only file system compatible characters "
         "are allowed"},
        {0, 2, "a:b.png", "a.png",
         "The name of the Texture will be the name of the saved file too, so only file system compatible characters "
         "are allowed"},
        {1, 1, "Oak:Dark", "Oak:Dark", ""},  // a material's name is no file name
        {2, 1, "box/2", "box2",
         "The name of the Library Object will be the name of the saved file too, so only file system compatible "
         "characters are allowed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + " " + std::to_string(c.result) + " " + c.edited);
        // Clears the alerts of the previous case, as at most one is expected per pass.
        host::StandInHost::Get().Reset();
        // Answers the question directly with a result and a name, in place of the queued typing
        // and clicks of the other tests.
        PageOverwriteOrRename::QueueAnswer(c.result, c.edited);
        // Each question starts from a taken name: the material "Oak" in mode 1, the texture
        // "a.png" otherwise.
        std::string name = c.mode == 1 ? "Oak" : "a.png";
        const std::string before = name;
        const int16_t result =
            ui::AskOverwriteOrRename({"createLibraryObject", "Tessaline - Question", c.mode, true}, name);
        // The close box has no fixed number. Whatever lies outside the buttons 1 to 4 counts as
        // closed.
        if (c.result == 0)
            EXPECT_TRUE(result < 1 || result > 4) << result;
        else
            EXPECT_EQ(result, c.result);
        EXPECT_EQ(name, c.name);
        const auto asked = PageOverwriteOrRename::TakeQuestions();
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].idName, "createLibraryObject");
        // The question has to be recorded with the name it was asked with, before any editing.
        EXPECT_EQ(asked[0].name, before);
        EXPECT_EQ(asked[0].mode, c.mode);
        EXPECT_TRUE(asked[0].several);
        const std::vector<host::AlertRecord> alerts = host::StandInHost::Get().Alerts();
        if (c.alert.empty()) {
            EXPECT_TRUE(alerts.empty());
            continue;
        }
        ASSERT_EQ(alerts.size(), 1u);
        EXPECT_EQ(alerts[0].title, "Wrong Character");
        EXPECT_EQ(alerts[0].largeText, "Can not use the following characters:    \\ / : * ? \" < > |");
        EXPECT_EQ(alerts[0].smallText, c.alert);
    }
}

TEST_F(OverwriteOrRenameTest, ATypedColonLeavesATextureNameAtOnceAfterTheAlert)
{
    TakeTextureName("a.png");
    Pause();
    // "a.png" is taken but the cleaned "cd.png" is free, so the change of the button shows that
    // the name was looked up again after the cleaning.
    Type("a.png", "c:d.png");
    Click(1);
    std::string name = "a.png";
    EXPECT_EQ(AskTexture(name, false), 1);
    // Seen at the pause, while the alert is up, after the typing and at the click.
    ASSERT_GE(watch.looks.size(), 3u);
    // While the alert is up the edit still holds the text as typed. The cleaned name stands in it
    // from the next look on.
    EXPECT_EQ(watch.looks[1].edited, "c:d.png");
    EXPECT_EQ(watch.looks[2].edited, "cd.png") << "the edit shows the cleaned name";
    EXPECT_EQ(watch.looks[2].firstButton, "Create");
    EXPECT_FALSE(watch.looks[2].warning);
    EXPECT_EQ(name, "cd.png");
    const std::vector<host::AlertRecord> alerts = host::StandInHost::Get().Alerts();
    // Exactly one: putting the cleaned name into the edit must not raise a second alert.
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].kind, -3);
    EXPECT_EQ(alerts[0].title, "Wrong Character");
    EXPECT_EQ(alerts[0].buttons[0], "OK");
}

TEST_F(OverwriteOrRenameTest, APictureOfTheOpenQuestionShowsTheWarningOnlyWhileTheNameIsTaken)
{
    TakeTextureName("wood.png");
    const std::string folder = tsltest::PictureFolder("tsl-overwrite");
    // One entry per observed step. Its size also numbers the pictures, so the first step writes
    // number 1 and the second number 2.
    std::vector<int> warningInk;
    // Captures the test's locals by reference, so it may run only while this test body does. A
    // failed ASSERT inside leaves the lambda and not the test, hence the check of the number of
    // entries after the question.
    watch.extra = [&](int16_t dialog) {
        std::vector<std::string> written;
        std::string error;
        ASSERT_TRUE(dg::WriteSnapshots(folder, static_cast<int32_t>(warningInk.size() + 1), written, error)) << error;
        const dg::Picture picture = dg::PaintDialog(dialog);
        // The band below is given in pixels of a page of this width, so another size would measure
        // the wrong place.
        ASSERT_EQ(picture.width, 545);
        // The warning's band, below the name's row and above the buttons.
        warningInk.push_back(tsltest::DarkPixels(picture, {6, 40, 539, 80}));
    };
    Pause();
    // The pause is measured with the taken name and this typing with the free one, which gives the
    // entries 0 and 1 compared below.
    Type("wood.png", "free.png");
    Click(2);
    std::string name = "wood.png";
    EXPECT_EQ(AskTexture(name, true), 2);
    // Skip keeps the caller's name, although "free.png" stood in the edit at the click.
    EXPECT_EQ(name, "wood.png");
    ASSERT_GE(warningInk.size(), 2u);
    // A lower bound is enough for the drawn text, whose exact number of dark pixels is not the
    // point. The hidden warning has to leave the band without a single one.
    EXPECT_GT(warningInk[0], 200) << folder;
    EXPECT_EQ(warningInk[1], 0) << folder;
}

}  // namespace
