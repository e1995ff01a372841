// The windowed mode's rounds: each open dialog's window follows its dialog (shown, placed,
// sized and titled as it is, drawn again when anything changed) and the dialog the window (as
// a window manager moved or sized it for the person), and the UI thread waits for the person
// between rounds.
#include "platform/dg/DGWindowed.h"

#include <algorithm>
#include <map>
#include <optional>

#include "platform/dg/DGManager.h"
#include "platform/dg/DGWindowedInternal.h"
#include "platform/dg/DGWindowedLabelEdit.h"
#include "platform/win/WinMessageLoop.h"
#include "platform/win/WinWindow.h"
#include "platform/win/WinWindowDisplay.h"

namespace dg {

namespace {

// The longest wait between rounds: idle messages and the palettes' own timers keep coming.
constexpr win::UINT kRoundMilliseconds = 30;
// Windows without a place of their own open side by side, this far apart.
constexpr int32_t kGap = 8;

struct ShownWindow {
    win::HWND window = nullptr;
    bool shown = false;
    int32_t x = 0, y = 0, width = 0, height = 0;
    std::string title;
    uint64_t drawnChanges = ~uint64_t{0};
    bool marked = true;
    std::optional<detail::SizeLimits> limits;  // told to the window manager
};

struct Mode {
    bool on = false;
    win::UINT_PTR tick = 0;                  // wakes the waits between rounds
    std::map<int16_t, ShownWindow> windows;  // by dialog id
};

Mode& TheMode()
{
    static Mode mode;
    return mode;
}

void Tick(win::HWND, win::UINT, win::UINT_PTR, win::DWORD) {}

std::wstring Wide(const std::string& text)
{
    std::wstring wide;
    for (unsigned char c : text) wide.push_back(static_cast<wchar_t>(c));
    return wide;
}

// A window that would pass the screen's right or bottom edge is moved back onto it, as far
// as it fits.
void KeepOnScreen(ShownWindow& shown)
{
    int width = 0, height = 0;
    if (!win::GetScreenSize(&width, &height)) return;
    shown.x = std::max(0, std::min(shown.x, width - shown.width));
    shown.y = std::max(0, std::min(shown.y, height - shown.height));
}

// Where a window opens: a palette at its own frame position when it has one, else to the
// right of the windows shown; a modal dialog or alert centred over the newest window shown.
void Place(const DialogState& dialog, ShownWindow& shown)
{
    const Mode& mode = TheMode();
    if (dialog.kind == DialogKind::palette) {
        if (dialog.frameLeft != 0 || dialog.frameTop != 0) {
            shown.x = dialog.frameLeft;
            shown.y = dialog.frameTop;
            return;
        }
        for (const auto& [id, other] : mode.windows)
            if (other.shown && FindDialog(id) && FindDialog(id)->kind == DialogKind::palette)
                shown.x = std::max(shown.x, other.x + other.width + kGap);
        return;
    }
    const ShownWindow* newest = nullptr;
    for (const auto& [id, other] : mode.windows)
        if (other.shown && id != dialog.id) newest = &other;
    if (!newest) return;
    shown.x = std::max(0, newest->x + (newest->width - shown.width) / 2);
    shown.y = std::max(0, newest->y + (newest->height - shown.height) / 3);
}

// Brings the dialog's window up to date with the dialog; true when it must be drawn.
bool Follow(const DialogState& dialog, ShownWindow& shown)
{
    bool draw = shown.marked || shown.drawnChanges != detail::State().changes;
    const int32_t width = std::max<int32_t>(dialog.clientWidth, 1), height = std::max<int32_t>(dialog.clientHeight, 1);
    if (const detail::SizeLimits limits = detail::SizeLimitsOf(dialog); shown.limits != limits) {
        detail::TellSizeLimits(dialog.window, limits);
        shown.limits = limits;
    }
    win::RECT client{};
    win::GetClientRect(dialog.window, &client);
    if (!shown.shown) {
        shown.width = width;
        shown.height = height;
        Place(dialog, shown);
        KeepOnScreen(shown);
        win::SetWindowPos(dialog.window, win::HWND_TOP, shown.x, shown.y, width, height, win::SWP_NOACTIVATE);
        detail::TakeWindowPlace(dialog.id, shown.x, shown.y);
        win::ShowWindow(dialog.window, win::SW_SHOW);
        // A dialog or alert that opens takes the keyboard, as the host's do.
        if (dialog.kind == DialogKind::modal) win::TakeKeyboardInput(dialog.window);
        shown.shown = true;
        draw = true;
    } else if (shown.width != width || shown.height != height || client.right != width || client.bottom != height) {
        // The dialog's own new size, or a size the person gave a window that does not take it.
        shown.width = width;
        shown.height = height;
        win::SetWindowPos(dialog.window, nullptr, 0, 0, width, height,
                          win::SWP_NOMOVE | win::SWP_NOZORDER | win::SWP_NOACTIVATE);
        draw = true;
    }
    // A place the dialog was given since: the person's moves are its place already.
    if (shown.x != dialog.frameLeft || shown.y != dialog.frameTop) {
        shown.x = dialog.frameLeft;
        shown.y = dialog.frameTop;
        win::SetWindowPos(dialog.window, nullptr, shown.x, shown.y, 0, 0,
                          win::SWP_NOSIZE | win::SWP_NOZORDER | win::SWP_NOACTIVATE);
    }
    if (shown.title != dialog.title) {
        shown.title = dialog.title;
        const std::wstring title = Wide(dialog.title);
        win::SetWindowTextW(dialog.window, title.c_str());
    }
    return draw;
}

void Draw(int16_t dialogId, ShownWindow& shown)
{
    Picture picture = detail::PaintDialogForWindow(dialogId);
    if (picture.pixels.empty()) return;
    win::ShowWindowPixels(shown.window, picture.pixels.data(), picture.width, picture.height);
    shown.drawnChanges = detail::State().changes;
    shown.marked = false;
}

void RedrawChanged()
{
    Mode& mode = TheMode();
    const std::vector<int16_t> open = OpenDialogs();
    for (auto it = mode.windows.begin(); it != mode.windows.end();)
        it = std::find(open.begin(), open.end(), it->first) == open.end() ? mode.windows.erase(it) : std::next(it);
    if (detail::OpenDropDown().windowDialog != 0 && !FindDialog(detail::OpenDropDown().windowDialog))
        detail::CloseDropDown();
    bool opened = false;
    for (int16_t id : open) {
        const DialogState* dialog = FindDialog(id);
        if (!dialog || !dialog->window) continue;
        ShownWindow& shown = mode.windows[id];
        if (shown.window != dialog->window) {
            shown = ShownWindow();
            shown.window = dialog->window;
        }
        if (!dialog->visible) {
            if (shown.shown) win::ShowWindow(dialog->window, win::SW_HIDE);
            shown.shown = false;
            continue;
        }
        const bool wasShown = shown.shown;
        if (wasShown) {
            detail::FollowPersonsFrame(id, shown.x, shown.y, shown.width, shown.height);
            if (!(dialog = FindDialog(id))) continue;  // its grow message may close it
        }
        if (Follow(*dialog, shown)) Draw(id, shown);
        opened = opened || !wasShown;
    }
    // A window that opens comes to the top: an open list or menu stays over it.
    if (opened) {
        detail::RaiseDropDown();
        detail::RaiseContextMenu();
    }
}

}  // namespace

namespace detail {

void MarkForRedraw(int16_t dialogId)
{
    if (auto found = TheMode().windows.find(dialogId); found != TheMode().windows.end()) found->second.marked = true;
}

}  // namespace detail

bool StartWindowedMode()
{
    Mode& mode = TheMode();
    if (mode.on) return true;
    if (!win::WindowsOnDisplay()) return false;
    mode.on = true;
    mode.tick = win::SetTimer(nullptr, 0, kRoundMilliseconds, &Tick);
    return true;
}

bool WindowedModeOn() { return TheMode().on; }

void StopWindowedMode()
{
    Mode& mode = TheMode();
    if (!mode.on) return;
    detail::CloseDropDown();
    detail::DismissContextMenu();
    detail::HideToolTip();
    win::KillTimer(nullptr, mode.tick);
    mode = {};
}

void WaitForPerson()
{
    detail::BeginDueLabelEdit();
    RedrawChanged();
    win::MSG message;
    if (win::GetMessageW(&message, nullptr, 0, 0)) win::DispatchMessageW(&message);
    detail::PumpMessages();
    RedrawChanged();
    detail::FollowToolTip();
}

}  // namespace dg
