// Rows in a list window of their own, over every other window (the 3D views' child windows
// too): the drop-down list of a pop-up the person opened, under the pop-up (above it when the
// screen's bottom is near), where a click on a row chooses that entry, and the levels of a
// context menu, which open the same way.
#include <algorithm>

#include "platform/dg/DGCanvas.h"
#include "platform/dg/DGManager.h"
#include "platform/dg/DGWindowedInternal.h"
#include "platform/win/WinInput.h"
#include "platform/win/WinLayeredWindow.h"
#include "platform/win/WinPaint.h"
#include "platform/win/WinWindow.h"
#include "platform/win/WinWindowDisplay.h"

namespace dg::detail {

namespace {

constexpr wchar_t kRowListClass[] = L"DGDropDown";
constexpr int32_t kScreenBottom = 1080;  // where no screen says its own: lists that would pass it open upwards
constexpr int32_t kArrowHeight = 7;      // a sub-menu title's arrow, pointing right
constexpr int32_t kSwatch = 14;

// The one drop-down shared by the functions below, so at most one is open at a time. A null window
// means that none is open.
DropDown& Open()
{
    static DropDown open;
    return open;
}

// The per-row looks may be shorter than the rows or empty: a row without an entry gets the type's
// default, so a plain list needs no grey or arrow flags at all.
template <typename T>
T LookOf(const std::vector<T>& looks, size_t row)
{
    return row < looks.size() ? looks[row] : T{};
}

void Arrow(Canvas& canvas, const Box& row, uint32_t colour)
{
    const int32_t top = (row.top + row.bottom - kArrowHeight) / 2, left = row.right - kInset - kArrowHeight / 2 - 2;
    // Each column is one pixel wide and loses a pixel at both ends: from a height of 7 the four
    // columns are 7, 5, 3 and 1 pixels high, which makes the point on the right.
    for (int32_t column = 0; column <= kArrowHeight / 2; ++column)
        canvas.Fill({left + column, top + column, left + column + 1, top + kArrowHeight - column}, colour);
}

}  // namespace

// The 2 extra pixels are the frame's top and bottom lines. DrawRowList and RowListRowAt count on
// the same one-pixel offset for the first row.
int32_t RowList::Height() const { return rowHeight * shownRows + 2; }

// Paints the whole list anew into a picture and gives that to the window, so a change of the
// marked or first shown row needs nothing but another call. The width, row height and number of
// shown rows must be set before, as ShowRowList does.
void DrawRowList(const RowList& list)
{
    Picture picture;
    picture.width = list.width;
    picture.height = list.Height();
    picture.pixels.assign(static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height), kWhite);
    Canvas canvas(picture);
    const Box frame{0, 0, picture.width, picture.height};
    canvas.Frame(frame, kFrame);
    for (int32_t shown = 0; shown < list.shownRows; ++shown) {
        const size_t row = static_cast<size_t>(list.firstShown + shown);
        if (row >= list.rows.size()) break;
        const int32_t top = 1 + shown * list.rowHeight;
        const Box rowBox{1, top, frame.right - 1, top + list.rowHeight};
        if (list.rows[row].empty()) {  // a menu's separator
            const int32_t middle = top + list.rowHeight / 2;
            canvas.Fill({rowBox.left + kInset, middle, rowBox.right - kInset, middle + 1}, kSplitter);
            continue;
        }
        // Rows are indexed from 0 but `marked` counts from 1, so 0 marks no row.
        const bool marked = static_cast<int32_t>(row) + 1 == list.marked;
        if (marked) canvas.Fill(rowBox, kSelection);
        const uint32_t colour = marked ? kWhite : (LookOf(list.grey, row) ? kGreyText : kText);
        int32_t textLeft = rowBox.left + kInset;
        if (list.swatch) {
            const Box swatch{textLeft, top + 2, textLeft + kSwatch, rowBox.bottom - 2};
            list.swatch(canvas, row, swatch);
            canvas.Frame(swatch, kFrame);
            textLeft = swatch.right + kInset;
        }
        canvas.Text(list.rows[row], 0, textLeft, top + 2, rowBox, colour);
        if (LookOf(list.arrows, row)) Arrow(canvas, rowBox, colour);
    }
    win::ShowWindowPixels(list.window, picture.pixels.data(), picture.width, picture.height);
}

// `at` is the screen point where the list's top left goes, `above` the height of what it hangs
// from. `width` is a minimum: the widest row, with its arrow and swatch, can make the list wider.
// False when no window could be made.
bool ShowRowList(RowList& list, win::POINT at, int32_t width, int32_t above)
{
    list.rowHeight = DG::Utils::LineHeight(0) + 4;
    list.width = width;
    const int32_t swatch = list.swatch ? kSwatch + kInset : 0;
    for (size_t row = 0; row < list.rows.size(); ++row) {
        const int32_t arrow = LookOf(list.arrows, row) ? kArrowHeight + kInset : 0;
        list.width = std::max(list.width, TextWidth(list.rows[row], 0) + 4 * kInset + arrow + swatch);
    }
    int screenWidth = 0, screenHeight = kScreenBottom;
    win::GetScreenSize(&screenWidth, &screenHeight);
    const int32_t rows = static_cast<int32_t>(list.rows.size());
    // As many rows as fit on the screen within the frame's 2 pixels: with rows 20 high on a screen
    // of 1080 that is 1078 / 20 = 53, so 200 rows scroll and 10 all show.
    list.shownRows = std::clamp((screenHeight - 2) / list.rowHeight, 1, std::max(rows, 1));
    // The marked row shows, in the middle when the list scrolls.
    list.firstShown = std::clamp(list.marked - 1 - list.shownRows / 2, 0, rows - list.shownRows);
    const int32_t height = list.Height();
    // Opening upwards puts the list's bottom at the item's top. For an item from 1000 to 1020 and
    // a list 102 high, 1020 + 102 passes 1080, so the list goes to 1020 - 20 - 102 = 898 and ends
    // at 1000.
    if (at.y + height > screenHeight) at.y = std::max<win::LONG>(0, at.y - above - height);
    // Matters when the item itself lies below the screen's bottom, where even a list above it
    // would reach too far down.
    at.y = std::min<win::LONG>(at.y, std::max(0, screenHeight - height));
    // A list or menu level is the mode's own, drawn over the others, never framed by a window manager.
    list.window = MakeWindow(kRowListClass, {}, list.width, height, win::WS_EX_TOOLWINDOW);
    if (!list.window) return false;
    win::SetWindowPos(list.window, win::HWND_TOPMOST, at.x, at.y, list.width, height, 0);
    win::ShowWindow(list.window, win::SW_SHOW);
    DrawRowList(list);
    return true;
}

// Clearing the handle makes a second call, or one for a list that was never shown, do nothing. The
// rows are kept.
void HideRowList(RowList& list)
{
    if (list.window) win::DestroyWindow(list.window);
    list.window = nullptr;
}

// The row at a height in the list's window, counted from 1, or 0 for none. With rows 20 high and
// firstShown 5, y 45 gives (45 - 1) / 20 = 2, index 7, so row 8. Separators and grey rows are
// returned like others.
int32_t RowListRowAt(const RowList& list, int32_t y)
{
    if (list.rowHeight <= 0 || y < 1) return 0;
    const int32_t shown = (y - 1) / list.rowHeight;
    const int32_t row = list.firstShown + shown;
    return shown < list.shownRows && row < static_cast<int32_t>(list.rows.size()) ? row + 1 : 0;
}

void ScrollRowList(RowList& list, int32_t steps)
{
    const int32_t last = std::max(0, static_cast<int32_t>(list.rows.size()) - list.shownRows);
    const int32_t first = std::clamp(list.firstShown + steps, 0, last);
    // At either end the clamp leaves the first row as it was, and nothing is redrawn.
    if (first == list.firstShown) return;
    list.firstShown = first;
    DrawRowList(list);
}

void RaiseRowList(const RowList& list)
{
    if (list.window) win::SetWindowPos(list.window, win::HWND_TOPMOST, 0, 0, 0, 0, win::SWP_NOMOVE | win::SWP_NOSIZE);
}

const DropDown& OpenDropDown() { return Open(); }

// Entries count from 1. One without a value of its own stands for itself: with the values {10,
// 20}, entry 2 gives 20 and entry 3 gives 3.
int32_t DropDown::ValueOf(int32_t entry) const
{
    return entry >= 1 && static_cast<size_t>(entry) <= values.size() ? values[static_cast<size_t>(entry) - 1] : entry;
}

void OpenDropDownFor(int16_t windowDialog, const HitItem& hit, const std::vector<std::string>& entries, int32_t chosen)
{
    DropDown list;
    list.rows = entries;
    list.marked = chosen;
    OpenDropDownList(windowDialog, hit, std::move(list));
}

void OpenDropDownList(int16_t windowDialog, const HitItem& hit, DropDown list)
{
    // Whatever was open closes first, even when the new list then cannot open.
    CloseDropDown();
    const DialogState* dialog = FindDialog(windowDialog);
    if (list.rows.empty() || !dialog || !dialog->window) return;
    list.windowDialog = windowDialog;
    list.dialog = hit.dialog;
    list.item = hit.item;
    win::POINT below{hit.left, hit.bottom};
    // The hit's box is in the window's own coordinates, while the list is placed on the screen.
    win::ClientToScreen(dialog->window, &below);
    // The list becomes the open one after its window exists; if that fails, it is dropped and none
    // is open.
    if (ShowRowList(list, below, hit.right - hit.left, hit.bottom - hit.top)) Open() = std::move(list);
}

void CloseDropDown()
{
    // The window must go before the reset, which forgets its handle.
    HideRowList(Open());
    Open() = {};
}

void RaiseDropDown() { RaiseRowList(Open()); }

// True when the message was for the open list's window. `entry` is then the clicked row, or 0 when
// no row was clicked; closing the list is left to the caller.
bool DropDownMessage(win::HWND window, win::UINT message, win::WPARAM wParam, win::LPARAM lParam, int32_t& entry)
{
    DropDown& open = Open();
    entry = 0;
    if (!open.window || window != open.window) return false;
    if (message == win::WM_PAINT) {
        DrawRowList(open);
        // Without this the window stays marked as needing paint, and Windows would keep sending
        // WM_PAINT.
        win::ValidateRect(window, nullptr);
    } else if (message == win::WM_LBUTTONDOWN) {
        entry = RowListRowAt(open, win::GET_Y_LPARAM(lParam));
    } else if (message == win::WM_MOUSEWHEEL) {  // a notch away from the person shows earlier rows
        // The wheel's distance is signed, hence the cast. One notch of 120 gives -3 * 120 / 120 =
        // -3 rows; multiplying first lets half a notch still move one row.
        ScrollRowList(open, -3 * static_cast<win::SHORT>(win::HIWORD(wParam)) / win::WHEEL_DELTA);
    }
    return true;
}

// True when the key is taken. The arrows, Home and End only move the mark; Return gives the marked
// entry, which is 0 when none is marked. These keys are taken even with no rows, so ask only while
// a list is open.
bool DropDownKey(win::WPARAM key, int32_t& entry)
{
    DropDown& open = Open();
    entry = 0;
    const auto count = static_cast<int32_t>(open.rows.size());
    int32_t marked = open.marked;
    switch (key) {
    case win::VK_UP: marked = std::max(marked - 1, 1); break;
    case win::VK_DOWN: marked = std::min(marked + 1, count); break;
    case win::VK_HOME: marked = 1; break;
    case win::VK_END: marked = count; break;
    case win::VK_RETURN: entry = open.marked; return true;
    default: return false;
    }
    if (count == 0 || marked == open.marked) return true;
    open.marked = marked;
    // `marked` counts from 1 and `firstShown` from 0. With 5 rows shown from 0, marking row 6
    // moves firstShown to 1, so that rows 2 to 6 show.
    if (marked <= open.firstShown) open.firstShown = marked - 1;
    if (marked > open.firstShown + open.shownRows) open.firstShown = marked - open.shownRows;
    DrawRowList(open);
    return true;
}

}  // namespace dg::detail
