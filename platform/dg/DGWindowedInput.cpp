// The person's pointer and keys over a dialog's window, turned into the scripted user's
// actions on its items, so that they reach the items and the dialog's callback as the host
// sends them: a press and release on an item clicks it (a check box, radio button, roll-down
// and list, tree, tab and pop-up rows as the scripted user's actions on them), a splitter is
// dragged, the wheel turns over the item under the pointer, a right click asks the item for its
// context menu, a press, drag, typed characters and editing keys go to the focused edit
// (DGWindowedEdit.cpp) and other keys to the keyboard handlers; Escape closes an open list or
// menu.
// While a modal dialog or alert is up only the newest one, and what opened after it, takes input.
#include <algorithm>

#include "platform/dg/DGCanvas.h"
#include "platform/dg/DGKeyboard.h"
#include "platform/dg/DGListBoxState.h"
#include "platform/dg/DGManager.h"
#include "platform/dg/DGMouse.h"
#include "platform/dg/DGScriptedUser.h"
#include "platform/dg/DGTabControl.h"
#include "platform/dg/DGWindowedEdit.h"
#include "platform/dg/DGWindowedInternal.h"
#include "platform/dg/DGWindowedLabelEdit.h"
#include "platform/dg/UC257.h"
#include "platform/dg/UCPopup.h"
#include "platform/dg/UCRollDown.h"
#include "platform/win/WinClock.h"
#include "platform/win/WinInput.h"
#include "platform/win/WinPaint.h"
#include "platform/win/WinWindowDisplay.h"

namespace dg::detail {

namespace {

// A split button's arrow part without a width of its own, as the painter draws it.
constexpr int32_t kArrowPart = 14;
// The split buttons' variant (DG_SPLITBUTTON_VARIANT; its header and the list box's both
// name their "every entry" constant DG_ALL_ITEMS, so they cannot be included together).
constexpr int16_t kSplitButtonVariant = 6;

struct Press {
    int16_t windowDialog = 0;
    HitItem hit;
    int32_t x = 0, y = 0;
};

struct LastClick {
    int16_t dialog = 0, item = 0;
    int32_t row = 0;
    int64_t time = 0;
};

Press& CurrentPress()
{
    static Press press;
    return press;
}

LastClick& PreviousClick()
{
    static LastClick last;
    return last;
}

DialogState* DialogOfWindow(win::HWND window)
{
    for (const auto& dialog : State().dialogs)
        if (dialog->kind != DialogKind::tabPage && dialog->window == window) return dialog.get();
    return nullptr;
}

// While a modal dialog or alert is up, the windows open before it wait: the newest one takes
// input, and so does a window that opened after it (a palette the dialog's own work opens, such
// as the layout editor over the dialog it edits), as a modal loop disables only what was there.
bool TakesInput(const DialogState& window)
{
    const auto& dialogs = State().dialogs;
    for (auto it = dialogs.rbegin(); it != dialogs.rend(); ++it) {
        if (it->get() == &window) return true;
        if ((*it)->kind == DialogKind::modal) return false;
    }
    return true;
}

// An alert or standard dialog answers no callback: its own loop reads the person's clicks
// on its buttons from the queue.
bool ReadsQueue(const DialogState& dialog) { return dialog.kind == DialogKind::modal && !dialog.callback; }

}  // namespace

void Act(const DialogState& window, const UserAction& action)
{
    if (ReadsQueue(window) && action.kind == UserActionKind::click) {
        QueueUserAction(action);
        return;
    }
    PerformUserAction(action, window.id);
    MarkForRedraw(window.id);
}

UserAction On(UserActionKind kind, int16_t dialog, int16_t item)
{
    UserAction action;
    action.kind = kind;
    action.dialogId = dialog;
    action.item = item;
    return action;
}

int32_t HeldKeyModifiers()
{
    int32_t modifiers = 0;
    if (win::GetKeyState(win::VK_SHIFT) & 0x8000) modifiers |= DG::Key::Shift;
    if (win::GetKeyState(win::VK_CONTROL) & 0x8000) modifiers |= DG::Key::Ctrl;
    return modifiers;
}

// Two clicks on one item (and row) in short succession.
bool SecondClick(int16_t dialog, int16_t item, int32_t row)
{
    LastClick& last = PreviousClick();
    const int64_t now = win::NowMilliseconds();
    const bool second =
        last.dialog == dialog && last.item == item && last.row == row && now - last.time <= kDoubleClickMilliseconds;
    last = second ? LastClick{} : LastClick{dialog, item, row, now};
    return second;
}

namespace {

void DropDownFor(int16_t windowDialog, const HitItem& hit, const ItemState& item)
{
    OpenDropDownFor(windowDialog, hit, item.entries, static_cast<int32_t>(item.value));
}

// The tab (from 1) of a tab control at a point of its strip; 0 between or below the tabs.
int32_t TabAt(int16_t dialog, const ItemState& control, const HitItem& hit, int32_t x, int32_t y)
{
    const int32_t pageTop = hit.top + (DGTabControlGetClientRect(dialog, control.id).top - control.rect.top);
    if (y >= pageTop) return 0;
    int32_t left = hit.left;
    for (size_t tab = 0; tab < control.entries.size(); ++tab) {
        const int32_t width = TextWidth(control.entries[tab], control.fontFlags) + 12;
        if (x >= left && x < left + width) return static_cast<int32_t>(tab) + 1;
        left += width;
    }
    return 0;
}

// A click in a list box chooses the row (a list box with columns: the cell) under it.
void ClickList(const DialogState& window, const HitItem& hit, const ItemState& item, int32_t x, int32_t y)
{
    const int32_t line = DG::Utils::LineHeight(item.fontFlags);
    if (item.list) {
        const ListBoxState& list = *item.list;
        const int32_t rowHeight = std::max(list.rowHeight > 0 ? static_cast<int32_t>(list.rowHeight) : line + 2, line);
        const int32_t rowsTop = hit.top + 1 + (list.HasHeader() ? rowHeight : 0);
        if (y < rowsTop) return;
        const int32_t row = std::max<int32_t>(list.scrollRow, 1) + (y - rowsTop) / rowHeight;
        if (row > static_cast<int32_t>(list.rows.size())) return;
        UserAction cell = On(UserActionKind::clickCell, hit.dialog, hit.item);
        cell.value = row;
        cell.dx = static_cast<int16_t>(list.ColumnAt(x - hit.left));
        Act(window, cell);
        if (SecondClick(hit.dialog, hit.item, row)) Act(window, On(UserActionKind::doubleClick, hit.dialog, hit.item));
        return;
    }
    const int32_t row = (y - hit.top - 1) / (line + 2) + 1;
    if (row < 1 || row > static_cast<int32_t>(item.entries.size())) return;
    UserAction choose = On(UserActionKind::chooseEntry, hit.dialog, hit.item);
    choose.value = row;
    Act(window, choose);
}

void Release(const DialogState& window, const Press& press, int32_t x, int32_t y)
{
    const HitItem& hit = press.hit;
    const ItemState* item = FindItem(hit.dialog, hit.item);
    if (!item || !item->enabled) return;
    if (item->type == DG_ITM_SPLITTER) {
        UserAction drag = On(UserActionKind::dragSplitter, hit.dialog, hit.item);
        const bool upright = item->rect.bottom - item->rect.top > item->rect.right - item->rect.left;
        drag.value = upright ? item->rect.left + (x - press.x) : item->rect.top + (y - press.y);
        Act(window, drag);
        return;
    }
    if (item->type == DG_ITM_TREEVIEW && ReleaseTree(window, *item, hit, press.x, press.y, x, y)) return;
    if (item->type == DG_ITM_SLIDER || item->type == DG_ITM_SCROLLBAR) {  // let go anywhere
        ReleaseTrack(window, *item, hit, press.x, press.y, x, y);
        return;
    }
    if (x < hit.left || x >= hit.right || y < hit.top || y >= hit.bottom) return;  // let go elsewhere: no click
    switch (item->type) {
    case DG_ITM_POPUPCONTROL: DropDownFor(window.id, hit, *item); return;
    case DG_ITM_TABCONTROL:
        if (const int32_t tab = TabAt(hit.dialog, *item, hit, x, y)) {
            UserAction choose = On(UserActionKind::chooseEntry, hit.dialog, hit.item);
            choose.value = tab;
            Act(window, choose);
        }
        return;
    case DG_ITM_TREEVIEW: ClickTree(window, hit, *item, x, y); return;
    case DG_ITM_LISTBOX: ClickList(window, hit, *item, x, y); return;
    case DG_ITM_LISTVIEW:  // its grid of items, or rows of entries as the painter draws it
        item->listView ? ClickListView(window, hit, *item, x, y) : ClickList(window, hit, *item, x, y);
        return;
    case DG_ITM_EDITTEXT:
    case DG_ITM_STATICTEXT:
    case DG_ITM_GROUPBOX:
    case DG_ITM_SEPARATOR:
    case DG_ITM_SPIN:  // it was tracked from its press
    case DG_ITM_USERITEM: return;
    default: break;
    }
    if (IsAttributePopUp(*item)) {
        OpenAttributeList(window.id, hit, *item);
        return;
    }
    if (item->type == DG_ITM_USERCONTROL && IsUserPopup(*item)) {
        DropDownFor(window.id, hit, *item);
        return;
    }
    const int32_t arrowPart = item->partWidth > 0 ? item->partWidth + 4 : kArrowPart;
    if (item->type == DG_ITM_BUTTON && item->variant == kSplitButtonVariant && x >= hit.right - arrowPart) {
        DropDownFor(window.id, hit, *item);
        return;
    }
    const bool twice = !IsRollDown(*item) && SecondClick(hit.dialog, hit.item, 0);
    Act(window, On(twice ? UserActionKind::doubleClick : UserActionKind::click, hit.dialog, hit.item));
}

// The modifier keys held, as the mouse reports them.
uint16_t MouseModifiers()
{
    uint16_t modifiers = 0;
    if (win::GetKeyState(win::VK_SHIFT) & 0x8000) modifiers |= DG_MOD_SHIFT;
    if (win::GetKeyState(win::VK_CONTROL) & 0x8000) modifiers |= DG_MOD_COMMAND;
    if (win::GetKeyState(win::VK_MENU) & 0x8000) modifiers |= DG_MOD_OPTION;
    return modifiers;
}

void ButtonDown(win::HWND windowHandle, const DialogState& window, int32_t x, int32_t y)
{
    SetMouseVertical(window.id, y);
    SetMouseModifiers(MouseModifiers());
    SetMouseButton(1);
    if (OpenDropDown().window) {  // a click beside an open list or menu closes it
        CloseDropDown();
        return;
    }
    if (PressLabelEdit(window, x, y)) return;
    const HitItem hit = ItemAt(window.id, x, y);
    CurrentPress() = {window.id, hit, x, y};
    if (hit.item == 0) return;
    win::SetCapture(windowHandle);
    const ItemState* item = FindItem(hit.dialog, hit.item);
    int16_t focusDialog = 0, focusItem = 0;
    const bool focused = DGGetRealFocus(&focusDialog, &focusItem) && focusDialog == hit.dialog && focusItem == hit.item;
    // A press gives an edit, a list or a pop-up the keyboard focus, as the host's controls take it.
    if (item && ((item->type == DG_ITM_EDITTEXT && item->enabled) || TakesFocusOnPress(*item)) && !focused)
        Act(window, On(UserActionKind::focus, hit.dialog, hit.item));
    PressFocusedEdit(window, hit, x, y);
    if (item) PressScrollBar(window, *item, hit, x, y);
    // A spin is tracked while the button is held: its owner reads the mouse until it is let go,
    // the press's height within the spin (its upper or lower half) from the dialog's position.
    if (item && item->type == DG_ITM_SPIN && item->enabled) {
        win::POINT screen{x, y};
        win::ClientToScreen(windowHandle, &screen);
        SetMouseVertical(0, screen.y);
        SetMouseVertical(window.id, y - hit.top);
        Act(window, On(UserActionKind::track, hit.dialog, hit.item));
    }
}

// A right click asks the item under the pointer for its context menu, with the pointer's
// place on the screen; over a list view's item that is not chosen, it chooses that item first.
void RightClick(win::HWND windowHandle, const DialogState& window, int32_t x, int32_t y)
{
    const HitItem hit = ItemAt(window.id, x, y);
    if (hit.item == 0) return;
    if (const ItemState* item = FindItem(hit.dialog, hit.item); item && item->type == DG_ITM_LISTVIEW)
        ChooseListViewItemUnder(window, hit, *item, x, y);
    win::POINT screen{x, y};
    win::ClientToScreen(windowHandle, &screen);
    DGContextMenuMsgData at{static_cast<int16_t>(screen.x), static_cast<int16_t>(screen.y)};
    SendMessage(hit.dialog, DG_MSG_CONTEXTMENU, hit.item, reinterpret_cast<DGMessageData>(&at));
    MarkForRedraw(window.id);
}

// The mouse the add-on reads follows the pointer over the window: a held spin steps by it, a
// held slider or scroll-bar thumb is dragged, and so is a held tree row.
void Moved(win::HWND windowHandle, const DialogState& window, int32_t x, int32_t y)
{
    SetMouseModifiers(MouseModifiers());
    win::POINT screen{x, y};
    win::ClientToScreen(windowHandle, &screen);
    SetMouseVertical(0, screen.y);
    const Press& press = CurrentPress();
    if (press.hit.item == 0 || press.windowDialog != window.id) {
        SetMouseVertical(window.id, y);
        DragLabelEdit(window, x);
        return;
    }
    // While a spin is held its owner reads the height from its own top, as at the press.
    const ItemState* item = FindItem(press.hit.dialog, press.hit.item);
    SetMouseVertical(window.id, item && item->type == DG_ITM_SPIN ? y - press.hit.top : y);
    if (item && item->type == DG_ITM_EDITTEXT) DragFocusedEdit(window, press.hit, x, y);
    if (item && item->enabled && (item->type == DG_ITM_SLIDER || item->type == DG_ITM_SCROLLBAR))
        DragTrack(window, *item, press.hit, press.x, press.y, x, y);
    if (item && item->enabled && item->type == DG_ITM_TREEVIEW)
        DragTree(window, *item, press.hit, press.x, press.y, x, y);
}

void ButtonUp(const DialogState& window, int32_t x, int32_t y)
{
    win::ReleaseCapture();
    SetMouseButton(0);
    const Press press = CurrentPress();
    CurrentPress() = {};
    if (press.hit.item != 0 && press.windowDialog == window.id) Release(window, press, x, y);
}

void Wheel(win::HWND windowHandle, const DialogState& window, win::WPARAM wParam, win::LPARAM lParam)
{
    win::POINT point{win::GET_X_LPARAM(lParam), win::GET_Y_LPARAM(lParam)};
    win::ScreenToClient(windowHandle, &point);
    const HitItem hit = ItemAt(window.id, point.x, point.y);
    if (hit.item == 0 || OpenDropDown().window) return;
    UserAction wheel = On(UserActionKind::wheel, hit.dialog, hit.item);
    wheel.value = static_cast<win::SHORT>(win::HIWORD(wParam)) / win::WHEEL_DELTA;
    if (wheel.value != 0) Act(window, wheel);
}

void PressKey(const DialogState& window, int32_t special, char character)
{
    UserAction press = On(UserActionKind::press, 0, 0);
    press.value = special;
    if (character != 0) press.text = std::string(1, character);
    press.dx = static_cast<int16_t>(HeldKeyModifiers());
    Act(window, press);
}

// A typed character goes to the focused edit; without one it is a key for the keyboard handlers.
void Character(const DialogState& window, uint32_t character)
{
    if (TypeIntoLabelEdit(window, character) || TypeIntoFocusedEdit(window, character)) return;
    if (character < 0x80) PressKey(window, DG::Key::NoSpecial, static_cast<char>(character));
}

void KeyDown(const DialogState& window, win::WPARAM key)
{
    if (key == win::VK_ESCAPE && CancelTreeDrag()) return;
    if (KeyIntoLabelEdit(window, key) || KeyIntoFocusedEdit(window, key)) return;
    if (key == win::VK_TAB && TabToNextEdit(window, (HeldKeyModifiers() & DG::Key::Shift) != 0)) return;
    if (KeyIntoFocusedList(window, key)) return;
    if (ReadsQueue(window) && key == win::VK_RETURN) {  // the default button
        Act(window, On(UserActionKind::click, window.id, 1));
        return;
    }
    const bool control = (HeldKeyModifiers() & DG::Key::Ctrl) != 0;
    switch (key) {
    case win::VK_ESCAPE: PressKey(window, DG::Key::Escape, 0); return;
    case win::VK_BACK: PressKey(window, DG::Key::Back, 0); return;
    case win::VK_DELETE: PressKey(window, DG::Key::Delete, 0); return;
    case win::VK_LEFT: PressKey(window, DG::Key::Left, 0); return;
    case win::VK_RIGHT: PressKey(window, DG::Key::Right, 0); return;
    case win::VK_UP: PressKey(window, DG::Key::Up, 0); return;
    case win::VK_DOWN: PressKey(window, DG::Key::Down, 0); return;
    default: break;
    }
    // With Ctrl held a letter types no character: it is the key alone.
    if (control && key >= 'A' && key <= 'Z') PressKey(window, DG::Key::NoSpecial, static_cast<char>(key - 'A' + 'a'));
}

// A press on a row of the open drop-down chooses its entry.
void ChooseDropDownEntry(int32_t entry)
{
    const DropDown chosen = OpenDropDown();
    CloseDropDown();
    const DialogState* window = FindDialog(chosen.windowDialog);
    if (entry == 0 || !window) return;
    UserAction choose = On(UserActionKind::chooseEntry, chosen.dialog, chosen.item);
    choose.value = chosen.ValueOf(entry);
    Act(*window, choose);
}

}  // namespace

bool WindowedMessage(win::HWND windowHandle, win::UINT message, win::WPARAM wParam, win::LPARAM lParam)
{
    if (ToolTipMessage(windowHandle, message)) return true;
    if (message == win::WM_LBUTTONDOWN || message == win::WM_RBUTTONDOWN || message == win::WM_MOUSEWHEEL ||
        message == win::WM_KEYDOWN)
        QuietToolTip();
    if (ContextMenuMessage(windowHandle, message, wParam, lParam)) return true;
    if (int32_t entry = 0; DropDownMessage(windowHandle, message, wParam, lParam, entry)) {
        if (message == win::WM_LBUTTONDOWN) ChooseDropDownEntry(entry);
        return true;
    }
    DialogState* window = DialogOfWindow(windowHandle);
    if (!window) return false;
    if (message == win::WM_PAINT) {
        MarkForRedraw(window->id);
        win::ValidateRect(windowHandle, nullptr);
        return true;
    }
    const bool takesInput = TakesInput(*window);
    const int32_t x = win::GET_X_LPARAM(lParam), y = win::GET_Y_LPARAM(lParam);
    // An open list keeps the keyboard: the arrows, Home and End mark a row, Return chooses it,
    // Escape closes the list, other keys are lost.
    if (OpenDropDown().window && (message == win::WM_KEYDOWN || message == win::WM_CHAR)) {
        if (int32_t entry = 0; message == win::WM_KEYDOWN && DropDownKey(wParam, entry)) {
            if (wParam == win::VK_RETURN) ChooseDropDownEntry(entry);
        } else if (message == win::WM_KEYDOWN && wParam == win::VK_ESCAPE) {
            CloseDropDown();
        }
        return true;
    }
    switch (message) {
    case win::WM_LBUTTONDOWN:
        if (!takesInput) return true;
        win::TakeKeyboardInput(windowHandle);  // click to type, as under a window manager
        ButtonDown(windowHandle, *window, x, y);
        return true;
    case win::WM_LBUTTONUP:
        if (takesInput) ButtonUp(*window, x, y);
        return true;
    case win::WM_MOUSEMOVE:
        if (!takesInput) return true;
        PointerMovedForToolTip(*window, windowHandle, x, y);
        Moved(windowHandle, *window, x, y);
        return true;
    case win::WM_RBUTTONDOWN:
        if (takesInput && OpenDropDown().window) CloseDropDown();
        return true;
    case win::WM_RBUTTONUP:
        if (takesInput) RightClick(windowHandle, *window, x, y);
        return true;
    case win::WM_MOUSEWHEEL:
        if (takesInput) Wheel(windowHandle, *window, wParam, lParam);
        return true;
    case win::WM_CHAR:
        if (takesInput) Character(*window, static_cast<uint32_t>(wParam));
        return true;
    case win::WM_KEYDOWN:
        if (takesInput) KeyDown(*window, wParam);
        return true;
    case win::WM_CLOSE:
        // The close box; an alert or standard dialog is answered by its buttons only.
        if (takesInput && !ReadsQueue(*window)) Act(*window, On(UserActionKind::close, window->id, 0));
        return true;
    default: return false;
    }
}

}  // namespace dg::detail
