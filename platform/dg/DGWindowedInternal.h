// Internal to the dialog manager's windowed mode: the dialog windows' messages, what is
// drawn over a dialog while the person uses it (an open drop-down list), and the item under
// a point of a dialog's window.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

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
// The rectangle of a dialog's or tab page's item in its window's client area; false when it
// is not shown.
bool ItemBox(int16_t dialogId, int16_t item, HitItem& box);

// A pop-up's list of entries, dropped down in a window of its own below the pop-up, or a
// context menu's rows at the pointer.
struct DropDown {
    int16_t windowDialog = 0;  // the dialog whose window shows the pop-up; 0: none, or a menu
    int16_t dialog = 0, item = 0;
    std::vector<std::string> entries;
    // A menu's rows that a press picks (the others are separators, empty, sub-menu titles and
    // disabled commands); every row of a pop-up's list is.
    std::vector<bool> pickable;
    bool menu = false;
    int32_t chosen = 0;  // from 1
    int32_t width = 0, rowHeight = 0;
    win::HWND window = nullptr;
};
const DropDown& OpenDropDown();
void OpenDropDownFor(int16_t windowDialog, const HitItem& hit, const std::vector<std::string>& entries, int32_t chosen);
// A context menu's rows with their top left at the point of the screen.
void OpenMenuAt(win::POINT at, const std::vector<std::string>& rows, const std::vector<bool>& pickable);
void CloseDropDown();
// The open drop-down's window goes over every other window again.
void RaiseDropDown();
// The open drop-down's window messages: true for its window, with the entry (from 1) that a
// press chose, else 0.
bool DropDownMessage(win::HWND window, win::UINT message, win::LPARAM lParam, int32_t& entry);

// A person's input carried out on the window's dialog as the scripted user's action (the
// window is drawn again after it); the action of that kind on an item; and whether a click is
// the second of two on one item (and row) in short succession.
void Act(const DialogState& window, const UserAction& action);
UserAction On(UserActionKind kind, int16_t dialog, int16_t item);
bool SecondClick(int16_t dialog, int16_t item, int32_t row);

// The value a press (or a drag let go) at the point of the window gives a slider: the place
// along its track; and a scroll bar: a step back or on at its ends, a page before or after
// its thumb.
double SliderValueAt(const ItemState& item, const HitItem& hit, int32_t x, int32_t y);
double ScrollBarValueAt(const ItemState& item, const HitItem& hit, int32_t x, int32_t y);
// A held slider follows the pointer, and so does a scroll bar's thumb held where it was
// pressed (at x0, y0): a track action each time the value the pointer gives changes.
void DragTrack(const DialogState& window, const ItemState& item, const HitItem& hit, int32_t x0, int32_t y0, int32_t x,
               int32_t y);
// The slider or scroll bar let go: a press that was not dragged is tracked to its value (a
// step, a page, the place on a slider's track), a drag's last value is taken if the moves
// have not given it yet.
void ReleaseTrack(const DialogState& window, const ItemState& item, const HitItem& hit, int32_t x0, int32_t y0,
                  int32_t x, int32_t y);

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

// The open context menu's answer: the row (from 1) pressed, 0 for a press beside its rows.
void PickMenuRow(int32_t row);

// The dialog's window wants drawing at the next round, whatever changed.
void MarkForRedraw(int16_t dialogId);

// The dialog as the windows show it without reading back the 3D views, whose own child
// windows cover their items.
Picture PaintDialogForWindow(int16_t dialogId);

// A standard chooser as a person answers it in its window: the answer typed into its edit (a
// file or folder path, a colour's red, green and blue from 0 to 255) and taken by its first
// button or the Return key; none when its "Cancel" is clicked.
std::optional<UserAction> RunChooserWindow(const std::string& title, UserActionKind answerKind);

// A context menu as a person answers it: its rows at the pointer until a press picks an
// enabled command (its number) or a press beside it or Escape dismisses it (0).
int32_t RunContextMenuWindow(const DG::Menu& root);

}  // namespace dg::detail
