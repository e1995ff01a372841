// The dialog manager's windowed mode on an X display: pointer and key input on a palette's
// window reaches its items and callback as the scripted user's actions do (clicks, check boxes,
// a pop-up's list in a window of its own, typing into the clicked edit after its filter
// message, a tab page's items, list rows, splitter drags, the wheel), input to other windows
// waits while a modal dialog is up, a modal dialog stays until the person answers it, the
// open dialog and an alert are answered in their windows, and a right click's context menu is
// answered in its rows at the pointer; sliders, scroll bars and spins are tracked.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/dg/DGAlert.h"
#include "platform/dg/DGDialogs.h"
#include "platform/dg/DGFileDialogs.h"
#include "platform/dg/DGKeyboard.h"
#include "platform/dg/DGMenu.h"
#include "platform/dg/DGMouse.h"
#include "platform/dg/DGPopUp.h"
#include "platform/dg/DGScriptedUser.h"
#include "platform/dg/DGScrollBar.h"
#include "platform/dg/DGState.h"
#include "platform/dg/DGTabControl.h"
#include "platform/dg/DGTextSize.h"
#include "platform/dg/DGUserAnswers.h"
#include "platform/win/WinFiles.h"
#include "platform/win/WinInput.h"
#include "platform/win/WinMessageLoop.h"
#include "platform/win/WinWindow.h"
#include "tests/platform_dg/WindowedFixture.h"

namespace {

struct Heard {
    std::vector<std::string> lines;
    char refused = 0;                // the character the filter message refuses
    const DG::Menu* menu = nullptr;  // shown on a right click
    static int16_t Callback(int16_t message, int16_t dialogId, int16_t item, DGUserData userData, DGMessageData data)
    {
        auto* self = reinterpret_cast<Heard*>(userData);
        const std::string where = " " + std::to_string(dialogId) + " " + std::to_string(item);
        switch (message) {
        case DG_MSG_CLICK: self->lines.push_back("click" + where); break;
        case DG_MSG_DOUBLECLICK: self->lines.push_back("doubleclick" + where); break;
        case DG_MSG_CHANGE: self->lines.push_back("change" + where); break;
        case DG_MSG_TRACK: self->lines.push_back("track" + where); break;
        case DG_MSG_FILTERCHAR: {
            const uint32_t key = reinterpret_cast<const DGFilterCharMsgData*>(data)->key;
            self->lines.push_back("filter" + where + " " + std::string(1, static_cast<char>(key)));
            return key == static_cast<uint32_t>(self->refused) ? 1 : 0;
        }
        case DG_MSG_SPLITTER: {
            const auto* drag = reinterpret_cast<const DGSplitterMsgData*>(data);
            self->lines.push_back("splitter" + where + " " + std::to_string(drag->phase) + " " +
                                  std::to_string(drag->position));
            break;
        }
        case DG_MSG_CONTEXTMENU: {
            if (!self->menu) break;
            const auto* at = reinterpret_cast<const DGContextMenuMsgData*>(data);
            std::unique_ptr<DG::CommandEvent> picked(
                DG::ContextMenu(GS::UniString::FromUtf8("-"), *self->menu).Display({at->x, at->y}, false));
            self->lines.push_back("menu" + where + " " + std::to_string(picked ? picked->CommandNumber() : 0));
            return 1;
        }
        case DG_MSG_WHEELTRACK: {
            const auto* wheel = reinterpret_cast<const DGWheelMsgData*>(data);
            if (wheel->phase == 1) self->lines.push_back("wheel" + where + " " + std::to_string(wheel->steps));
            break;
        }
        default: break;
        }
        return 0;
    }
};

class DGWindowed : public tsltest::WindowedPaletteTest<Heard> {
protected:
    explicit DGWindowed(tsltest::WindowedOptions chosen = {}) : WindowedPaletteTest(chosen) {}
    int16_t Add(int16_t type, int16_t variant, int16_t x, int16_t y, int16_t width, int16_t height, int16_t dialog = 0)
    {
        const int16_t item = DGAppendDialogItem(dialog ? dialog : palette, type, variant, 0, x, y, width, height);
        DGShowItem(dialog ? dialog : palette, item);
        return item;
    }
    std::string Text(int16_t item) const { return dg::FindItem(palette, item)->text; }
    std::string Where(int16_t dialog, int16_t item) const
    {
        return " " + std::to_string(dialog) + " " + std::to_string(item);
    }
};

TEST_F(DGWindowed, ClicksReachTheItemsAsTheScriptedUsersDo)
{
    const int16_t button = Add(DG_ITM_BUTTON, 0, 10, 10, 80, 24);
    const int16_t check = Add(DG_ITM_CHECKBOX, 1, 10, 40, 80, 20);
    Add(DG_ITM_STATICTEXT, 0, 10, 70, 80, 20);
    const int16_t list = Add(DG_ITM_LISTVIEW, 0, 100, 10, 120, 100);
    for (const char* row : {"one", "two", "three"}) DGAppendListEntry(palette, list, GS::UniString::FromUtf8(row));
    const int32_t row = DG::Utils::LineHeight(0) + 2;
    const struct {
        const char* what;
        int x, y, dx;
        std::vector<std::string> heard;
    } cases[] = {
        {"a button", 50, 20, 0, {"click" + Where(palette, button)}},
        {"a check box", 20, 50, 0, {"click" + Where(palette, check)}},
        {"a press let go beside the button", 50, 20, 100, {}},
        {"a static text", 20, 80, 0, {}},
        {"the second row of a list", 120, 11 + row + row / 2, 0, {"change" + Where(palette, list)}},
        {"nothing", 300, 250, 0, {}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        heard.lines.clear();
        Click(window, each.x, each.y, each.dx);
        EXPECT_EQ(heard.lines, each.heard);
    }
    EXPECT_EQ(dg::FindItem(palette, check)->value, 1.0) << "the click turned it over";
    EXPECT_EQ(dg::FindItem(palette, list)->value, 2.0);
}

TEST_F(DGWindowed, TypingGoesToTheClickedEditAfterItsFilterMessage)
{
    const int16_t edit = Add(DG_ITM_EDITTEXT, 0, 10, 10, 120, 22);
    const int16_t other = Add(DG_ITM_EDITTEXT, 0, 10, 40, 120, 22);
    heard.refused = 'x';
    Type("lost");  // no edit has the focus
    EXPECT_EQ(Text(edit), "");
    Click(window, 20, 20);
    Type("axb");
    EXPECT_EQ(Text(edit), "ab") << "the refused character stays out";
    EXPECT_EQ(heard.lines.front(), "filter" + Where(palette, edit) + " a");
    EXPECT_EQ(heard.lines.back(), "change" + Where(palette, edit));
    win::InjectKey(window, win::WM_KEYDOWN, win::VK_BACK);
    Pump();
    EXPECT_EQ(Text(edit), "a");
    Click(window, 20, 50);
    Type("c");
    EXPECT_EQ(Text(edit), "a");
    EXPECT_EQ(Text(other), "c");
}

TEST_F(DGWindowed, APopUpsListOpensInAWindowOfItsOwnAndAPressOnARowChoosesIt)
{
    const int16_t popUp = Add(DG_ITM_POPUPCONTROL, 0, 10, 10, 100, 22);
    int16_t index = 0;
    for (const char* entry : {"Top", "Front", "Perspective"}) {
        DGPopUpInsertItem(palette, popUp, ++index);
        DGPopUpSetItemText(palette, popUp, index, GS::UniString::FromUtf8(entry));
    }
    Click(window, 20, 20);
    win::POINT below{15, 32 + 1};
    win::ClientToScreen(window, &below);
    const win::HWND list = win::WindowFromPoint(below);
    ASSERT_NE(list, nullptr);
    ASSERT_NE(list, window) << "the list lies over the dialog";
    EXPECT_TRUE(heard.lines.empty()) << "opening it changes nothing";
    const int rowHeight = DG::Utils::LineHeight(0) + 4;
    win::InjectMouse(list, win::WM_LBUTTONDOWN, 5, 1 + 2 * rowHeight + rowHeight / 2, 0);
    Pump();
    EXPECT_EQ(heard.lines, std::vector<std::string>{"change" + Where(palette, popUp)});
    EXPECT_EQ(dg::FindItem(palette, popUp)->value, 3.0);
    EXPECT_FALSE(win::IsWindow(list)) << "the list closes";
}

TEST_F(DGWindowed, ATabPagesItemsSplitterDragsAndTheWheelReachTheirItems)
{
    const int16_t tabs = Add(DG_ITM_TABCONTROL, 0, 10, 10, 200, 150);
    DGTabControlInsertItem(palette, tabs, 1);
    DGTabControlSetItemText(palette, tabs, 1, GS::UniString::FromUtf8("Page"));
    const int16_t page = DGCreateBlankTabPage(palette, tabs, 1, 200, 120);
    const int16_t onPage = Add(DG_ITM_BUTTON, 0, 10, 10, 80, 24, page);
    const int16_t splitter = Add(DG_ITM_SPLITTER, 0, 250, 10, 6, 200);
    const int pageTop = DGTabControlGetClientRect(palette, tabs).top;
    Click(window, 10 + 20, pageTop + 20);
    Click(window, 252, 100, 30);
    win::InjectMouse(window, win::WM_MOUSEWHEEL, 50, pageTop + 20, -2 * win::WHEEL_DELTA);
    Pump();
    EXPECT_EQ(heard.lines,
              (std::vector<std::string>{"click" + Where(page, onPage), "splitter" + Where(palette, splitter) + " 0 280",
                                        "splitter" + Where(palette, splitter) + " 1 280",
                                        "wheel" + Where(page, onPage) + " -2"}));
}

// On the manual clock, so that a held scroll bar never waits long enough to repeat.
class DGWindowedTracked : public DGWindowed {
protected:
    DGWindowedTracked() : DGWindowed({.manualClock = true}) {}
};

TEST_F(DGWindowedTracked, SlidersAndScrollBarsTakeTheValueOfThePressAndASpinIsTrackedWhileHeldAndDragged)
{
    const int16_t slider = Add(DG_ITM_SLIDER, 0, 10, 10, 108, 20);
    const int16_t bar = Add(DG_ITM_SCROLLBAR, 0, 10, 40, 200, 14);
    for (int16_t item : {slider, bar}) DGSetItemMinLong(palette, item, 0);
    DGSetItemMaxLong(palette, slider, 10);
    DGSetItemMaxLong(palette, bar, 100);
    DGScrollBarSetPageSize(palette, bar, 10);
    // The slider's track runs 100 from a thumb's half in; the bar's thumb at 50 stands from
    // 91 to 109 of its length, between its ends of one thickness, and moves 180 over the range.
    // A drag's moves (across from the press) each give a track where the value changes.
    const struct {
        const char* what;
        int16_t item;
        int x, y;
        std::vector<int> moves;
        int dx;
        double value;
        size_t tracks;
    } cases[] = {
        {"the slider's middle", slider, 64, 15, {}, 0, 5, 1},
        {"the slider dragged beyond its end", slider, 64, 15, {}, 300, 10, 1},
        {"the slider dragged step by step", slider, 64, 15, {10, 20, 20}, 20, 7, 2},
        {"the slider dragged and let go further on", slider, 64, 15, {10}, 30, 8, 2},
        {"the bar's first end", bar, 15, 47, {}, 0, 49, 1},
        {"the bar's last end", bar, 205, 47, {}, 0, 51, 1},
        {"the bar's track before the thumb", bar, 40, 47, {}, 0, 40, 1},
        {"the bar's track after the thumb", bar, 160, 47, {}, 0, 60, 1},
        {"the bar's track held and moved onto the thumb", bar, 40, 47, {60}, 60, 40, 1},
        {"the bar's thumb clicked", bar, 105, 47, {}, 0, 50, 1},
        {"the bar's thumb dragged by where it was gripped", bar, 105, 47, {18, 36}, 36, 70, 2},
        {"the bar's thumb dragged beyond its end", bar, 105, 47, {300}, 300, 100, 1},
        {"the bar's thumb dragged back before its start", bar, 105, 47, {-60, -300}, -300, 0, 2},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        DGSetItemValLong(palette, each.item, 50);
        heard.lines.clear();
        win::InjectMouse(window, win::WM_LBUTTONDOWN, each.x, each.y, 0);
        Pump();
        for (int dx : each.moves) {
            win::InjectMouse(window, win::WM_MOUSEMOVE, each.x + dx, each.y, 0);
            Pump();
        }
        win::InjectMouse(window, win::WM_LBUTTONUP, each.x + each.dx, each.y, 0);
        Pump();
        EXPECT_EQ(dg::FindItem(palette, each.item)->value, each.value);
        std::vector<std::string> tracked;
        for (size_t track = 0; track < each.tracks; ++track)
            tracked.insert(tracked.end(), {"track" + Where(palette, each.item), "change" + Where(palette, each.item)});
        EXPECT_EQ(heard.lines, tracked);
    }

    // The spin's owner reads the mouse while it tracks: the press's height within the spin
    // tells its upper half from its lower one.
    const int16_t spin = Add(DG_ITM_SPIN, 0, 250, 10, 12, 22);
    heard.lines.clear();
    win::InjectMouse(window, win::WM_LBUTTONDOWN, 255, 15, 0);
    Pump();
    EXPECT_EQ(heard.lines, std::vector<std::string>{"track" + Where(palette, spin)}) << "tracked from the press";
    DGMousePosData mouse;
    DGGetMousePosition(palette, &mouse);
    EXPECT_EQ(mouse.vertical, 5);
    EXPECT_EQ(mouse.button, 1);
    // Dragged while held: the screen's height follows the pointer, which the spin steps by.
    DGMousePosData screen;
    DGGetMousePosition(0, &screen);
    win::InjectMouse(window, win::WM_MOUSEMOVE, 255, 45, 0);
    Pump();
    DGMousePosData dragged;
    DGGetMousePosition(0, &dragged);
    EXPECT_EQ(dragged.vertical, screen.vertical + 30);
    DGGetMousePosition(palette, &mouse);
    EXPECT_EQ(mouse.vertical, 35) << "from the spin's top";
    win::InjectMouse(window, win::WM_LBUTTONUP, 255, 45, 0);
    Pump();
    DGGetMousePosition(palette, &mouse);
    EXPECT_EQ(mouse.button, 0) << "let go";
    EXPECT_EQ(heard.lines.size(), 1u) << "the release clicks nothing";
}

TEST_F(DGWindowed, WhileAModalDialogIsUpOnlyItAndWhatOpensAfterItTakeInputAndItStaysUntilTheUserAnswers)
{
    const int16_t button = Add(DG_ITM_BUTTON, 0, 10, 10, 80, 24);
    // The modal dialog's callback plays the person: it opens a palette of its own, clicks the
    // palette behind it (which must not hear of it) and the one it opened (which must) and, a
    // few idle turns later, its own close box.
    struct Modal {
        Heard* heard = nullptr;
        win::HWND behind = nullptr;
        int16_t later = 0, laterButton = 0;
        int turns = 0;
        static int16_t Callback(int16_t message, int16_t dialogId, int16_t item, DGUserData userData, DGMessageData)
        {
            auto* self = reinterpret_cast<Modal*>(userData);
            if (message == DG_MSG_INIT) {
                DGEnableMessage(dialogId, 0, DG_MSG_NULL, true);
                self->later = DGCreateBlankDockablePalette(200, 100, 0, 0, 0, 0, &Heard::Callback,
                                                           reinterpret_cast<DGUserData>(self->heard), {});
                self->laterButton = DGAppendDialogItem(self->later, DG_ITM_BUTTON, 0, 0, 10, 10, 80, 24);
                DGShowItem(self->later, self->laterButton);
                DGShowModelessDialog(self->later, 0);
            }
            if (message == DG_MSG_NULL && ++self->turns == 3) {
                for (win::HWND target : {self->behind, DGGetDialogWindow(self->later)}) {
                    win::InjectMouse(target, win::WM_LBUTTONDOWN, 20, 20, 0);
                    win::InjectMouse(target, win::WM_LBUTTONUP, 20, 20, 0);
                }
            }
            if (message == DG_MSG_NULL && self->turns == 20)
                win::PostMessageW(DGGetDialogWindow(dialogId), win::WM_CLOSE, 0, 0);
            if (message == DG_MSG_CLICK && item == -1) return 7;  // the close box ends it with 7
            return 0;
        }
    } modal;
    modal.heard = &heard;
    modal.behind = window;
    EXPECT_EQ(DGBlankModalDialog(200, 100, 0, 0, 0, &Modal::Callback, reinterpret_cast<DGUserData>(&modal)), 7);
    EXPECT_GE(modal.turns, 20) << "it waited for the person instead of closing at once";
    EXPECT_EQ(heard.lines, std::vector<std::string>{"click" + Where(modal.later, modal.laterButton)})
        << "the palette behind it heard nothing, the one opened after it its click";
    heard.lines.clear();
    Click(window, 20, 20);
    EXPECT_EQ(heard.lines, std::vector<std::string>{"click" + Where(palette, button)});
}

// The person at a standard dialog or alert, which runs its own loop: a thread timer of that
// loop finds the window by its title and gives it the input once it is there.
struct Answerer {
    std::string title;
    std::string typed;   // typed, then Return
    int16_t button = 0;  // else a click on this button of the front dialog
    win::UINT_PTR timer = 0;
    static Answerer*& Current()
    {
        static Answerer* current = nullptr;
        return current;
    }
    static void Tick(win::HWND, win::UINT, win::UINT_PTR, win::DWORD)
    {
        Answerer& self = *Current();
        const win::HWND window = win::FindWindowA("#32770", self.title.c_str());
        if (!window) return;
        win::KillTimer(nullptr, self.timer);
        if (self.button != 0) {
            const DGRect box = dg::FindItem(dg::OpenDialogs().back(), self.button)->rect;
            win::InjectMouse(window, win::WM_LBUTTONDOWN, box.left + 2, box.top + 2, 0);
            win::InjectMouse(window, win::WM_LBUTTONUP, box.left + 2, box.top + 2, 0);
            return;
        }
        for (char c : self.typed) win::PostMessageW(window, win::WM_CHAR, static_cast<unsigned char>(c), 1);
        win::InjectKey(window, win::WM_KEYDOWN, win::VK_RETURN);
    }
    void Start()
    {
        Current() = this;
        timer = win::SetTimer(nullptr, 0, 20, &Tick);
    }
};

TEST_F(DGWindowed, TheOpenDialogTakesTheTypedPathAndAnAlertTheClickedButton)
{
    const DGTypePopupItem models{GS::UniString::FromUtf8("Models"), GS::UniString::FromUtf8("obj"), 0};
    Answerer file{"Open Model", "/models/chair.obj", 0, 0};
    file.Start();
    IO::Location chosen;
    ASSERT_TRUE(DGGetOpenFile(&chosen, 1, &models, nullptr, GS::UniString::FromUtf8("Open Model"), 0));
    EXPECT_EQ(chosen.ToPath().ToUtf8(), win::FromHostPath("/models/chair.obj")) << "named as the host names it";

    Answerer cancel{"Open Model", "", 2, 0};  // its "Cancel"
    cancel.Start();
    EXPECT_FALSE(DGGetOpenFile(&chosen, 1, &models, nullptr, GS::UniString::FromUtf8("Open Model"), 0));

    // A script's answer queued before the chooser answers it, with no window for a person.
    dg::UserAction scripted;
    scripted.kind = dg::UserActionKind::chooseFile;
    scripted.text = "models\\table.obj";
    dg::QueueUserAction(scripted);
    ASSERT_TRUE(DGGetOpenFile(&chosen, 1, &models, nullptr, GS::UniString::FromUtf8("Open Model"), 0));
    EXPECT_EQ(chosen.ToPath().ToUtf8(), "models\\table.obj");
    EXPECT_FALSE(dg::HasUserActions());

    Answerer alert{"Question", "", 2, 0};
    alert.Start();
    EXPECT_EQ(DGAlert(DG_WARNING, "Question", "Keep it?", "", "Keep", "Discard", ""), 2);
}

// The person at a context menu: a thread timer of the menu's loop waits for the menu's window
// at the pointer, then presses its rows (from 1; -1 beside it, on the palette) or Escape, a
// step a turn.
struct MenuPerson {
    win::HWND palette = nullptr;
    std::vector<int> steps;  // rows; 0: Escape
    size_t done = 0;
    win::UINT_PTR timer = 0;
    static MenuPerson*& Current()
    {
        static MenuPerson* current = nullptr;
        return current;
    }
    static void Tick(win::HWND, win::UINT, win::UINT_PTR, win::DWORD)
    {
        MenuPerson& self = *Current();
        win::POINT inside{0, 0};
        win::GetCursorPos(&inside);
        inside.x += 3;
        inside.y += 3;
        const win::HWND menu = win::WindowFromPoint(inside);
        if (!menu || menu == self.palette) return;  // not open yet, or closed
        if (self.done == self.steps.size()) return;
        const int step = self.steps[self.done++];
        const int rowHeight = DG::Utils::LineHeight(0) + 4;
        if (step == 0) {
            win::InjectKey(self.palette, win::WM_KEYDOWN, win::VK_ESCAPE);
        } else if (step < 0) {
            win::InjectMouse(self.palette, win::WM_LBUTTONDOWN, 390, 290, 0);
            win::InjectMouse(self.palette, win::WM_LBUTTONUP, 390, 290, 0);
        } else {
            win::InjectMouse(menu, win::WM_LBUTTONDOWN, 5, 1 + (step - 1) * rowHeight + rowHeight / 2, 0);
        }
    }
    void Start()
    {
        Current() = this;
        timer = win::SetTimer(nullptr, 0, 20, &Tick);
    }
    ~MenuPerson()
    {
        if (timer) win::KillTimer(nullptr, timer);
    }
};

TEST_F(DGWindowed, ARightClicksContextMenuIsAnsweredInItsRowsAtThePointer)
{
    const int16_t button = Add(DG_ITM_BUTTON, 0, 10, 10, 80, 24);
    DG::Menu root(GS::UniString::FromUtf8("Menu"));
    DG::Menu more(GS::UniString::FromUtf8("More"));
    DG::CommandDescriptor one(DG::Command(11), GS::UniString::FromUtf8("One"), {}, true, 0);
    DG::CommandDescriptor off(DG::Command(12), GS::UniString::FromUtf8("Off"), {}, true, 0);
    DG::CommandDescriptor two(DG::Command(13), GS::UniString::FromUtf8("Two"), {}, true, 0);
    off.SetStatus(false);
    two.SetState(true);
    more.AddMenuItem(DG::MenuSimpleItem(two));
    root.AddMenuItem(DG::MenuSimpleItem(one));
    root.AddMenuItem(DG::MenuSeparatorItem());
    root.AddMenuItem(DG::MenuSimpleItem(off));
    root.AddMenuItem(DG::MenuPopupItem(more));
    heard.menu = &root;
    // Rows: One, the separator, Off, More (its sub-menu's rows open in a window of their own).
    const struct {
        const char* what;
        std::vector<int> steps;
        int32_t command;
    } cases[] = {
        {"a command", {1}, 11},
        {"the separator, the disabled command and the sub-menu's title pick nothing", {2, 3, 4, 1}, 11},
        {"Escape", {0}, 0},
        {"a press beside the menu", {-1}, 0},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        heard.lines.clear();
        MenuPerson person{window, each.steps, 0, 0};
        person.Start();
        win::InjectMouse(window, win::WM_RBUTTONDOWN, 20, 20, 0);
        win::InjectMouse(window, win::WM_RBUTTONUP, 20, 20, 0);
        Pump();
        EXPECT_EQ(person.done, each.steps.size());
        EXPECT_EQ(heard.lines,
                  std::vector<std::string>{"menu" + Where(palette, button) + " " + std::to_string(each.command)})
            << "the press beside it reaches no item";
    }

    // A script's choice queued before answers the menu, with no window for a person.
    dg::UserAnswers& answers = dg::InstalledUserAnswers();
    const dg::UserAnswers installed = answers;
    answers.contextMenuChoiceQueued = [] { return true; };
    answers.contextMenu = [](const DG::Menu&, const DG::NativePoint&, bool) { return int32_t{12}; };
    std::unique_ptr<DG::CommandEvent> scripted(DG::ContextMenu(GS::UniString::FromUtf8("-"), root).Display({}, false));
    answers = installed;
    ASSERT_TRUE(scripted);
    EXPECT_EQ(scripted->CommandNumber(), 12);
}

}  // namespace
