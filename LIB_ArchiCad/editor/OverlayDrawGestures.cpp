// The overlay's pointer and key gestures: one pointer event at a time turned into press,
// hover, click, second press, drag start, drag move and release-after-hold by the hold,
// click and drag timers, all on the overlay thread.
#include "LIB_ArchiCad/editor/OverlayDrawParts.h"
#include "platform/win/WinInput.h"

namespace tui {

namespace {

// The constructor passes the overlay to each timer's Setup as context, which is what makes this
// cast valid.
OverlayDraw& OwnerOf(tutil::Timer* timer) { return *static_cast<OverlayDraw*>(timer->context); }

}  // namespace

void OverlayDraw::PointerGestures::Step(OverlayDraw& overlay, win::HWND window, Event event)
{
    win::SetFocus(window);
    win::POINT cursor{};
    // If the position cannot be read, the previous one stays and is reported again.
    if (win::GetCursorPos(&cursor)) overlay.cursorPoint = Point{cursor.x, cursor.y};
    switch (event) {
    case Event::move:
        // The button may already be down here: until the hold timer has fired, moves still count
        // as hovering.
        if (!overlay.isHeld) {
            overlay.Report(kHover, 0);
        } else if (!overlay.isDragging) {
            overlay.dragTimer.StopAndNotify();
            overlay.isDragging = true;
            overlay.Report(kDragStart, 0);
        } else {
            // A running timer is not restarted, so a steady stream of moves cannot keep putting
            // off its report.
            if (!overlay.dragTimer.Running()) overlay.dragTimer.Start();
            overlay.Report(kDragMove, 0);
        }
        break;
    case Event::leftPress:
        // Capture keeps moves and the release coming when the pointer leaves the window. It is
        // kept until WM_CLOSE, hence the test before taking it again.
        if (win::GetCapture() != window) win::SetCapture(window);
        overlay.dragTimer.StopAndNotify();
        // A press at 0 ms released at 120 ms starts the click timer. A press at 180 ms finds it
        // running and replaces the click with a second press; with none by about 220 ms, the click
        // is reported. The second press starts no hold timer and keeps the first press point, so
        // its release reports nothing.
        if (overlay.clickTimer.Running()) {
            overlay.clickTimer.Stop();
            overlay.Report(kSecondPress, 0);
        } else {
            overlay.pressPoint = overlay.cursorPoint;
            overlay.holdTimer.Start();
            overlay.Report(kPress, 0);
        }
        break;
    case Event::leftRelease:
        // Stopped before the release is reported, so no timed drag move can follow it.
        overlay.dragTimer.StopAndNotify();
        if (overlay.isHeld) {
            overlay.isHeld = false;
            overlay.Report(kReleaseAfterHold, 0);
        } else if (overlay.holdTimer.Running()) {
            overlay.holdTimer.Stop();
            overlay.clickTimer.Start();
        }
        break;
    case Event::otherButton: break;
    }
}

void OverlayDraw::PointerGestures::Key(OverlayDraw& overlay, bool released, int32_t virtualKey)
{
    overlay.Report(released ? kKeyUp : kKeyDown, virtualKey);
}

// Reports nothing itself: it only changes the state, so that the next move starts a drag and a
// release ends a hold.
void OverlayDraw::PointerGestures::HoldTimerFired(tutil::Timer* timer, bool*)
{
    OverlayDraw& overlay = OwnerOf(timer);
    overlay.isHeld = true;
    overlay.isDragging = false;
}

void OverlayDraw::PointerGestures::ClickTimerFired(tutil::Timer* timer, bool*) { OwnerOf(timer).Report(kClick, 0); }

void OverlayDraw::PointerGestures::DragTimerFired(tutil::Timer* timer, bool*) { OwnerOf(timer).Report(kDragMove, 0); }

}  // namespace tui
