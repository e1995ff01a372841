// A context menu as a person answers it in the windowed mode: its items become the rows of a
// list window at the pointer, and each sub-menu a window of its own beside its title (which
// shows an arrow), opened by the pointer resting on the title, a press on it or Right; the
// pointer over another row of the parent closes it again, Left or Escape closes one level,
// Up and Down mark a row and Return takes it. The host's loop waits until a press picks a
// command of any level or one beside every level dismisses the menu.
#include <algorithm>
#include <utility>

#include "platform/dg/DGWindowed.h"
#include "platform/dg/DGWindowedInternal.h"
#include "platform/win/WinInput.h"
#include "platform/win/WinPaint.h"
#include "platform/win/WinWindow.h"
#include "platform/win/WinWindowDisplay.h"

namespace dg::detail {

namespace {

constexpr size_t kMaxDepth = 16;  // sub-menus nested deeper do not open

struct Level {
    const DG::Menu* menu = nullptr;
    RowList list;
    int32_t openedBy = 0;  // the row of the level before, whose sub-menu this is
};

struct OpenMenu {
    std::vector<Level> levels;  // the root first
    int32_t picked = 0;         // the command a press picked; 0: none
};

OpenMenu& TheMenu()
{
    static OpenMenu menu;
    return menu;
}

const DG::MenuItem* ItemAtRow(const Level& level, int32_t row)
{
    const auto& items = level.menu->Items();
    return row >= 1 && static_cast<size_t>(row) <= items.size() ? &items[static_cast<size_t>(row) - 1] : nullptr;
}

const DG::Menu* SubMenuAt(const Level& level, int32_t row)
{
    const DG::MenuItem* item = ItemAtRow(level, row);
    return item && item->GetKind() == DG::MenuItem::Kind::popup ? item->Popup() : nullptr;
}

// The command a press on the row picks: an enabled one's number, else 0.
int32_t CommandAt(const Level& level, int32_t row)
{
    const DG::MenuItem* item = ItemAtRow(level, row);
    if (!item || item->GetKind() != DG::MenuItem::Kind::simple || !item->Descriptor()->IsEnabled()) return 0;
    return item->Descriptor()->CommandNumber();
}

RowList RowsOf(const DG::Menu& menu)
{
    RowList list;
    for (const DG::MenuItem& item : menu.Items()) {
        std::string text;
        bool grey = false, arrow = false;
        switch (item.GetKind()) {
        case DG::MenuItem::Kind::separator: break;
        case DG::MenuItem::Kind::popup:
            text = item.Popup()->Title().ToUtf8();
            arrow = true;
            break;
        case DG::MenuItem::Kind::simple: {
            const DG::CommandDescriptor& command = *item.Descriptor();
            text = (command.IsChecked() ? "\xE2\x80\xA2 " : "") + command.Text().ToUtf8();  // a bullet
            grey = !command.IsEnabled();
            break;
        }
        }
        list.rows.push_back(std::move(text));
        list.grey.push_back(grey);
        list.arrows.push_back(arrow);
    }
    return list;
}

void CloseLevelsAfter(size_t level)
{
    std::vector<Level>& levels = TheMenu().levels;
    while (levels.size() > level + 1) {
        HideRowList(levels.back().list);
        levels.pop_back();
    }
}

bool OpenLevel(const DG::Menu& menu, win::POINT at, int32_t openedBy)
{
    Level level{&menu, RowsOf(menu), openedBy};
    if (level.list.rows.empty() || !ShowRowList(level.list, at, 0, 0)) return false;
    TheMenu().levels.push_back(std::move(level));
    return true;
}

void Mark(Level& level, int32_t row)
{
    if (row >= 1 && level.list.rows[static_cast<size_t>(row) - 1].empty()) row = 0;  // a separator
    if (level.list.marked == row) return;
    level.list.marked = row;
    DrawRowList(level.list);
}

// Opens the sub-menu of the level's row beside the row (beside the level's left edge when it
// would pass the screen's right edge), unless it is open already.
void OpenSubMenu(size_t level, int32_t row)
{
    std::vector<Level>& levels = TheMenu().levels;
    const DG::Menu* subMenu = SubMenuAt(levels[level], row);
    if (!subMenu || level + 1 >= kMaxDepth) return;
    if (levels.size() > level + 1 && levels[level + 1].openedBy == row) return;
    CloseLevelsAfter(level);
    const RowList& parent = levels[level].list;
    win::POINT origin{0, 0};
    win::ClientToScreen(parent.window, &origin);
    const win::POINT at{origin.x + parent.width, origin.y + (row - 1) * parent.rowHeight};
    if (!OpenLevel(*subMenu, at, row)) return;
    const RowList& opened = levels.back().list;
    if (int screenWidth = 0, screenHeight = 0;
        win::GetScreenSize(&screenWidth, &screenHeight) && at.x + opened.width > screenWidth) {
        win::POINT top{0, 0};
        win::ClientToScreen(opened.window, &top);  // moved up by a screen bottom near
        win::SetWindowPos(opened.window, nullptr, std::max<win::LONG>(0, origin.x - opened.width), top.y, 0, 0,
                          win::SWP_NOSIZE | win::SWP_NOZORDER);
    }
}

// The pointer over a row: it is marked, a sub-menu of another row closes and its own opens.
void Hover(size_t level, int32_t row)
{
    std::vector<Level>& levels = TheMenu().levels;
    Mark(levels[level], row);
    if (levels.size() > level + 1 && levels[level + 1].openedBy != row) CloseLevelsAfter(level);
    OpenSubMenu(level, row);
}

// A press on a row picks its command, or opens its sub-menu; a separator or disabled command
// does nothing.
void Press(size_t level, int32_t row)
{
    if (const int32_t command = CommandAt(TheMenu().levels[level], row)) {
        DismissContextMenu();
        TheMenu().picked = command;
        return;
    }
    Hover(level, row);
}

// The next row from the marked one in that direction that is no separator; the marked one
// at either end.
int32_t StepMark(const RowList& list, int32_t step)
{
    const int32_t rows = static_cast<int32_t>(list.rows.size());
    for (int32_t row = list.marked + step; row >= 1 && row <= rows; row += step)
        if (!list.rows[static_cast<size_t>(row) - 1].empty()) return row;
    return list.marked;
}

// The keys act on the newest level.
void Key(win::WPARAM key)
{
    std::vector<Level>& levels = TheMenu().levels;
    const size_t newest = levels.size() - 1;
    Level& level = levels.back();
    switch (key) {
    case win::VK_ESCAPE:
        if (newest == 0) {
            DismissContextMenu();
        } else {
            CloseLevelsAfter(newest - 1);
        }
        return;
    case win::VK_LEFT:
        if (newest > 0) CloseLevelsAfter(newest - 1);
        return;
    case win::VK_UP: Mark(level, StepMark(level.list, -1)); return;
    case win::VK_DOWN: Mark(level, StepMark(level.list, 1)); return;
    case win::VK_RIGHT:
        if (!SubMenuAt(level, level.list.marked)) return;
        OpenSubMenu(newest, level.list.marked);
        if (levels.size() > newest + 1) Mark(levels.back(), StepMark(levels.back().list, 1));
        return;
    case win::VK_RETURN: Press(newest, level.list.marked); return;
    default: return;
    }
}

}  // namespace

bool ContextMenuMessage(win::HWND window, win::UINT message, win::WPARAM wParam, win::LPARAM lParam)
{
    std::vector<Level>& levels = TheMenu().levels;
    if (levels.empty()) return false;
    const auto shown =
        std::find_if(levels.begin(), levels.end(), [&](const Level& each) { return each.list.window == window; });
    if (shown != levels.end()) {
        const size_t level = static_cast<size_t>(shown - levels.begin());
        const int32_t row = RowListRowAt(shown->list, win::GET_Y_LPARAM(lParam));
        switch (message) {
        case win::WM_PAINT:
            DrawRowList(shown->list);
            win::ValidateRect(window, nullptr);
            break;
        case win::WM_MOUSEMOVE: Hover(level, row); break;
        case win::WM_LBUTTONDOWN: Press(level, row); break;
        default: break;
        }
        return true;
    }
    switch (message) {
    case win::WM_LBUTTONDOWN:
    case win::WM_RBUTTONDOWN:
    case win::WM_MBUTTONDOWN: DismissContextMenu(); return true;
    case win::WM_KEYDOWN: Key(wParam); return true;
    case win::WM_LBUTTONUP:
    case win::WM_RBUTTONUP:
    case win::WM_MBUTTONUP:
    case win::WM_MOUSEWHEEL:
    case win::WM_KEYUP:
    case win::WM_CHAR: return true;  // the menu has the input while it is open
    default: return false;
    }
}

void RaiseContextMenu()
{
    for (const Level& level : TheMenu().levels) RaiseRowList(level.list);
}

void DismissContextMenu()
{
    for (Level& level : TheMenu().levels) HideRowList(level.list);
    TheMenu().levels.clear();
}

int32_t RunContextMenuWindow(const DG::Menu& root)
{
    DismissContextMenu();
    TheMenu().picked = 0;
    win::POINT pointer{0, 0};
    win::GetCursorPos(&pointer);
    if (!OpenLevel(root, pointer, 0)) return 0;
    while (!TheMenu().levels.empty()) WaitForPerson();
    return std::exchange(TheMenu().picked, 0);
}

}  // namespace dg::detail
