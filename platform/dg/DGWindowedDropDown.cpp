// The drop-down list of a pop-up the person opened: a window of its own under the pop-up
// (above it when the screen's bottom is near), so that it lies over the 3D views' child
// windows too; a click on a row chooses that entry.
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
        canvas.Text(open.entries[row], 0, rowBox.left + kInset, top + 2, rowBox, chosen ? kWhite : kText);
    }
    win::ShowWindowPixels(open.window, picture.pixels.data(), picture.width, picture.height);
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
    open.rowHeight = DG::Utils::LineHeight(0) + 4;
    open.width = hit.right - hit.left;
    for (const std::string& entry : entries) open.width = std::max(open.width, TextWidth(entry, 0) + 4 * kInset);
    const int32_t height = open.rowHeight * static_cast<int32_t>(entries.size()) + 2;
    win::POINT below{hit.left, hit.bottom};
    win::ClientToScreen(dialog->window, &below);
    if (below.y + height > kScreenBottom) below.y = std::max<win::LONG>(0, below.y - (hit.bottom - hit.top) - height);
    open.window = MakeWindow(kDropDownClass, {}, open.width, height);
    if (!open.window) return;
    win::SetWindowPos(open.window, win::HWND_TOP, below.x, below.y, open.width, height, 0);
    win::ShowWindow(open.window, win::SW_SHOW);
    Open() = open;
    Draw(Open());
}

void CloseDropDown()
{
    DropDown& open = Open();
    if (open.window) win::DestroyWindow(open.window);
    open = {};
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
