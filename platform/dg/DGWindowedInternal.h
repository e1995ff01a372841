// Internal to the dialog manager's windowed mode: the dialog windows' messages, what is
// drawn over a dialog while the person uses it (an open drop-down list or context menu), and the item under
// a point of a dialog's window.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/dg/DGKeyboard.h"
#include "platform/dg/DGMenu.h"
#include "platform/dg/DGPicture.h"
#include "platform/dg/DGScriptedUser.h"
#include "platform/dg/DGState.h"
#include "platform/win/WinWindowMessages.h"

namespace dg::detail {

// A dialog window's message while the mode is on; false for one it leaves to the default.
bool WindowedMessage(win::HWND window, win::UINT message, win::WPARAM wParam, win::LPARAM lParam);

// The item at a point of the dialog's client area: the dialog (or tab page) that holds it,
// its id and its rectangle in the dialog's client area; `item` 0 over none.
struct HitItem {
    int16_t dialog = 0;
    int16_t item = 0;
    int32_t left = 0, top = 0, right = 0, bottom = 0;
};
HitItem ItemAt(int16_t dialogId, int32_t x, int32_t y);
// The dialog whose window shows the dialog or tab page; 0 for none.
int16_t WindowDialogOf(int16_t dialogId);
// The rectangle of a dialog's or tab page's item in its window's client area; false when it
// is not shown.
bool ItemBox(int16_t dialogId, int16_t item, HitItem& box);

class Canvas;
struct Box;

// Rows in a list window of their own, over every other window: a pop-up's entries or a
// context menu's level. A row without text is a separator. A list taller than the screen
// shows the rows that fit, and the wheel scrolls it.
struct RowList {
    std::vector<std::string> rows;
    std::vector<bool> grey;    // rows shown greyed (shorter: the rest are not)
    std::vector<bool> arrows;  // rows that open a sub-menu (shorter: the rest do not)
    // Paints the swatch of a row (from 0) into the box before its text; empty: no swatches.
    std::function<void(Canvas&, size_t, const Box&)> swatch;
    int32_t marked = 0;  // the row shown highlighted, from 1; 0: none
    int32_t width = 0, rowHeight = 0;
    int32_t firstShown = 0, shownRows = 0;  // the rows the window shows: from firstShown + 1
    win::HWND window = nullptr;
    int32_t Height() const;
};
// Opens the rows' window with its top left at the point of the screen (above it by `above`
// and its own height when it would pass the screen's bottom), at least `width` wide; false
// when no window could be made.
bool ShowRowList(RowList& list, win::POINT at, int32_t width, int32_t above);
void DrawRowList(const RowList& list);
void HideRowList(RowList& list);
// The row (from 1) at a height of its window; 0 off the rows.
int32_t RowListRowAt(const RowList& list, int32_t y);
// Shows the rows that many steps on (back when negative), as far as there are rows.
void ScrollRowList(RowList& list, int32_t steps);
// The list's window goes over every other window again.
void RaiseRowList(const RowList& list);

// A pop-up's list of entries, dropped down in a window of its own below the pop-up, the
// chosen entry marked.
struct DropDown : RowList {
    int16_t windowDialog = 0;  // the dialog whose window shows the pop-up; 0: none open
    int16_t dialog = 0, item = 0;
    std::vector<int32_t> values;  // what choosing each entry gives the item; empty: its number
    // The value that choosing the entry (from 1) gives the item.
    int32_t ValueOf(int32_t entry) const;
};
const DropDown& OpenDropDown();
void OpenDropDownFor(int16_t windowDialog, const HitItem& hit, const std::vector<std::string>& entries, int32_t chosen);
// Opens the list's rows (with its marked row, values and swatches) below the pop-up.
void OpenDropDownList(int16_t windowDialog, const HitItem& hit, DropDown list);
// An attribute pop-up's list: the names of its callback's whole list, each with its swatch
// as the pop-up shows it, the current attribute marked; an entry chosen gives the item its
// attribute index.
void OpenAttributeList(int16_t windowDialog, const HitItem& hit, const ItemState& item);
void CloseDropDown();
// The open drop-down's window goes over every other window again.
void RaiseDropDown();
// The open drop-down's window messages: true for its window, with the entry (from 1) that a
// press chose, else 0; the wheel scrolls a long list.
bool DropDownMessage(win::HWND window, win::UINT message, win::WPARAM wParam, win::LPARAM lParam, int32_t& entry);
// A key while the drop-down is open: Up, Down, Home and End mark another row (brought into
// view), Return gives the marked entry (from 1; 0 with none marked) to `entry`; false for
// another key.
bool DropDownKey(win::WPARAM key, int32_t& entry);

// While a context menu is open in its windows: the messages of its levels' windows (the
// pointer over a row marks it and opens or closes sub-menus, a press picks a command) and
// the keys and presses of every other window, which the menu takes; false for the rest.
bool ContextMenuMessage(win::HWND window, win::UINT message, win::WPARAM wParam, win::LPARAM lParam);
// The open context menu's windows go over every other window again.
void RaiseContextMenu();
// Closes every level of an open context menu, which then picks nothing.
void DismissContextMenu();

// A person's input carried out on the window's dialog as the scripted user's action (the
// window is drawn again after it); the action of that kind on an item; and whether a click is
// the second of two on one item (and row) in short succession.
void Act(const DialogState& window, const UserAction& action);
UserAction On(UserActionKind kind, int16_t dialog, int16_t item);
// Tab (or Shift+Tab) in the window: the focus goes to the next (previous) edit it shows, in
// reading order, with its whole text selected; false when the window shows no edit.
bool TabToNextEdit(const DialogState& window, bool backwards);
// A list view's item (from 1) under a point of the window, 0 beside every cell; a press on
// it chooses or opens it.
int16_t ListViewItemAt(const ItemState& item, const HitItem& hit, int32_t x, int32_t y);
void ClickListView(const DialogState& window, const HitItem& hit, const ItemState& item, int32_t x, int32_t y);
// The items a press or arrow key on a list view's item chooses with the modifier keys held
// (listed as `selectRows` takes them), as its presses do; and the item the arrows step from.
std::string ListViewChoice(int16_t dialog, int16_t item, int16_t listItem);
int16_t ListViewCaret(int16_t dialog, int16_t item);
// Rows or items (from 1) in rising order, joined by commas, as the scripted user's
// `selectRows` takes them.
template <typename Number>
std::string ListedInOrder(std::vector<Number> numbers)
{
    std::sort(numbers.begin(), numbers.end());
    std::string listed;
    for (Number number : numbers) listed += (listed.empty() ? "" : ",") + std::to_string(number);
    return listed;
}
// The nodes (listed as the scripted user's `selectRows` takes them) that a press or arrow key
// on a tree's node chooses with the modifier keys held: the node alone, Ctrl adds or takes it
// away, Shift reaches over the shown rows from the node chosen last without Shift.
std::string TreeChoice(int16_t dialog, const ItemState& item, int32_t node);
// The node the arrow keys step from: where the last choice went while it is chosen, else the
// first chosen; 0 with none.
int32_t TreeCaret(int16_t dialog, const ItemState& item);
// A list box, tree, list view or pop-up that a press gives the keyboard focus to, as an edit.
bool TakesFocusOnPress(const ItemState& item);
// An arrow key, Home or End for the list box, tree, list view or pop-up with the focus in the
// window, after the keyboard handlers declined it; false for another key or focus.
bool KeyIntoFocusedList(const DialogState& window, win::WPARAM key);
// Tool tips: the pointer's moves over a dialog's window start its rest anew (a tip shown
// goes); a press, key or wheel quiets it until the pointer moves again; each round, a rest
// long enough, with no button held, asks the item under the pointer for its help text and
// shows the tip.
void PointerMovedForToolTip(const DialogState& window, win::HWND handle, int32_t x, int32_t y);
void QuietToolTip();
void FollowToolTip();
void HideToolTip();
// The tip's text while one shows, else empty.
const std::string& ShownToolTip();
// The tip window's messages: true for its window.
bool ToolTipMessage(win::HWND window, win::UINT message);
// Before a right click's context menu: the item under the point becomes the choice, unless
// it is chosen already.
void ChooseListViewItemUnder(const DialogState& window, const HitItem& hit, const ItemState& item, int32_t x,
                             int32_t y);
bool SecondClick(int16_t dialog, int16_t item, int32_t row);
// How soon a second press makes a double click.
constexpr int64_t kDoubleClickMilliseconds = 500;
// The modifier keys held as of the message being handled (DG::Key::Modifier bits).
int32_t HeldKeyModifiers();

// The value a press (or a drag let go) at the point of the window gives a slider: the place
// along its track; and a scroll bar: a step back or on at its ends, a page before or after
// its thumb.
double SliderValueAt(const ItemState& item, const HitItem& hit, int32_t x, int32_t y);
double ScrollBarValueAt(const ItemState& item, const HitItem& hit, int32_t x, int32_t y);
// A held slider follows the pointer, and so does a scroll bar's thumb held where it was
// pressed (at x0, y0): a track action each time the value the pointer gives changes.
void DragTrack(const DialogState& window, const ItemState& item, const HitItem& hit, int32_t x0, int32_t y0, int32_t x,
               int32_t y);
// The slider or scroll bar let go: a press that was not dragged is tracked to its value (the
// place on a slider's track; a scroll bar's thumb), a drag's last value is taken if the moves
// have not given it yet; a scroll bar pressed off its thumb stepped as it went down.
void ReleaseTrack(const DialogState& window, const ItemState& item, const HitItem& hit, int32_t x0, int32_t y0,
                  int32_t x, int32_t y);
// A scroll bar pressed off its thumb steps (at an end) or pages (on its track) at once and,
// held, again after a short delay at a steady rate while the pointer stays on the part it
// pressed (DGWindowedScrollRepeat.cpp); false for any other press. The held press's pointer
// as it moves; and let go, which stops it (true when the press was one that stepped).
bool PressScrollBar(const DialogState& window, const ItemState& item, const HitItem& hit, int32_t x, int32_t y);
void FollowScrollBarPress(int32_t x, int32_t y);
bool LetGoScrollBar();

// A press let go on a tree view's row: it selects the row's node, a second one opens it; on
// the row's state icon it clicks the icon, on its fold mark it opens or closes the node.
void ClickTree(const DialogState& window, const HitItem& hit, const ItemState& item, int32_t x, int32_t y);
// A tree view's row pressed (at x0, y0) and moved beyond a few pixels is dragged: the drop
// mark follows the pointer. Let go, it drops the row where the mark shows (none outside the
// rows); false for a press that was not dragged, which clicks.
void DragTree(const DialogState& window, const ItemState& item, const HitItem& hit, int32_t x0, int32_t y0, int32_t x,
              int32_t y);
bool ReleaseTree(const DialogState& window, const ItemState& item, const HitItem& hit, int32_t x0, int32_t y0,
                 int32_t x, int32_t y);
// Escape during a row's drag: it drops nothing when let go. False when no row is dragged.
bool CancelTreeDrag();
// Where a dragged row would fall, drawn into the picture of the dragging window's dialog.
void PaintDropMark(int16_t windowDialog, Picture& picture);

// The sizes a window manager may give the dialog's window: from its minimum up along a side
// it grows, else just its size (a largest side of 0 has no bound).
struct SizeLimits {
    int32_t minWidth = 0, minHeight = 0, maxWidth = 0, maxHeight = 0;
    bool operator==(const SizeLimits&) const = default;
};
SizeLimits SizeLimitsOf(const DialogState& dialog);
void TellSizeLimits(win::HWND window, const SizeLimits& limits);
// The dialog's position becomes the place of its window on the screen.
void TakeWindowPlace(int16_t dialogId, int32_t x, int32_t y);
// What the person did to a shown dialog's window through the window manager, where the mode
// last put it at (`x`, `y`), `width` by `height`: a new place becomes the dialog's position
// (and `x`, `y`), a new size the scripted user's resize of a dialog that grows.
void FollowPersonsFrame(int16_t dialogId, int32_t& x, int32_t& y, int32_t width, int32_t height);

// The dialog's window wants drawing at the next round, whatever changed.
void MarkForRedraw(int16_t dialogId);

// The dialog as the windows show it without reading back the 3D views, whose own child
// windows cover their items.
Picture PaintDialogForWindow(int16_t dialogId);

// A standard chooser as a person answers it in its window: the answer typed into its edit (a
// file or folder path, a colour's red, green and blue from 0 to 255) and taken by its first
// button or the Return key; none when its "Cancel" is clicked.
std::optional<UserAction> RunChooserWindow(const std::string& title, UserActionKind answerKind);

// A context menu as a person answers it: its rows at the pointer, each sub-menu in a window
// of its own beside its title, until a press picks an enabled command of any level (its
// number) or a press beside them or Escape dismisses it (0).
int32_t RunContextMenuWindow(const DG::Menu& root);

}  // namespace dg::detail
