// The tool tips of the windowed mode, as the host shows them: when the pointer rests a moment
// over an item, the item's dialog is asked for its help text (with the list view's item under
// the pointer where the list asks per item) and a tip that answers shows below the pointer in
// a small window the pointer passes through, until the pointer moves on or a press or key
// comes.
#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "platform/dg/DGCanvas.h"
#include "platform/dg/DGListView.h"
#include "platform/dg/DGListViewState.h"
#include "platform/dg/DGManager.h"
#include "platform/dg/DGMouse.h"
#include "platform/dg/DGWindowedInternal.h"
#include "platform/win/WinClock.h"
#include "platform/win/WinInput.h"
#include "platform/win/WinLayeredWindow.h"
#include "platform/win/WinPaint.h"
#include "platform/win/WinWindow.h"
#include "platform/win/WinWindowDisplay.h"

namespace dg::detail {

namespace {

// Two static records drive the tips: where the pointer came to rest, and the tip on screen.
// PointerMovedForToolTip restarts the rest and hides the old tip. FollowToolTip has to be called
// repeatedly, as no timer is set here; once the rest has lasted long enough it asks for the text
// and shows it. QuietToolTip ends the current rest early, and ToolTipMessage repaints from the
// kept picture.
constexpr wchar_t kToolTipClass[] = L"DGToolTip";
constexpr int64_t kRestMilliseconds = 500;
constexpr int32_t kStill = 2;                  // a hand's tremble, in pixels
constexpr int32_t kBelowX = 12, kBelowY = 20;  // from the pointer to the tip's top left
constexpr int32_t kPadding = 4;
constexpr uint32_t kTipFace = 0xFFFFFFE1;

// The position is in the window's client coordinates and is turned into screen ones only when a
// tip is placed.
struct Rest {
    int16_t windowDialog = 0;
    win::HWND window = nullptr;
    int32_t x = 0, y = 0;
    int64_t since = 0;
    bool settled = false;  // asked already, or quieted by a press or key
};

struct Tip {
    win::HWND window = nullptr;
    std::string text;
    Picture picture;
};

Rest& TheRest()
{
    static Rest rest;
    return rest;
}

Tip& TheTip()
{
    static Tip tip;
    return tip;
}

// An empty text gives no lines, and a final line break adds none: "a\nb\n" gives two.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::string AskHelp(const HitItem& hit, int32_t x, int32_t y)
{
    const ItemState* item = FindItem(hit.dialog, hit.item);
    if (!item) return {};
    // A list view that does not answer gets no tip; it does not fall back to the item help message
    // below.
    if (item->type == DG_ITM_LISTVIEW && item->listView) {
        bool answered = false;
        const GS::UniString text = AskToolTip(hit.dialog, hit.item, ListViewItemAt(*item, hit, x, y), answered);
        return answered ? text.ToUtf8() : std::string();
    }
    DGHelpMsgData help;
    if (SendMessage(hit.dialog, DG_MSG_ITEMHELP, hit.item, reinterpret_cast<DGMessageData>(&help)) == 0) return {};
    return help.text.ToUtf8();
}

void Draw(Tip& tip)
{
    if (tip.window && !tip.picture.pixels.empty())
        win::ShowWindowPixels(tip.window, tip.picture.pixels.data(), tip.picture.width, tip.picture.height);
}

// Any earlier tip must be hidden first, since its window handle is overwritten here. The settled
// flag and the hiding in PointerMovedForToolTip see to that.
void Show(const std::string& text, win::POINT at)
{
    const std::vector<std::string> lines = Lines(text);
    const int32_t line = DG::Utils::LineHeight(0);
    int32_t width = 0;
    for (const std::string& each : lines) width = std::max(width, TextWidth(each, 0));
    Tip& tip = TheTip();
    tip.text = text;
    tip.picture = {};
    // The extra 2 leaves a pixel at each side for the frame, so text 100 wide gives a picture 110
    // wide.
    tip.picture.width = width + 2 * kPadding + 2;
    tip.picture.height = static_cast<int32_t>(lines.size()) * line + 2 * kPadding;
    tip.picture.pixels.assign(static_cast<size_t>(tip.picture.width) * static_cast<size_t>(tip.picture.height),
                              kTipFace);
    Canvas canvas(tip.picture);
    const Box frame{0, 0, tip.picture.width, tip.picture.height};
    canvas.Frame(frame, kFrame);
    for (size_t row = 0; row < lines.size(); ++row)
        canvas.Text(lines[row], 0, kPadding + 1, kPadding + static_cast<int32_t>(row) * line, frame, kText);
    int screenWidth = 0, screenHeight = 0;
    if (win::GetScreenSize(&screenWidth, &screenHeight)) {
        // The outer max wins, so a tip wider than the screen keeps its left edge visible. On a
        // 1920 wide screen, a 110 wide tip at 1850 moves to 1810.
        at.x = std::max(0, std::min<int32_t>(at.x, screenWidth - tip.picture.width));
        at.y = std::max(0, std::min<int32_t>(at.y, screenHeight - tip.picture.height));
    }
    tip.window = MakeWindow(kToolTipClass, {}, tip.picture.width, tip.picture.height,
                            win::WS_EX_TOOLWINDOW | win::WS_EX_TRANSPARENT);
    if (!tip.window) return;
    win::SetWindowPos(tip.window, win::HWND_TOPMOST, at.x, at.y, tip.picture.width, tip.picture.height, 0);
    win::ShowWindow(tip.window, win::SW_SHOW);
    Draw(tip);
}

}  // namespace

void PointerMovedForToolTip(const DialogState& window, win::HWND handle, int32_t x, int32_t y)
{
    Rest& rest = TheRest();
    // Measured from where the rest began, not from the last move, so slow drift adds up: from x
    // 100, 102 is still resting and 103 starts anew.
    const bool still = rest.window == handle && std::abs(rest.x - x) <= kStill && std::abs(rest.y - y) <= kStill;
    if (still) return;
    HideToolTip();
    rest = {window.id, handle, x, y, win::NowMilliseconds(), false};
}

void QuietToolTip()
{
    HideToolTip();
    // The position is kept, so a tremble in place does not bring the tip back; only a real move
    // does.
    TheRest().settled = true;
}

void FollowToolTip()
{
    Rest& rest = TheRest();
    if (rest.settled || !rest.window || win::NowMilliseconds() - rest.since < kRestMilliseconds) return;
    // Set before the checks below, so each rest asks at most once, even when nothing is shown.
    rest.settled = true;
    const DialogState* dialog = FindDialog(rest.windowDialog);
    DGMousePosData mouse;
    DGGetMousePosition(0, &mouse);
    // The dialog is looked up again because it may have closed, or have another window, since the
    // pointer came to rest.
    if (mouse.button != 0 || OpenDropDown().window || !dialog || !dialog->visible || dialog->window != rest.window)
        return;
    const HitItem hit = ItemAt(rest.windowDialog, rest.x, rest.y);
    if (hit.item == 0) return;
    const std::string text = AskHelp(hit, rest.x, rest.y);
    if (text.empty()) return;
    win::POINT at{rest.x + kBelowX, rest.y + kBelowY};
    win::ClientToScreen(rest.window, &at);
    Show(text, at);
}

void HideToolTip()
{
    Tip& tip = TheTip();
    if (tip.window) win::DestroyWindow(tip.window);
    tip = {};
}

const std::string& ShownToolTip() { return TheTip().text; }

bool ToolTipMessage(win::HWND window, win::UINT message)
{
    Tip& tip = TheTip();
    if (!tip.window || window != tip.window) return false;
    if (message == win::WM_PAINT) {
        Draw(tip);
        // Without this the window would stay marked as needing paint and WM_PAINT would keep
        // coming.
        win::ValidateRect(window, nullptr);
    }
    return true;
}

}  // namespace dg::detail
