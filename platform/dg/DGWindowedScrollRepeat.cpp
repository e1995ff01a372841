// A scroll bar held down off its thumb, as a host's repeats: the press steps (at an end) or
// pages (on the track) at once, then after a short delay again at a steady rate while the
// button stays down and the pointer stays on the part it pressed; on the track that is until
// the thumb reaches the pointer. Each step is the scripted user's track action, timed by the
// UI thread's timers as the mode's own rounds are.
#include <algorithm>

#include "platform/dg/DGManager.h"
#include "platform/dg/DGMouse.h"
#include "platform/dg/DGWindowedInternal.h"
#include "platform/win/WinMessageLoop.h"

namespace dg::detail {

namespace {

constexpr win::UINT kFirstDelayMilliseconds = 250;
constexpr win::UINT kRepeatMilliseconds = 50;

struct Repeat {
    int16_t windowDialog = 0;
    HitItem hit;
    int32_t x = 0, y = 0;  // the pointer
    double step = 0.0;     // what the press gave: a step or a page, back or on
    win::UINT_PTR timer = 0;
    bool steady = false;  // past the first delay
};

Repeat& TheRepeat()
{
    static Repeat repeat;
    return repeat;
}

void Stop()
{
    Repeat& repeat = TheRepeat();
    if (repeat.timer) win::KillTimer(nullptr, repeat.timer);
    repeat = {};
}

void Step(const DialogState& window, const HitItem& hit, double value)
{
    UserAction track = On(UserActionKind::track, hit.dialog, hit.item);
    track.value = static_cast<int32_t>(value);
    Act(window, track);
}

// Another step while the pointer is on the part that was pressed (which on the track the thumb
// has not reached) and the value can still go that way.
void StepAgain(const DialogState& window, const ItemState& item)
{
    const Repeat& repeat = TheRepeat();
    const HitItem& hit = repeat.hit;
    if (repeat.x < hit.left || repeat.x >= hit.right || repeat.y < hit.top || repeat.y >= hit.bottom) return;
    const double value = ScrollBarValueAt(item, hit, repeat.x, repeat.y);
    if (value - item.value != repeat.step) return;
    if (std::clamp(value, item.minimum, item.maximum) == item.value) return;
    Step(window, hit, value);
}

void Tick(win::HWND, win::UINT, win::UINT_PTR, win::DWORD)
{
    Repeat& repeat = TheRepeat();
    const DialogState* window = FindDialog(repeat.windowDialog);
    const ItemState* item = FindItem(repeat.hit.dialog, repeat.hit.item);
    DGMousePosData mouse;
    DGGetMousePosition(0, &mouse);
    // The dialog closed, the bar went or turned off, or the button was let go where this
    // window did not hear it.
    if (!window || !item || !item->enabled || mouse.button == 0) {
        Stop();
        return;
    }
    if (!repeat.steady) {
        win::KillTimer(nullptr, repeat.timer);
        repeat.timer = win::SetTimer(nullptr, 0, kRepeatMilliseconds, &Tick);
        repeat.steady = true;
    }
    StepAgain(*window, *item);
}

}  // namespace

bool PressScrollBar(const DialogState& window, const ItemState& item, const HitItem& hit, int32_t x, int32_t y)
{
    Stop();
    if (item.type != DG_ITM_SCROLLBAR || !item.enabled) return false;
    const double value = ScrollBarValueAt(item, hit, x, y);
    if (value == item.value) return false;  // the thumb, which is dragged instead
    Repeat& repeat = TheRepeat();
    repeat = {window.id, hit, x, y, value - item.value};
    repeat.timer = win::SetTimer(nullptr, 0, kFirstDelayMilliseconds, &Tick);
    Step(window, hit, value);
    return true;
}

void FollowScrollBarPress(int32_t x, int32_t y)
{
    Repeat& repeat = TheRepeat();
    repeat.x = x;
    repeat.y = y;
}

bool LetGoScrollBar()
{
    const bool stepping = TheRepeat().step != 0.0;
    Stop();
    return stepping;
}

}  // namespace dg::detail
