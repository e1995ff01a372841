// The drop-down list of a pop-up the person opened: a window of its own under the pop-up
// (above it when the screen's bottom is near), so that it lies over the 3D views' child
// windows too; a click on a row chooses that entry. A context menu's rows open the same way
// at the pointer.
#include "platform/dg/DGCanvas.h"
#include "platform/dg/DGManager.h"
#include "platform/dg/DGWindowedInternal.h"
#include "platform/win/WinInput.h"
#include "platform/win/WinPaint.h"
#include "platform/win/WinWindow.h"
#include "platform/win/WinWindowDisplay.h"

namespace dg::detail {

namespace {

constexpr wchar_t kDropDownClass[] = L"DGDropDown";
constexpr int32_t kScreenBottom = 1080;  // lists that would pass it open upwards

DropDown& Open()
{
    static DropDown open;
    return open;
}

void Draw(const DropDown& open)
{
    Picture picture;
    picture.width = open.width;
    picture.height = open.rowHeight * static_cast<int32_t>(open.entries.size()) + 2;
    picture.pixels.assign(static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height), kWhite);
    Canvas canvas(picture);
    const Box list{0, 0, picture.width, picture.height};
    canvas.Frame(list, kFrame);
    for (size_t row = 0; row < open.entries.size(); ++row) {
        const int32_t top = 1 + static_cast<int32_t>(row) * open.rowHeight;
        const Box rowBox{1, top, list.right - 1, top + open.rowHeight};
        const bool chosen = static_cast<int32_t>(row) + 1 == open.chosen;
        if (chosen) canvas.Fill(rowBox, kSelection);
        if (open.entries[row].empty()) {  // a menu's separator
            const int32_t middle = top + open.rowHeight / 2;
            canvas.Fill({rowBox.left + kInset, middle, rowBox.right - kInset, middle + 1}, kSplitter);
            continue;
        }
        const bool grey = row < open.pickable.size() && !open.pickable[row];
        canvas.Text(open.entries[row], 0, rowBox.left + kInset, top + 2, rowBox,
                    chosen ? kWhite : (grey ? kGreyText : kText));
    }
    win::ShowWindowPixels(open.window, picture.pixels.data(), picture.width, picture.height);
}

// Opens the rows in a window at the point of the screen (above `above` when it would pass
// the screen's bottom), at least `width` wide.
void OpenAt(DropDown open, win::POINT at, int32_t width, int32_t above)
{
    open.rowHeight = DG::Utils::LineHeight(0) + 4;
    open.width = width;
    for (const std::string& entry : open.entries) open.width = std::max(open.width, TextWidth(entry, 0) + 4 * kInset);
    const int32_t height = open.rowHeight * static_cast<int32_t>(open.entries.size()) + 2;
    if (at.y + height > kScreenBottom) at.y = std::max<win::LONG>(0, at.y - above - height);
    open.window = MakeWindow(kDropDownClass, {}, open.width, height);
    if (!open.window) return;
    win::SetWindowPos(open.window, win::HWND_TOP, at.x, at.y, open.width, height, 0);
    win::ShowWindow(open.window, win::SW_SHOW);
    Open() = std::move(open);
    Draw(Open());
}

}  // namespace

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
    open.entries = entries;
    open.chosen = chosen;
    win::POINT below{hit.left, hit.bottom};
    win::ClientToScreen(dialog->window, &below);
    OpenAt(std::move(open), below, hit.right - hit.left, hit.bottom - hit.top);
}

void OpenMenuAt(win::POINT at, const std::vector<std::string>& rows, const std::vector<bool>& pickable)
{
    CloseDropDown();
    if (rows.empty()) return;
    DropDown open;
    open.menu = true;
    open.entries = rows;
    open.pickable = pickable;
    OpenAt(std::move(open), at, 0, 0);
}

void CloseDropDown()
{
    DropDown& open = Open();
    if (open.window) win::DestroyWindow(open.window);
    open = {};
}

void RaiseDropDown()
{
    if (const DropDown& open = Open(); open.window)
        win::SetWindowPos(open.window, win::HWND_TOP, 0, 0, 0, 0, win::SWP_NOMOVE | win::SWP_NOSIZE);
}

bool DropDownMessage(win::HWND window, win::UINT message, win::LPARAM lParam, int32_t& entry)
{
    DropDown& open = Open();
    entry = 0;
    if (!open.window || window != open.window) return false;
    if (message == win::WM_PAINT) {
        Draw(open);
        win::ValidateRect(window, nullptr);
    } else if (message == win::WM_LBUTTONDOWN && open.rowHeight > 0) {
        const int32_t row = (win::GET_Y_LPARAM(lParam) - 1) / open.rowHeight;
        if (row >= 0 && row < static_cast<int32_t>(open.entries.size())) entry = row + 1;
    }
    return true;
}

}  // namespace dg::detail
