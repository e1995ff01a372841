// A dialog's window as a window manager moves and sizes it for the person: the dialog takes
// the window's place as its position, and a growable dialog takes its new size through the
// scripted user's resize (never below the dialog's minimum, as the host keeps it); one that
// does not grow that way keeps its size, and its window tells the manager so.
#include <algorithm>

#include "platform/dg/DGManager.h"
#include "platform/dg/DGWindowedInternal.h"
#include "platform/win/WinInput.h"
#include "platform/win/WinWindow.h"
#include "platform/win/WinWindowDisplay.h"

namespace dg::detail {

namespace {

// The grow type's bits.
constexpr int16_t kGrowsWide = 1, kGrowsTall = 2;

// The side a person gives a dialog that grows along it, at least its minimum; else the
// dialog's own.
int32_t GrownSide(bool grows, int32_t windowSide, int16_t minimum, int16_t current)
{
    return grows ? std::max<int32_t>(windowSide, std::max<int16_t>(minimum, 1)) : current;
}

}  // namespace

SizeLimits SizeLimitsOf(const DialogState& dialog)
{
    SizeLimits limits;
    if (dialog.growType & kGrowsWide) {
        limits.minWidth = dialog.minWidth;
    } else {
        limits.minWidth = limits.maxWidth = dialog.clientWidth;
    }
    if (dialog.growType & kGrowsTall) {
        limits.minHeight = dialog.minHeight;
    } else {
        limits.minHeight = limits.maxHeight = dialog.clientHeight;
    }
    return limits;
}

void TellSizeLimits(win::HWND window, const SizeLimits& limits)
{
    win::SetWindowSizeLimits(window, limits.minWidth, limits.minHeight, limits.maxWidth, limits.maxHeight);
}

void TakeWindowPlace(int16_t dialogId, int32_t x, int32_t y)
{
    if (DialogState* dialog = Dialog(dialogId)) {
        dialog->frameLeft = static_cast<int16_t>(x);
        dialog->frameTop = static_cast<int16_t>(y);
    }
}

void FollowPersonsFrame(int16_t dialogId, int32_t& x, int32_t& y, int32_t width, int32_t height)
{
    const DialogState* dialog = FindDialog(dialogId);
    if (!dialog || !dialog->window) return;
    win::POINT place{0, 0};
    if (win::ClientToScreen(dialog->window, &place) && (place.x != x || place.y != y)) {
        x = place.x;
        y = place.y;
        TakeWindowPlace(dialogId, x, y);
    }
    win::RECT client{};
    if (!win::GetClientRect(dialog->window, &client) || (client.right == width && client.bottom == height)) return;
    UserAction resize;
    resize.kind = UserActionKind::resize;
    resize.dialogId = dialogId;
    resize.dx = static_cast<int16_t>(
        GrownSide(dialog->growType & kGrowsWide, client.right, dialog->minWidth, dialog->clientWidth) -
        dialog->clientWidth);
    resize.dy = static_cast<int16_t>(
        GrownSide(dialog->growType & kGrowsTall, client.bottom, dialog->minHeight, dialog->clientHeight) -
        dialog->clientHeight);
    if (resize.dx == 0 && resize.dy == 0) return;
    PerformUserAction(resize, dialogId);
    MarkForRedraw(dialogId);
}

}  // namespace dg::detail
