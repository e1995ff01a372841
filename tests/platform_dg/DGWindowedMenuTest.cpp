// A right click's context menu in the windowed mode as a person walks its sub-menus: each
// sub-menu opens in a window of its own beside its title when the pointer rests on the title,
// a press on it or Right; the pointer over another row of the parent closes it, Left and
// Escape close one level, and a press on a command of any level picks its number while one
// beside every level picks none. The pointer's row is shown marked.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/dg/DGDialogs.h"
#include "platform/dg/DGMenu.h"
#include "platform/dg/DGTextSize.h"
#include "platform/win/WinInput.h"
#include "platform/win/WinMessageLoop.h"
#include "platform/win/WinWindow.h"
#include "tests/platform_dg/WindowedFixture.h"

namespace {

constexpr int kClickX = 20, kClickY = 20;  // the right click, in the palette's window
constexpr uint32_t kMarked = 0x0078D7;

struct Heard {
    const DG::Menu* menu = nullptr;
    std::vector<int32_t> picked;
    static int16_t Callback(int16_t message, int16_t, int16_t, DGUserData userData, DGMessageData data)
    {
        auto* self = reinterpret_cast<Heard*>(userData);
        if (message != DG_MSG_CONTEXTMENU || !self->menu) return 0;
        const auto* at = reinterpret_cast<const DGContextMenuMsgData*>(data);
        std::unique_ptr<DG::CommandEvent> picked(
            DG::ContextMenu(GS::UniString::FromUtf8("-"), *self->menu).Display({at->x, at->y}, false));
        self->picked.push_back(picked ? picked->CommandNumber() : 0);
        return 1;
    }
};

enum class Do { move, press, key, pressOutside, levels, marked };
struct Step {
    Do what;
    int level = 0;  // a level of the menu from 0, the root; for `levels` how many are open
    int row = 0;    // from 1
    win::UINT key = 0;
};
Step Move(int level, int row) { return {Do::move, level, row}; }
Step Press(int level, int row) { return {Do::press, level, row}; }
Step Key(win::UINT key) { return {Do::key, 0, 0, key}; }
Step Outside() { return {Do::pressOutside}; }
Step Levels(int open) { return {Do::levels, open}; }
Step Marked(int level, int row) { return {Do::marked, level, row}; }

// Walks the menu while the host's loop waits for the person, a step a turn of its timer; a
// step on a level waits until the level's window is open. It gives up (a press beside the
// menu) when a step never can be taken.
struct MenuPerson {
    win::HWND palette = nullptr;
    std::function<uint32_t(win::HWND, int, int)> pixel;  // as the screen shows it
    std::vector<Step> steps;
    size_t done = 0;
    int idle = 0;
    std::vector<std::string> failures;
    win::UINT_PTR timer = 0;

    static MenuPerson*& Current()
    {
        static MenuPerson* current = nullptr;
        return current;
    }
    static int RowHeight() { return DG::Utils::LineHeight(0) + 4; }
    static int RowMiddle(int row) { return 1 + (row - 1) * RowHeight() + RowHeight() / 2; }
    static bool IsMenuWindow(win::HWND window, win::HWND palette, win::HWND parent)
    {
        return window && window != palette && window != parent;
    }
    // The level's window: the root's at the right click, a sub-menu's beside its parent.
    win::HWND LevelWindow(int level) const
    {
        win::POINT at{kClickX + 3, kClickY + 3};
        win::ClientToScreen(palette, &at);
        win::HWND window = win::WindowFromPoint(at);
        if (!IsMenuWindow(window, palette, nullptr)) return nullptr;
        for (int deeper = 1; deeper <= level; ++deeper) {
            win::RECT size{};
            win::GetClientRect(window, &size);
            win::POINT origin{0, 0};
            win::ClientToScreen(window, &origin);
            win::HWND found = nullptr;
            for (int y = 3; y < size.bottom && !found; y += RowHeight() / 2) {
                win::HWND beside = win::WindowFromPoint({origin.x + size.right + 3, origin.y + y});
                if (IsMenuWindow(beside, palette, window)) found = beside;
            }
            if (!found) return nullptr;
            window = found;
        }
        return window;
    }
    // Takes the step; false when it must wait.
    bool Take(const Step& step)
    {
        const std::string where = "step " + std::to_string(done + 1) + ": ";
        switch (step.what) {
        case Do::key: win::InjectKey(palette, win::WM_KEYDOWN, step.key); return true;
        case Do::pressOutside:
            win::InjectMouse(palette, win::WM_LBUTTONDOWN, 390, 290, 0);
            win::InjectMouse(palette, win::WM_LBUTTONUP, 390, 290, 0);
            return true;
        case Do::levels:
            if (!LevelWindow(step.level - 1) || LevelWindow(step.level))
                failures.push_back(where + "not " + std::to_string(step.level) + " levels open");
            return true;
        default: break;
        }
        const win::HWND window = LevelWindow(step.level);
        if (!window) return false;
        if (step.what == Do::marked) {
            if (pixel(window, 2, RowMiddle(step.row)) != kMarked) failures.push_back(where + "the row is not marked");
            return true;
        }
        const win::UINT message = step.what == Do::move ? win::WM_MOUSEMOVE : win::WM_LBUTTONDOWN;
        win::InjectMouse(window, message, 5, RowMiddle(step.row), 0);
        return true;
    }
    static void Tick(win::HWND, win::UINT, win::UINT_PTR, win::DWORD)
    {
        MenuPerson& self = *Current();
        if (!self.LevelWindow(0)) return;  // not open yet, or closed
        if (self.done < self.steps.size() && self.Take(self.steps[self.done])) {
            ++self.done;
            self.idle = 0;
        } else if (++self.idle > 200) {
            self.failures.push_back("gave up at step " + std::to_string(self.done + 1));
            win::InjectMouse(self.palette, win::WM_LBUTTONDOWN, 390, 290, 0);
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

using DGWindowedMenu = tsltest::WindowedPaletteTest<Heard>;

TEST_F(DGWindowedMenu, SubMenusOpenInWindowsOfTheirOwnAndAPressOnAnyLevelPicksItsCommand)
{
    const int16_t button = DGAppendDialogItem(palette, DG_ITM_BUTTON, 0, 0, 10, 10, 80, 24);
    DGShowItem(palette, button);

    // One; a separator; More: {Two; Deeper: {Three}; Off, disabled}; Four.
    auto command = [](int number, const char* text) {
        return std::make_unique<DG::CommandDescriptor>(DG::Command(number), GS::UniString::FromUtf8(text),
                                                       GS::UniString(), true, 0);
    };
    const auto one = command(11, "One"), off = command(12, "Off"), two = command(13, "Two"),
               three = command(14, "Three"), four = command(15, "Four");
    off->SetStatus(false);
    DG::Menu root(GS::UniString::FromUtf8("Menu")), more(GS::UniString::FromUtf8("More")),
        deeper(GS::UniString::FromUtf8("Deeper"));
    deeper.AddMenuItem(DG::MenuSimpleItem(*three));
    more.AddMenuItem(DG::MenuSimpleItem(*two));
    more.AddMenuItem(DG::MenuPopupItem(deeper));
    more.AddMenuItem(DG::MenuSimpleItem(*off));
    root.AddMenuItem(DG::MenuSimpleItem(*one));
    root.AddMenuItem(DG::MenuSeparatorItem());
    root.AddMenuItem(DG::MenuPopupItem(more));
    root.AddMenuItem(DG::MenuSimpleItem(*four));
    heard.menu = &root;

    const struct {
        const char* what;
        std::vector<Step> steps;
        int32_t command;
    } cases[] = {
        {"the pointer on a title opens its sub-menu, where a press picks", {Move(0, 3), Marked(0, 3), Press(1, 1)}, 13},
        {"two levels down", {Move(0, 3), Move(1, 2), Levels(3), Marked(1, 2), Press(2, 1)}, 14},
        {"a press on a title opens it", {Press(0, 3), Press(1, 1)}, 13},
        {"the pointer over another row of the parent closes it",
         {Move(0, 3), Levels(2), Move(0, 4), Levels(1), Marked(0, 4), Press(0, 4)},
         15},
        {"a disabled command picks nothing, a press on a title of a sub-menu opens the next",
         {Press(0, 3), Press(1, 3), Levels(2), Press(1, 2), Press(2, 1)},
         14},
        {"a command of the root with a sub-menu open", {Move(0, 3), Levels(2), Press(0, 1)}, 11},
        {"Down marks rows past the separator, Right opens the sub-menu and Return picks",
         {Key(win::VK_DOWN), Key(win::VK_DOWN), Marked(0, 3), Key(win::VK_RIGHT), Levels(2), Marked(1, 1),
          Key(win::VK_RETURN)},
         13},
        {"Left closes one level, Escape the next and then the root",
         {Move(0, 3), Move(1, 2), Levels(3), Key(win::VK_LEFT), Levels(2), Key(win::VK_ESCAPE), Levels(1),
          Key(win::VK_LEFT), Levels(1), Key(win::VK_ESCAPE)},
         0},
        {"a press beside every level dismisses them all", {Move(0, 3), Move(1, 2), Levels(3), Outside()}, 0},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        heard.picked.clear();
        MenuPerson person;
        person.palette = window;
        person.pixel = [this](win::HWND of, int x, int y) { return Pixel(of, x, y); };
        person.steps = each.steps;
        person.Start();
        win::InjectMouse(window, win::WM_RBUTTONDOWN, kClickX, kClickY, 0);
        win::InjectMouse(window, win::WM_RBUTTONUP, kClickX, kClickY, 0);
        Pump();
        EXPECT_EQ(person.done, each.steps.size());
        EXPECT_EQ(person.failures, std::vector<std::string>{});
        EXPECT_EQ(heard.picked, std::vector<int32_t>{each.command});
        EXPECT_FALSE(person.LevelWindow(0)) << "every level is closed";
    }
}

}  // namespace
