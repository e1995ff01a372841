// The dialog manager's keyboard: scripted key presses reach the low-level handlers newest
// first with the modifiers held, the focus moves with its messages and is found from a
// dialog's tab pages, and an edit item's selection, undo and redo.
#include "platform/dg/DGKeyboard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/dg/DGDialogs.h"
#include "platform/dg/DGScriptedUser.h"
#include "platform/dg/DGState.h"
#include "platform/dg/DGTabControl.h"

namespace {

// Two recorders watch the keyboard: a dialog callback turns focus and change messages into text
// lines, and low-level handlers write each key event into a log they share, so that the order
// between them shows. Keys come either from script lines, which are parsed, queued and run, or
// straight from dg::PressKey when its return value matters. The message recorder's address travels
// as the dialog's user data and is cast back in the callback, so it must outlive the dialogs; as a
// fixture member it does, since TearDown resets them first.
struct Messages {
    std::vector<std::string> lines;
    static int16_t Callback(int16_t message, int16_t dialogId, int16_t item, DGUserData userData, DGMessageData data)
    {
        auto* self = reinterpret_cast<Messages*>(userData);
        // Other messages are left out, so that the exact comparisons in the tests do not depend on
        // them.
        if (message == DG_MSG_FOCUS || message == DG_MSG_CHANGE)
            self->lines.push_back(std::to_string(message) + " " + std::to_string(dialogId) + " " +
                                  std::to_string(item) + " " + std::to_string(data));
        return 0;
    }
};

// Records what reaches it and takes the keys it is told to.
struct Handler : DG::LowLevelKeyboardHandler {
    Handler(std::string handlerName, std::vector<std::string>& sharedLog, bool takes)
        : name(std::move(handlerName)), log(sharedLog), takesKeys(takes)
    {
        // Installing is the last step, when the name, log and answer are already set. The order of
        // construction decides who is asked first.
        InstallHandler(this);
    }
    // Leaving the scope takes the handler out again, so no pointer to a destroyed handler stays
    // installed.
    ~Handler() override { RemoveHandler(this); }
    // Returning true takes the key, and the handlers installed earlier are then not asked.
    bool KeyPressed(const DG::Key::Code& code) override
    {
        log.push_back(name + " down " + Describe(code));
        return takesKeys;
    }
    bool KeyReleased(const DG::Key::Code& code) override
    {
        log.push_back(name + " up " + Describe(code));
        return takesKeys;
    }
    // Reached when a key is pressed without a code, as with dg::PressKey(nullptr, 0).
    bool KeyPressed() override
    {
        log.push_back(name + " down without code");
        return takesKeys;
    }
    // A special key is written as its number, any other as its character: Left gives "-6", and z
    // with ctrl held gives "z ctrl". The modifiers come from the live key state and not from the
    // code, so this must be called while the key event is being handled.
    static std::string Describe(const DG::Key::Code& code)
    {
        std::string text =
            code.special ? std::to_string(code.special) : std::string(1, static_cast<char>(code.character));
        if (DG::Utils::GetKeyState(DG::Key::Ctrl)) text += " ctrl";
        if (DG::Utils::GetKeyState(DG::Key::Shift)) text += " shift";
        return text;
    }
    std::string name;
    // Held by reference, so the vector must be declared before the handlers that write to it.
    std::vector<std::string>& log;
    bool takesKeys;
};

class DGKeyboard : public ::testing::Test {
protected:
    void SetUp() override { dg::Reset(); }
    void TearDown() override { dg::Reset(); }
    // Runs the action at once, so its effects can be checked as soon as this returns. A line that
    // fails to parse ends this helper but not the calling test.
    void Press(const std::string& line)
    {
        dg::UserAction action;
        std::string error;
        ASSERT_TRUE(dg::ParseUserAction(line, action, error)) << error;
        dg::QueueUserAction(action);
        dg::RunUserActions();
    }
    Messages messages;
};

TEST_F(DGKeyboard, ScriptedKeysReachTheHandlersNewestFirstUntilOneTakesThem)
{
    std::vector<std::string> log;
    {
        Handler older("older", log, false);
        Handler newer("newer", log, false);
        const struct {
            const char* line;
            std::vector<std::string> seen;
        } cases[] = {
            {"press esc", {"newer down -5", "older down -5", "newer up -5", "older up -5"}},
            {"press ctrl+z", {"newer down z ctrl", "older down z ctrl", "newer up z ctrl", "older up z ctrl"}},
            {"press ctrl+shift+Z",
             {"newer down Z ctrl shift", "older down Z ctrl shift", "newer up Z ctrl shift", "older up Z ctrl shift"}},
            {"press backspace", {"newer down -1", "older down -1", "newer up -1", "older up -1"}},
            {"press delete", {"newer down -11", "older down -11", "newer up -11", "older up -11"}},
            {"press space", {"newer down  ", "older down  ", "newer up  ", "older up  "}},
        };
        for (const auto& c : cases) {
            log.clear();
            Press(c.line);
            EXPECT_EQ(log, c.seen) << c.line;
            // Ctrl is down during both the press and the release event, as the logged lines show,
            // and up again once the run is over.
            EXPECT_FALSE(DG::Utils::GetKeyState(DG::Key::Ctrl)) << "held only while the key is pressed";
        }
        log.clear();
        {
            // As the newest of three it hears each key first and takes it, so neither "newer" nor
            // "older" adds a line.
            Handler taker("taker", log, true);
            const DG::Key::Code left{DG::Key::Left, 0};
            EXPECT_TRUE(dg::PressKey(&left, 0));
            EXPECT_TRUE(dg::PressKey(nullptr, 0));
        }
        // A press with a code gives a down and an up event; the one without a code gives a single
        // line.
        EXPECT_EQ(log, (std::vector<std::string>{"taker down -6", "taker up -6", "taker down without code"}));
    }
    log.clear();
    const DG::Key::Code a{0, 'a'};
    EXPECT_FALSE(dg::PressKey(&a, 0));  // the handlers removed themselves
    EXPECT_TRUE(log.empty());
}

TEST_F(DGKeyboard, ScriptLinesOfKeysAreCheckedWhenRead)
{
    dg::UserAction action;
    std::string error;
    for (const char* bad : {"press", "press ctrl+", "press ab", "press shift+tab"}) {
        EXPECT_FALSE(dg::ParseUserAction(bad, action, error)) << bad;
        EXPECT_NE(error.find("needs a key"), std::string::npos) << error;
    }
    // A plus on its own is the key itself, while in "press ctrl+" it only joins a modifier to a
    // key that is not there.
    ASSERT_TRUE(dg::ParseUserAction("press +", action, error));
    EXPECT_EQ(action.text, "+");
}

TEST_F(DGKeyboard, TheFocusMovesWithItsMessagesAndIsFoundFromTheHoldingDialog)
{
    const int16_t palette = DGCreateBlankDockablePalette(400, 300, 0, 0, 0, 0, &Messages::Callback,
                                                         reinterpret_cast<DGUserData>(&messages), {});
    // Both palettes report to the same recorder, so messages from the two appear in one sequence.
    const int16_t other = DGCreateBlankDockablePalette(100, 100, 0, 0, 0, 0, &Messages::Callback,
                                                       reinterpret_cast<DGUserData>(&messages), {});
    const int16_t tab = DGAppendDialogItem(palette, DG_ITM_TABCONTROL, 0, 0, 0, 0, 300, 200);
    const int16_t page = DGCreateTabPage(palette, tab, 300, 200);
    const int16_t edit = DGAppendDialogItem(page, DG_ITM_EDITTEXT, 0, 0, 0, 0, 80, 20);
    const int16_t button = DGAppendDialogItem(other, DG_ITM_BUTTON, 0, 0, 0, 0, 80, 20);
    // Drops what building the dialogs may have sent, leaving just the focus changes.
    messages.lines.clear();

    int16_t dialog = 0, item = 0;
    EXPECT_FALSE(DGGetRealFocus(&dialog, &item));
    DGSetFocus(page, edit);
    // Asked about the palette, the answer names the page, because the edit item's id counts within
    // the page.
    ASSERT_TRUE(DGGetFocus(palette, &dialog, &item));
    EXPECT_EQ(dialog, page);
    EXPECT_EQ(item, edit);
    EXPECT_EQ(DGGetItemType(dialog, item), DG_ITM_EDITTEXT);
    EXPECT_FALSE(DGGetFocus(other, &dialog, &item));

    DGSetFocus(other, button);
    EXPECT_FALSE(DGGetFocus(palette, &dialog, &item));
    ASSERT_TRUE(DGGetRealFocus(&dialog, &item));
    EXPECT_EQ(dialog, other);
    const std::string p = std::to_string(page), o = std::to_string(other);
    // Each line reads message, dialog, item, data. Data 1 means the focus arrived and 0 that it
    // left, and the old item loses it before the new one gains it.
    EXPECT_EQ(messages.lines, (std::vector<std::string>{"9 " + p + " " + std::to_string(edit) + " 1",
                                                        "9 " + p + " " + std::to_string(edit) + " 0",
                                                        "9 " + o + " " + std::to_string(button) + " 1"}));
    DGModelessClose(other);
    EXPECT_FALSE(DGGetRealFocus(&dialog, &item)) << "a closed dialog's item has no focus";
}

TEST_F(DGKeyboard, AnEditsUndoAndRedoStepThroughTheTypingAndTheSelectionStaysInTheText)
{
    const int16_t palette = DGCreateBlankDockablePalette(400, 300, 0, 0, 0, 0, &Messages::Callback,
                                                         reinterpret_cast<DGUserData>(&messages), {});
    const int16_t edit = DGAppendDialogItem(palette, DG_ITM_EDITTEXT, 0, 0, 0, 0, 80, 20);
    DGShowItem(palette, edit);
    // Each text is run by itself and so makes its own undo step: the first undo returns to "one",
    // the second to the empty text.
    for (const char* text : {"one", "two"}) {
        dg::QueueUserAction({dg::UserActionKind::typeText, "", edit, "", text});
        dg::RunUserActions();
    }
    DGEditTextUndo(palette, edit);
    EXPECT_EQ(dg::FindItem(palette, edit)->text, "one");
    DGEditTextUndo(palette, edit);
    DGEditTextUndo(palette, edit);  // nothing more to take back
    EXPECT_EQ(dg::FindItem(palette, edit)->text, "");
    // One redo brings back "one", so the extra undo above did not move the position in the
    // history.
    DGEditTextRedo(palette, edit);
    EXPECT_EQ(dg::FindItem(palette, edit)->text, "one");

    // The text is "one", three characters long, so both ends are kept within 0 to 3: 99 becomes 3
    // and -5 becomes 0. An end before the start is raised to it, so 2 to 1 becomes the empty
    // selection at 2.
    const struct {
        int32_t start, end, expectedStart, expectedEnd;
    } cases[] = {{0, 3, 0, 3}, {1, 99, 1, 3}, {-5, 2, 0, 2}, {2, 1, 2, 2}};
    for (const auto& c : cases) {
        DGEditTextSetSelection(palette, edit, c.start, c.end);
        // The -1 is in no expected result, so a getter that wrote nothing would fail the check.
        int32_t start = -1, end = -1;
        DGEditTextGetSelection(palette, edit, &start, &end);
        EXPECT_EQ(start, c.expectedStart) << c.start << " " << c.end;
        EXPECT_EQ(end, c.expectedEnd) << c.start << " " << c.end;
    }
}

}  // namespace
