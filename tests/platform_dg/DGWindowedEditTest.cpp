// The focused edit of a dialog's window as a person uses it: presses, drags and editing keys
// place its caret and selection (the dialog manager's selection of the edit), typed
// characters and keys change its text through the scripted user's typing with the edit's
// messages, the keyboard handlers see its keys first, and the window's picture shows the
// caret and the selection (the snapshots do not), the text scrolled to keep the caret in view.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "platform/dg/DGDialogs.h"
#include "platform/dg/DGKeyboard.h"
#include "platform/dg/DGPicture.h"
#include "platform/dg/DGState.h"
#include "platform/dg/DGTextSize.h"
#include "platform/dg/DGTreeViewState.h"
#include "platform/dg/DGWindowed.h"
#include "platform/dg/DGWindowedInternal.h"
#include "platform/win/WinClipboard.h"
#include "platform/win/WinClock.h"
#include "platform/win/WinInput.h"
#include "platform/win/WinMessageLoop.h"
#include "platform/win/WinWindow.h"
#include "tests/platform_dg/WindowedFixture.h"

namespace {

constexpr int kLeft = 10, kTop = 10, kInset = 3, kTreeTop = 60;
// Colours of a dg::Picture carry an opaque alpha byte, unlike the screen pixels that Pixel reads.
constexpr uint32_t kBlack = 0xFF000000, kSelection = 0xFF0078D7;

// The palette's callback and its transcript: what the dialog manager sends is added to lines in
// order of arrival, and the two refusal settings decide the answers it gets.
struct Heard {
    std::vector<std::string> lines;
    // Zero refuses nothing, as no typed character has that code.
    char refused = 0;
    bool refusesLabelEdits = false;
    static int16_t Callback(int16_t message, int16_t dialogId, int16_t item, DGUserData userData, DGMessageData data)
    {
        auto* self = reinterpret_cast<Heard*>(userData);
        // Tree messages are split off first because their data has other types than an edit's, and
        // a tree's change would otherwise be noted as a plain "change".
        if (DGGetItemType(dialogId, item) == DG_ITM_TREEVIEW) return self->Tree(message, data);
        if (message == DG_MSG_CHANGE) self->lines.push_back("change");
        if (message == DG_MSG_FILTERCHAR) {
            const uint32_t key = reinterpret_cast<const DGFilterCharMsgData*>(data)->key;
            self->lines.push_back("filter " + std::string(1, static_cast<char>(key)));
            // Answering 1 refuses the character: the edit then keeps both its text and its
            // selection, and no "change" follows the "filter" line.
            return key == static_cast<uint32_t>(self->refused) ? 1 : 0;
        }
        return 0;
    }
    int16_t Tree(int16_t message, DGMessageData data)
    {
        if (message == DG_MSG_DOUBLECLICK)
            lines.push_back("open " + std::to_string(reinterpret_cast<const DGTreeViewClickData*>(data)->treeItem));
        // The data may be read as change data only after this test, since its type depends on the
        // message.
        if (message != DG_MSG_CHANGE) return 0;
        const auto& change = *reinterpret_cast<const DGTreeViewChangeData*>(data);
        const std::string node = " " + std::to_string(change.treeItem);
        if (change.changeFlag == DG_TVCF_SELECTION) lines.push_back("selection");
        if (change.changeFlag == DG_TVCF_EDITBEGIN) lines.push_back("begin" + node);
        if (change.changeFlag == DG_TVCF_EDITEND) lines.push_back("end" + node + " " + change.text.ToUtf8());
        // Only the beginning of a label edit can be refused; the answer to its end and to a
        // selection is 0 whatever the setting.
        return change.changeFlag == DG_TVCF_EDITBEGIN && refusesLabelEdits ? 1 : 0;
    }
};

// Takes the keys it is given, as the add-on's handlers take the keys they use.
struct TakingHandler : DG::LowLevelKeyboardHandler {
    int32_t takes = DG::Key::NoSpecial;
    bool takesUncoded = false;  // a key the host has no code for, such as Return
    // True means that the key is used up here and does not go on to the edit.
    bool KeyPressed(const DG::Key::Code& code) override { return code.special == takes; }
    bool KeyPressed() override { return takesUncoded; }
};

int Width(const std::string& text)
{
    // Measuring with the dialog manager's own function lets the press positions follow the font in
    // use instead of fixed pixel numbers.
    return DG::Utils::GetTextDimensions(GS::UniString::FromUtf8(text), 0, 32767, 32767, 1.0, false).width;
}

// The first `count` characters of a UTF-8 text.
std::string Prefix(const std::string& text, int count)
{
    size_t byte = 0;
    // Bytes of the form 10xxxxxx continue a character and are passed without counting. For
    // "a\xC3\xB1" followed by "b" and a count of 2, the loop counts a and \xC3, skips \xB1 and
    // stops at b, giving three bytes. A count beyond the text's length gives the whole text.
    for (int passed = 0; byte < text.size(); ++byte)
        if ((static_cast<unsigned char>(text[byte]) & 0xC0) != 0x80 && passed++ == count) break;
    return text.substr(0, byte);
}

// On the manual clock: quick second presses without real time.
class DGWindowedEdit : public tsltest::WindowedPaletteTest<Heard> {
protected:
    // Time passes only when a test advances the clock, so presses with no advance between them
    // count as quick ones however slowly the test runs.
    DGWindowedEdit() : WindowedPaletteTest({.manualClock = true}) {}
    // The edits made here share one place, which At and the short Mouse rely on; a test that needs
    // several edits has to place them itself.
    int16_t AddEdit(int16_t variant, int16_t width = 200, int16_t height = 22)
    {
        const int16_t item = DGAppendDialogItem(palette, DG_ITM_EDITTEXT, variant, 0, kLeft, kTop, width, height);
        DGShowItem(palette, item);
        return item;
    }
    using WindowedPaletteTest::Mouse;
    // A mouse message on the edit's line.
    void Mouse(win::UINT message, int x) const { Mouse(message, x, kTop + 11); }
    // Where a press lands on the boundary after `count` characters of the unscrolled text.
    int At(const std::string& text, int count) const { return kLeft + kInset + Width(Prefix(text, count)); }
    void Key(win::UINT key, const std::string& modifiers = {})
    {
        const bool shift = modifiers.find("shift") != std::string::npos;
        const bool control = modifiers.find("ctrl") != std::string::npos;
        // The modifiers are let go before any of it is handled, as a quick hand does: the key
        // reads them as they were when its message was made.
        if (shift) win::InjectKey(window, win::WM_KEYDOWN, win::VK_SHIFT);
        if (control) win::InjectKey(window, win::WM_KEYDOWN, win::VK_CONTROL);
        win::InjectKey(window, win::WM_KEYDOWN, key);
        win::InjectKey(window, win::WM_KEYUP, key);
        if (control) win::InjectKey(window, win::WM_KEYUP, win::VK_CONTROL);
        if (shift) win::InjectKey(window, win::WM_KEYUP, win::VK_SHIFT);
        // Everything injected above waits in the queue until here, so the modifiers' release is
        // already queued when the key is handled.
        Pump();
    }
    // One step of a person's input: "click N", "shift+click N", "double N" and "triple N" (two
    // and three quick presses at the boundary after N characters), "drag N M", "key [shift+][ctrl+]NAME", "type TEXT".
    void Step(int16_t edit, const std::string& step)
    {
        std::istringstream in(step);
        std::string verb;
        in >> verb;
        // Edit 0 stands for the label edit in a tree, which is no dialog item and has no text to
        // look up; TreeStep passes it for keys and typing only.
        const std::string text = edit != 0 ? dg::FindItem(palette, edit)->text : std::string();
        int from = 0, to = 0;
        const bool presses =
            verb == "click" || verb == "shift+click" || verb == "double" || verb == "triple" || verb == "drag";
        // Only "drag" has a second number. For the others that read fails and leaves 0 in to,
        // which they do not use.
        if (presses) in >> from >> to;
        // Shift stays down across the press and its release, and is let go only after the loop.
        if (verb == "shift+click") win::InjectKey(window, win::WM_KEYDOWN, win::VK_SHIFT);
        // The clock stands still inside this loop, which is what makes two or three presses a
        // double or triple click. Verbs without presses run it zero times.
        for (int press = 0; presses && press < (verb == "double" ? 2 : verb == "triple" ? 3 : 1); ++press) {
            Mouse(win::WM_LBUTTONDOWN, At(text, from));
            if (verb == "drag") Mouse(win::WM_MOUSEMOVE, At(text, to));
            Mouse(win::WM_LBUTTONUP, At(text, verb == "drag" ? to : from));
        }
        if (verb == "shift+click") win::InjectKey(window, win::WM_KEYUP, win::VK_SHIFT);
        // The text is cut from the step after the five characters of "type ", not read from the
        // stream, so that spaces in it would be kept.
        if (verb == "type") Type(step.substr(5));
        if (verb == "key") {
            std::string name;
            in >> name;
            // The last plus parts the key from its modifiers: "shift+ctrl+left" gives "shift+ctrl"
            // and "left". Key looks for each modifier by name, so their order is free.
            const size_t plus = name.rfind('+');
            const std::string modifiers = plus == std::string::npos ? "" : name.substr(0, plus);
            const std::string key = plus == std::string::npos ? name : name.substr(plus + 1);
            const std::vector<std::pair<std::string, win::UINT>> keys = {{"left", win::VK_LEFT},
                                                                         {"right", win::VK_RIGHT},
                                                                         {"up", win::VK_UP},
                                                                         {"down", win::VK_DOWN},
                                                                         {"home", win::VK_HOME},
                                                                         {"end", win::VK_END},
                                                                         {"back", win::VK_BACK},
                                                                         {"delete", win::VK_DELETE},
                                                                         {"return", win::VK_RETURN},
                                                                         {"escape", win::VK_ESCAPE},
                                                                         {"a", 'A'},
                                                                         {"c", 'C'},
                                                                         {"x", 'X'},
                                                                         {"v", 'V'}};
            // A name missing from the table presses nothing and reports nothing, so a new key must
            // be added there before a step uses it.
            for (const auto& [keyName, code] : keys)
                if (keyName == key) Key(code, modifiers);
        }
        Pump();
        win::AdvanceManualClockBy(1000);  // the next press is a new one
    }
    // A tree of two top-level rows, the first selected.
    int16_t AddTree()
    {
        const int16_t tree = DGAppendDialogItem(palette, DG_ITM_TREEVIEW, 11, 100, kLeft, kTreeTop, 200, 150);
        DGShowItem(palette, tree);
        // The tests count on the nodes being numbered in the order they are appended, 1 for "Cube"
        // and 2 for "Sphere".
        for (const char* label : {"Cube", "Sphere"})
            DGTreeViewSetItemText(palette, tree, DGTreeViewAppendItem(palette, tree, DG_TVI_ROOT),
                                  GS::UniString::FromUtf8(label));
        DGTreeViewSelectItem(palette, tree, 1, true);
        return tree;
    }
    // Must match the height the tree draws and hit-tests its rows with: a line height of 14 gives
    // the least height of 18, one of 20 gives 22.
    static int RowHeight() { return std::max(DG::Utils::LineHeight(0) + 2, 18); }
    // A top-level row's label starts after the fold mark's place.
    static int LabelX(const std::string& label, int count)
    {
        // With the values above a label starts at 10 + 3 + 9 + 2 = 24, and a count of 0 gives that
        // start.
        return kLeft + kInset + 9 + 2 + Width(Prefix(label, count));
    }
    // Holds for an unscrolled tree with top-level rows only. At a row height of 18 the middle of
    // row 2 is 60 + 1 + 18 + 9 = 88.
    static int RowY(int32_t node) { return kTreeTop + 1 + (node - 1) * RowHeight() + RowHeight() / 2; }
    // The windowed mode's round once the double-click time has passed.
    void PassDoubleClickTime()
    {
        win::AdvanceManualClockBy(600);
        // A message is posted first so that the wait below finds one and does not depend on real
        // input arriving.
        win::PostMessageW(window, win::WM_USER, 0, 0);
        dg::WaitForPerson();
        Pump();
    }
    // A tree step: "click N" (a click on node N's label), "at N" (a press and release after
    // its Nth character), "drag N M" (pressed there, moved after the Mth and let go), "hover N"
    // (the pointer moved there, no button held), "wait" (the double-click time passes),
    // "elsewhere", or an edit step.
    void TreeStep(int16_t tree, const std::string& step)
    {
        std::istringstream in(step);
        std::string verb;
        int32_t number = 0;
        in >> verb >> number;
        // The positions inside a label are measured on the first row's stored text, so steps that
        // use them belong before any typing, while the edit still shows that text.
        const std::string first = dg::FindTree(palette, tree)->Node(1)->text;
        int x = 0, y = 0;
        // Two pixels into the label, so the press is on the text and not on the fold mark's place.
        if (verb == "click") x = LabelX("", 0) + 2, y = RowY(number);
        if (verb == "at") x = LabelX(first, number), y = RowY(1);
        // The tree ends at x 210 and y 210, so this point is outside it.
        if (verb == "elsewhere") x = 350, y = 280;
        if (verb == "wait") PassDoubleClickTime();
        // An x of 0 marks the verbs that do not click. The clock is not advanced after a click, so
        // "click 1" twice is a double click, and only "wait" makes the first one stand alone.
        if (x != 0) {
            Mouse(win::WM_LBUTTONDOWN, x, y);
            Mouse(win::WM_LBUTTONUP, x, y);
        }
        if (verb == "drag" || verb == "hover") {
            int32_t to = 0;
            in >> to;
            // The press, the move and the release come from one step, so a drag may run either
            // way: from 3 back to 1 selects the same characters as from 1 to 3.
            if (verb == "drag") Mouse(win::WM_LBUTTONDOWN, LabelX(first, number), RowY(1));
            Mouse(win::WM_MOUSEMOVE, LabelX(first, to), RowY(1));
            if (verb == "drag") Mouse(win::WM_LBUTTONUP, LabelX(first, to), RowY(1));
            win::AdvanceManualClockBy(1000);
        }
        // Typing and keys go to whatever has the focus in the window, here the label edit, so the
        // steps for edits serve unchanged.
        if (verb == "type" || verb == "key") Step(0, step);
    }
    // The tree as it was made, its first row "Cube" alone selected, nothing focused and the
    // last press long ago.
    void RenewTree(int16_t tree)
    {
        DGTreeViewSetItemText(palette, tree, 1, GS::UniString::FromUtf8("Cube"));
        // Everything is deselected first, since a case may have left "Sphere" selected.
        DGTreeViewSelectItem(palette, tree, DG_TVI_ROOT, false);
        DGTreeViewSelectItem(palette, tree, 1, true);
        DGSetFocus(0, 0);
        // Without this the first click of the next case could join the last press of this one into
        // a double click.
        win::AdvanceManualClockBy(1000);
    }
    std::pair<int32_t, int32_t> Selection(int16_t edit) const
    {
        // The start values match no expected selection, so a call that fills in nothing shows up
        // as a failure. Positions are in characters, not bytes.
        int32_t start = -1, end = -1;
        DGEditTextGetSelection(palette, edit, &start, &end);
        return {start, end};
    }
    // The edit focused by a press, then given its text and selection.
    void Prepare(int16_t edit, const std::string& text, int32_t start, int32_t end)
    {
        // The press gives the edit the focus but also moves its caret, so the text and then the
        // selection are set after it. The transcript is emptied last, to leave out what the
        // preparation itself caused.
        Mouse(win::WM_LBUTTONDOWN, kLeft + 5);
        Mouse(win::WM_LBUTTONUP, kLeft + 5);
        win::AdvanceManualClockBy(1000);
        DGSetItemText(palette, edit, GS::UniString::FromUtf8(text));
        DGEditTextSetSelection(palette, edit, start, end);
        heard.lines.clear();
    }
};

TEST_F(DGWindowedEdit, PressesAndKeysPlaceTheCaretAndChangeTheTextThroughTheEditsMessages)
{
    const int16_t edit = AddEdit(0);
    heard.refused = 'x';
    // Emptied once before the cases, so a paste can only bring back what a case cut or copied
    // itself.
    win::SetClipboardText("");
    const std::vector<std::string> change{"change"}, none{};
    // Each case starts from its own text and selection in the same edit. The cut, for example,
    // takes "one " from "one two", and pasting it after "two" gives "twoone " with the caret at 7
    // and two changes, while the copy changes the text only once, by its paste.
    const struct {
        const char* what;
        const char* text;
        int32_t start, end;
        std::vector<std::string> steps;
        const char* result;
        std::pair<int32_t, int32_t> selection;
        std::vector<std::string> heard;
    } cases[] = {
        {"a click places the caret", "one two", 0, 0, {"click 2"}, "one two", {2, 2}, none},
        {"shift and a click extend", "one two", 0, 0, {"click 1", "shift+click 5"}, "one two", {1, 5}, none},
        {"a double click selects a word", "one two", 0, 0, {"double 5"}, "one two", {4, 7}, none},
        {"a click and then a double click keep the word", "one two", 0, 0, {"triple 5"}, "one two", {4, 7}, none},
        {"a drag selects", "one two", 0, 0, {"drag 1 5"}, "one two", {1, 5}, none},
        {"shift and right extend, left collapses",
         "one two",
         3,
         3,
         {"key shift+right", "key shift+right", "key left"},
         "one two",
         {3, 3},
         none},
        {"end, then shift and home", "one two", 2, 2, {"key end", "key shift+home"}, "one two", {0, 7}, none},
        {"backspace removes the selection", "one two", 0, 4, {"key back"}, "two", {0, 0}, change},
        {"backspace removes the character before", "one two", 3, 3, {"key back"}, "on two", {2, 2}, change},
        {"delete removes the character after", "one two", 3, 3, {"key delete"}, "onetwo", {3, 3}, change},
        {"backspace at the start changes nothing", "one", 0, 0, {"key back"}, "one", {0, 0}, none},
        {"a typed character replaces the selection",
         "one two",
         4,
         7,
         {"type 2"},
         "one 2",
         {5, 5},
         {"filter 2", "change"}},
        {"a refused character changes nothing", "one two", 4, 7, {"type x"}, "one two", {4, 7}, {"filter x"}},
        {"ctrl and a select all", "one two", 2, 2, {"key ctrl+a"}, "one two", {0, 7}, none},
        {"a cut pasted at the end",
         "one two",
         0,
         4,
         {"key ctrl+x", "key end", "key ctrl+v"},
         "twoone ",
         {7, 7},
         {"change", "change"}},
        {"a copy pasted at the start",
         "one two",
         4,
         7,
         {"key ctrl+c", "key home", "key ctrl+v"},
         "twoone two",
         {3, 3},
         change},
        {"backspace takes a whole character",
         "a\xC3\xB1"
         "b",
         2,
         2,
         {"key back"},
         "ab",
         {1, 1},
         change},
        {"left steps over a whole character",
         "a\xC3\xB1"
         "b",
         3,
         3,
         {"key left", "key left", "type x"},
         "a\xC3\xB1"
         "b",
         {1, 1},
         {"filter x"}},
        {"return in an edit of one line types nothing", "one", 3, 3, {"key return"}, "one", {3, 3}, none},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        Prepare(edit, each.text, each.start, each.end);
        for (const std::string& step : each.steps) Step(edit, step);
        EXPECT_EQ(dg::FindItem(palette, edit)->text, each.result);
        EXPECT_EQ(Selection(edit), each.selection);
        EXPECT_EQ(heard.lines, each.heard);
    }
    // Characters beyond ASCII are typed as UTF-8, one character each.
    Prepare(edit, "a", 1, 1);
    for (win::WPARAM character : {0xE9u, 0x20ACu}) win::PostMessageW(window, win::WM_CHAR, character, 1);
    Pump();
    EXPECT_EQ(dg::FindItem(palette, edit)->text, "a\xC3\xA9\xE2\x82\xAC");
    // The text is 1 + 2 + 3 = 6 bytes long, yet the caret stands at 3.
    EXPECT_EQ(Selection(edit), std::make_pair(3, 3));
    // The typing is the edit's, which its undo takes back.
    Prepare(edit, "one", 3, 3);
    Type("s");
    DGEditTextUndo(palette, edit);
    EXPECT_EQ(dg::FindItem(palette, edit)->text, "one");
}

TEST_F(DGWindowedEdit, AKeyAHandlerTakesNeverReachesTheEdit)
{
    const int16_t edit = AddEdit(0);
    TakingHandler handler;
    handler.takes = DG::Key::Back;
    DG::LowLevelKeyboardHandler::InstallHandler(&handler);
    Prepare(edit, "one", 3, 3);
    Step(edit, "key back");
    // The handler takes Back alone, so this second key shows that the others still get through
    // while it is installed.
    Step(edit, "key left");
    EXPECT_EQ(dg::FindItem(palette, edit)->text, "one");
    EXPECT_EQ(Selection(edit), std::make_pair(2, 2)) << "the key no handler took moved the caret";
    // The handler lives on the stack and must be taken out before the test returns, or the dialog
    // manager would keep a pointer to a dead object.
    DG::LowLevelKeyboardHandler::RemoveHandler(&handler);
}

TEST_F(DGWindowedEdit, AnEditOfSeveralLinesTakesReturnAndMovesByLines)
{
    const int16_t edit = AddEdit(DG_ET_MULTILINE, 200, 60);
    Prepare(edit, "", 0, 0);
    Type("ab");
    Step(edit, "key return");
    Type("cd");
    EXPECT_EQ(dg::FindItem(palette, edit)->text, "ab\ncd");
    const struct {
        const char* key;
        std::pair<int32_t, int32_t> selection;
    } moves[] = {{"key up", {2, 2}}, {"key down", {5, 5}}, {"key home", {3, 3}}, {"key shift+up", {0, 3}}};
    // Each move starts where the one before ended, the first from 5, after "cd". Up keeps the
    // column and gives 2, down returns to 5, and home goes to 3 because the line break counts as
    // one character. With shift, 3 stays the fixed end and the caret reaches 0.
    for (const auto& move : moves) {
        SCOPED_TRACE(move.key);
        Step(edit, move.key);
        EXPECT_EQ(Selection(edit), move.selection);
    }
    // A press on the second line places the caret there.
    const int line = DG::Utils::LineHeight(0);
    // Text of several lines starts 2 pixels under the edit's top and is not centred, so this is
    // the middle of the second line. One character into it is 3 + 1 = 4.
    Mouse(win::WM_LBUTTONDOWN, At("cd", 1), kTop + 2 + line + line / 2);
    Mouse(win::WM_LBUTTONUP, At("cd", 1), kTop + 2 + line + line / 2);
    EXPECT_EQ(Selection(edit), std::make_pair(4, 4));
}

TEST_F(DGWindowedEdit, ANumberEditIsEditedAsItShowsItsValue)
{
    const int16_t edit = AddEdit(DG_ET_INTEGER);
    DGSetItemMinDouble(palette, edit, 0);
    DGSetItemMaxDouble(palette, edit, 10000);
    DGSetItemValLong(palette, edit, 12);
    // Prepare is not used because it would set the text; here the text must come from the value.
    // The 5 typed between 1 and 2 makes 152, which the limits allow.
    Mouse(win::WM_LBUTTONDOWN, At("12", 1));
    Mouse(win::WM_LBUTTONUP, At("12", 1));
    Type("5");
    EXPECT_EQ(dg::FindItem(palette, edit)->text, "152");
    EXPECT_EQ(DGGetItemValLong(palette, edit), 152);
}

// The window's picture shows the caret and the selection; the snapshot of the same dialog
// shows the edit as before.
TEST_F(DGWindowedEdit, TheWindowsPictureShowsTheCaretAndTheSelectionAndScrollsToTheCaret)
{
    const int16_t edit = AddEdit(0, 80);
    const std::string text = "one two";
    Prepare(edit, text, 2, 2);
    const int line = DG::Utils::LineHeight(0);
    // A single line is centred between the edit's borders: with a line height of 16 it starts at
    // 10 + 1 + (20 - 16) / 2 = 13.
    const int textTop = kTop + 1 + (22 - 2 - line) / 2;
    // True only if the whole height of the line has the colour at x, which tells the caret from
    // the strokes of most letters.
    const auto column = [&](const dg::Picture& picture, int x, uint32_t colour) {
        for (int y = textTop; y < textTop + line; ++y)
            if (picture.At(x, y) != colour) return false;
        return true;
    };
    const auto count = [&](const dg::Picture& picture, int from, int to, uint32_t colour) {
        int found = 0;
        for (int y = kTop + 1; y < kTop + 21; ++y)
            for (int x = from; x < to; ++x) found += picture.At(x, y) == colour;
        return found;
    };
    const int caret = At(text, 2);
    EXPECT_TRUE(column(dg::detail::PaintDialogForWindow(palette), caret, kBlack)) << "the caret";
    // The same column is tested without the caret, so a black stroke of the text there cannot pass
    // for it.
    EXPECT_FALSE(column(dg::PaintDialog(palette), caret, kBlack)) << "the snapshot shows no caret";

    DGEditTextSetSelection(palette, edit, 4, 7);
    const dg::Picture shown = dg::detail::PaintDialogForWindow(palette);
    const int left = At(text, 4), right = At(text, 7);
    EXPECT_GT(count(shown, left, right, 0xFFFFFFFF), 0) << "white text on the highlight";
    // The letters and their smoothed edges take part of the area, so only more than half of the
    // selected line is required to be highlighted.
    EXPECT_GT(count(shown, left, right, kSelection), (right - left) * line / 2) << "the highlight";
    EXPECT_EQ(count(shown, kLeft + 1, left, kSelection), 0) << "nothing highlighted before it";
    EXPECT_EQ(count(dg::PaintDialog(palette), kLeft, kLeft + 80, kSelection), 0);

    // A text longer than the edit scrolls to keep the caret at its end in view, and a press
    // there lands near the end of the text.
    const std::string longer = "abcdefghijklmnopqrstuvwxyz";
    DGSetItemText(palette, edit, GS::UniString::FromUtf8(longer));
    DGEditTextSetSelection(palette, edit, 26, 26);
    const dg::Picture scrolled = dg::detail::PaintDialogForWindow(palette);
    // The last solid column found is kept; 0 means none, which the check below fails.
    int caretColumn = 0;
    for (int x = kLeft + 1; x < kLeft + 79; ++x)
        if (column(scrolled, x, kBlack)) caretColumn = x;
    EXPECT_GE(caretColumn, kLeft + 80 - 2 * kInset) << "the caret at the edit's right end";
    Mouse(win::WM_LBUTTONDOWN, kLeft + 80 - kInset - Width("z") / 2);
    Mouse(win::WM_LBUTTONUP, kLeft + 80 - kInset - Width("z") / 2);
    // Half a letter from the right end is nearest to the boundary after 25 or 26 characters. A
    // press that ignored the scrolling would give a far smaller number.
    EXPECT_GE(Selection(edit).first, 25);
}

TEST_F(DGWindowedEdit, ASlowSecondClickOnTheSelectedLabelEditsItInPlace)
{
    const int16_t tree = AddTree();
    // The edit opens with the whole label selected, so "type Box" replaces it, while a press after
    // "Cu" makes X land in the middle. A second quick click gives "open 1" instead of "begin 1",
    // and after a refusal the typing and the Return reach no label.
    const struct {
        const char* what;
        bool refused;
        std::vector<std::string> steps;
        const char* label;
        std::vector<std::string> heard;
    } cases[] = {
        {"typed over and ended by Return",
         false,
         {"click 1", "wait", "type Box", "key return"},
         "Box",
         {"selection", "begin 1", "end 1 Box"}},
        {"a press in the edit places its caret",
         false,
         {"click 1", "wait", "at 2", "type X", "key return"},
         "CuXbe",
         {"selection", "begin 1", "end 1 CuXbe"}},
        {"a press elsewhere ends it with the typed label",
         false,
         {"click 1", "wait", "key end", "key back", "elsewhere"},
         "Cub",
         {"selection", "begin 1", "end 1 Cub"}},
        {"Escape keeps the label",
         false,
         {"click 1", "wait", "type X", "key escape"},
         "Cube",
         {"selection", "begin 1", "end 1 Cube"}},
        {"a double click opens the row", false, {"click 1", "click 1", "wait"}, "Cube", {"selection", "open 1"}},
        {"a click on another row selects it", false, {"click 2", "wait"}, "Cube", {"selection"}},
        {"a refused edit shows none",
         true,
         {"click 1", "wait", "type X", "key return"},
         "Cube",
         {"selection", "begin 1"}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        RenewTree(tree);
        heard.refusesLabelEdits = each.refused;
        heard.lines.clear();
        for (const std::string& step : each.steps) TreeStep(tree, step);
        EXPECT_EQ(dg::FindTree(palette, tree)->Node(1)->text, each.label);
        EXPECT_EQ(heard.lines, each.heard);
        // No case may leave an edit open, whether it was ended, refused or never begun; the next
        // case needs a closed one.
        EXPECT_EQ(DGTreeViewGetEditedItem(palette, tree), DG_TVI_NONE);
    }
}

TEST_F(DGWindowedEdit, TheLabelEditsReturnAndEscapeGoToTheHandlersFirstAndADragSelects)
{
    const int16_t tree = AddTree();
    const struct {
        const char* what;
        // Return has no code in the handler's terms and comes through the KeyPressed without
        // arguments, so it has a setting of its own beside this one.
        int32_t takes;  // the special key a handler takes
        bool takesReturn;
        std::vector<std::string> steps;
        const char* label;
    } cases[] = {
        {"Escape taken by a handler leaves the edit open",
         DG::Key::Escape,
         false,
         {"type X", "key escape", "key return"},
         "X"},
        {"Return taken by a handler leaves the edit open",
         DG::Key::NoSpecial,
         true,
         {"type X", "key return", "key escape"},
         "Cube"},
        {"a drag over the label selects", DG::Key::NoSpecial, false, {"drag 1 3", "type Z", "key return"}, "CZe"},
        {"a drag back selects", DG::Key::NoSpecial, false, {"drag 3 1", "type Z", "key return"}, "CZe"},
        {"the pointer moved with no button held places nothing",
         DG::Key::NoSpecial,
         false,
         {"at 1", "hover 3", "type Z", "key return"},
         "CZube"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        RenewTree(tree);
        TakingHandler handler;
        handler.takes = each.takes;
        handler.takesUncoded = each.takesReturn;
        DG::LowLevelKeyboardHandler::InstallHandler(&handler);
        heard.lines.clear();
        // The slow click that opens the label edit runs with the handler already installed, and
        // must work in spite of it.
        for (const char* step : {"click 1", "wait"}) TreeStep(tree, step);
        for (const std::string& step : each.steps) TreeStep(tree, step);
        // Removed before the checks and before the handler goes out of scope at the end of this
        // round.
        DG::LowLevelKeyboardHandler::RemoveHandler(&handler);
        EXPECT_EQ(dg::FindTree(palette, tree)->Node(1)->text, each.label);
        // One "end" is expected in each case: a Return or Escape that a handler took sends none,
        // and the key that follows ends the edit.
        EXPECT_EQ(heard.lines, (std::vector<std::string>{"selection", "begin 1", std::string("end 1 ") + each.label}));
        EXPECT_EQ(DGTreeViewGetEditedItem(palette, tree), DG_TVI_NONE);
    }
}

// The add-on's own label edit opens the in-place edit too, its whole label selected, which
// the window's picture shows over the row; the snapshot only frames the label.
TEST_F(DGWindowedEdit, TheAddOnsLabelEditShowsInPlaceWithItsLabelSelected)
{
    const int16_t tree = AddTree();
    DGTreeViewEditItem(palette, tree, 2);
    // Looks at a band of 8 pixels around the middle of row 2, as wide as its label, so a highlight
    // on the selected first row is not counted.
    const auto highlighted = [&](const dg::Picture& picture) {
        int found = 0;
        for (int y = RowY(2) - 4; y < RowY(2) + 4; ++y)
            for (int x = LabelX("", 0); x < LabelX("Sphere", 6); ++x) found += picture.At(x, y) == kSelection;
        return found;
    };
    EXPECT_GT(highlighted(dg::detail::PaintDialogForWindow(palette)), 0);
    EXPECT_EQ(highlighted(dg::PaintDialog(palette)), 0);
    // Right collapses the selection to the label's end, so the s is added to "Sphere"; typed at
    // once it would replace the whole label.
    for (const char* step : {"key right", "type s", "key return"}) TreeStep(tree, step);
    EXPECT_EQ(dg::FindTree(palette, tree)->Node(2)->text, "Spheres");
    // The transcript was never emptied here, so this also shows that building the tree and
    // selecting a row from code send no "selection".
    EXPECT_EQ(heard.lines, (std::vector<std::string>{"begin 2", "end 2 Spheres"}));
}

}  // namespace

TEST_F(DGWindowedEdit, TabMovesTheFocusThroughTheShownEditsInReadingOrderWithTheirTextSelected)
{
    // Made out of reading order; a read-only, a disabled and a hidden edit take no focus.
    const auto add = [&](int16_t x, int16_t y, int16_t variant = 0) {
        const int16_t item = DGAppendDialogItem(palette, DG_ITM_EDITTEXT, variant, 0, x, y, 100, 22);
        DGShowItem(palette, item);
        return item;
    };
    const int16_t below = add(10, 60), first = add(10, 10), right = add(200, 10);
    add(200, 60, DG_ET_READONLY);
    DGDisableItem(palette, add(200, 100));
    DGHideItem(palette, add(10, 100));
    DGSetItemText(palette, right, GS::UniString::FromUtf8("höhe"));
    // The order is by rows from the top, then from the left: (10,10), (200,10), (10,60). The first
    // Tab comes with none of the edits focused and takes the first one; Tab goes from the last to
    // the first, and shift and Tab the other way.
    const struct {
        const char* keys;
        int16_t focused;
    } steps[] = {{"", first}, {"", right}, {"", below}, {"", first}, {"shift", below}, {"shift", right}};
    for (const auto& step : steps) {
        Key(win::VK_TAB, step.keys);
        int16_t dialog = 0, item = 0;
        ASSERT_TRUE(DGGetRealFocus(&dialog, &item));
        EXPECT_EQ(item, step.focused) << step.keys;
    }
    int32_t start = -1, end = -1;
    // The last step left the focus on this edit, going backwards, so its text is selected in that
    // direction too. Its ö takes two bytes, which makes 4 differ from the length of 5 in bytes.
    DGEditTextGetSelection(palette, right, &start, &end);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 4) << "the whole text, in characters";
}
