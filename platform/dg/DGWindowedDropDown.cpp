// Rows in a list window of their own, over every other window (the 3D views' child windows
// too): the drop-down list of a pop-up the person opened, under the pop-up (above it when the
// screen's bottom is near), where a click on a row chooses that entry, and the levels of a
// context menu, which open the same way.
#include "platform/dg/DGCanvas.h"
#include "platform/dg/DGManager.h"
#include "platform/dg/DGWindowedInternal.h"
#include "platform/win/WinInput.h"
#include "platform/win/WinPaint.h"
#include "platform/win/WinWindow.h"
#include "platform/win/WinWindowDisplay.h"

namespace dg::detail {

namespace {

constexpr wchar_t kRowListClass[] = L"DGDropDown";
constexpr int32_t kScreenBottom = 1080;  // lists that would pass it open upwards
constexpr int32_t kArrowHeight = 7;      // a sub-menu title's arrow, pointing right

DropDown& Open()
{
    static DropDown open;
    return open;
}

template <typename T>
T LookOf(const std::vector<T>& looks, size_t row)
{
    return row < looks.size() ? looks[row] : T{};
}

void Arrow(Canvas& canvas, const Box& row, uint32_t colour)
{
    const int32_t top = (row.top + row.bottom - kArrowHeight) / 2, left = row.right - kInset - kArrowHeight / 2 - 2;
    for (int32_t column = 0; column <= kArrowHeight / 2; ++column)
        canvas.Fill({left + column, top + column, left + column + 1, top + kArrowHeight - column}, colour);
}

}  // namespace

int32_t RowList::Height() const { return rowHeight * static_cast<int32_t>(rows.size()) + 2; }

void DrawRowList(const RowList& list)
{
    Picture picture;
    picture.width = list.width;
    picture.height = list.Height();
    picture.pixels.assign(static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height), kWhite);
    Canvas canvas(picture);
    const Box frame{0, 0, picture.width, picture.height};
    canvas.Frame(frame, kFrame);
    for (size_t row = 0; row < list.rows.size(); ++row) {
        const int32_t top = 1 + static_cast<int32_t>(row) * list.rowHeight;
        const Box rowBox{1, top, frame.right - 1, top + list.rowHeight};
        if (list.rows[row].empty()) {  // a menu's separator
            const int32_t middle = top + list.rowHeight / 2;
            canvas.Fill({rowBox.left + kInset, middle, rowBox.right - kInset, middle + 1}, kSplitter);
            continue;
        }
        const bool marked = static_cast<int32_t>(row) + 1 == list.marked;
        if (marked) canvas.Fill(rowBox, kSelection);
        const uint32_t colour = marked ? kWhite : (LookOf(list.grey, row) ? kGreyText : kText);
        canvas.Text(list.rows[row], 0, rowBox.left + kInset, top + 2, rowBox, colour);
        if (LookOf(list.arrows, row)) Arrow(canvas, rowBox, colour);
    }
    win::ShowWindowPixels(list.window, picture.pixels.data(), picture.width, picture.height);
}

bool ShowRowList(RowList& list, win::POINT at, int32_t width, int32_t above)
{
    list.rowHeight = DG::Utils::LineHeight(0) + 4;
    list.width = width;
    for (size_t row = 0; row < list.rows.size(); ++row) {
        const int32_t arrow = LookOf(list.arrows, row) ? kArrowHeight + kInset : 0;
        list.width = std::max(list.width, TextWidth(list.rows[row], 0) + 4 * kInset + arrow);
    }
    const int32_t height = list.Height();
    if (at.y + height > kScreenBottom) at.y = std::max<win::LONG>(0, at.y - above - height);
    list.window = MakeWindow(kRowListClass, {}, list.width, height);
    if (!list.window) return false;
    win::SetWindowPos(list.window, win::HWND_TOP, at.x, at.y, list.width, height, 0);
    win::ShowWindow(list.window, win::SW_SHOW);
    DrawRowList(list);
    return true;
}

void HideRowList(RowList& list)
{
    if (list.window) win::DestroyWindow(list.window);
    list.window = nullptr;
}

int32_t RowListRowAt(const RowList& list, int32_t y)
{
    if (list.rowHeight <= 0 || y < 1) return 0;
    const int32_t row = (y - 1) / list.rowHeight;
    return row < static_cast<int32_t>(list.rows.size()) ? row + 1 : 0;
}

void RaiseRowList(const RowList& list)
{
    if (list.window) win::SetWindowPos(list.window, win::HWND_TOP, 0, 0, 0, 0, win::SWP_NOMOVE | win::SWP_NOSIZE);
}

const DropDown& OpenDropDown() { return Open(); }

void OpenDropDownFor(int16_t windowDialog, const HitItem& hit, const std::vector<std::string>& entries, int32_t chosen)
{
    CloseDropDown();
    const DialogState* dialog = FindDialog(windowDialog);
    if (entries.empty() || !dialog || !dialog->window) return;
    DropDown open;
    open.windowDialog = windowDialog;
    open.dialog = hit.dialog;
    open.item = hit.item;
    open.rows = entries;
    open.marked = chosen;
    win::POINT below{hit.left, hit.bottom};
    win::ClientToScreen(dialog->window, &below);
    if (ShowRowList(open, below, hit.right - hit.left, hit.bottom - hit.top)) Open() = std::move(open);
}

void CloseDropDown()
{
    HideRowList(Open());
    Open() = {};
}

void RaiseDropDown() { RaiseRowList(Open()); }

bool DropDownMessage(win::HWND window, win::UINT message, win::LPARAM lParam, int32_t& entry)
{
    DropDown& open = Open();
    entry = 0;
    if (!open.window || window != open.window) return false;
    if (message == win::WM_PAINT) {
        DrawRowList(open);
        win::ValidateRect(window, nullptr);
    } else if (message == win::WM_LBUTTONDOWN) {
        entry = RowListRowAt(open, win::GET_Y_LPARAM(lParam));
    }
    return true;
}

}  // namespace dg::detail
