// Gesture recognition over the pointer messages of a view window.
#include "foundation/PointerGesture.h"

#include <cmath>

#include "platform/win/WinThreads.h"

namespace tutil {
namespace PointerGesture {

namespace {

// Tracks one gesture at a time in the window's mouse record: the button, move and timer handlers
// change its phase and action, and Report passes the result on. A press starts one wait and its
// release another, both on the record's single timer, and a timer, move or button message then
// settles what the gesture was. A click is therefore reported late, once the wait for a second
// press is over.
enum Action : int32_t { kPress, kMove, kDrag, kReleased, kClick, kDoubleClick };
// Doubles as the state between messages: kPressed means the hold wait is open, kReleasedPhase the
// wait for a second press.
enum Phase : int32_t { kDragStarted, kDragging, kFinished, kPressed, kReleasedPhase };

constexpr int32_t kHoldMs = 300;         // press held this long starts a drag
constexpr int32_t kSecondPressMs = 140;  // a second press within this of a release is a double-click
constexpr float kDragDistance = 10.0f;   // moving further than this while pressed starts a drag
constexpr float kClickDistance = 2.0f;   // moving further than this after a release ends the click wait

float DistanceFromPress(const tegl::MouseEvent& record, const float position[2])
{
    return std::hypot(position[0] - record.pressPosition[0], position[1] - record.pressPosition[1]);
}

void StartTimer(tegl::MouseEvent& record, GestureWindow* window, int32_t period)
{
    // Both waits share this handler, which tells them apart by the phase, so the phase must match
    // the wait being started.
    record.timer.Setup(OnTimer, window, period, false);
    record.timer.Start();
}

}  // namespace

void OnPress(tegl::MouseEvent& record, GestureWindow* window, int32_t button, int32_t modifiers,
             const float position[2])
{
    // A running timer means a wait is still open. The record keeps the first press's button and
    // position, and no new wait starts.
    if (record.timer.Running()) {
        record.timer.Stop();
        record.phase = kFinished;
        record.action = kDoubleClick;
        Report(record, window);
        return;
    }
    record.action = kPress;
    record.phase = kPressed;
    record.button = button;
    record.pressPosition[0] = record.currentPosition[0] = position[0];
    record.pressPosition[1] = record.currentPosition[1] = position[1];
    record.pressModifiers = modifiers;
    record.pressTime = static_cast<int32_t>(win::clock());
    StartTimer(record, window, kHoldMs);
    Report(record, window);
}

void OnRelease(tegl::MouseEvent& record, GestureWindow* window, int32_t, int32_t modifiers, const float position[2])
{
    record.currentPosition[0] = position[0];
    record.currentPosition[1] = position[1];
    record.modifiers = modifiers;
    if (record.phase == kPressed) {
        record.timer.Stop();
        record.phase = kReleasedPhase;
        StartTimer(record, window, kSecondPressMs);
        return;
    }
    if (record.phase == kReleasedPhase) {
        record.action = kClick;
        record.phase = kFinished;
        Report(record, window);
        return;
    }
    if (record.action == kDrag) {
        record.phase = kFinished;
        Report(record, window);
    }
    // Set after the report, so the window still sees kDrag with kFinished; later moves then count
    // as plain ones. The release after a double-click also ends here, unreported.
    record.action = kReleased;
}

void OnMove(tegl::MouseEvent& record, GestureWindow* window, int32_t modifiers, const float position[2])
{
    if (position[0] == record.currentPosition[0] && position[1] == record.currentPosition[1] &&
        modifiers == record.modifiers) {
        return;
    }
    if (record.phase == kPressed) {
        // From (100, 100), a move to (106, 108) is exactly 10 away and still a press; (107, 108)
        // starts the drag. The current position is left at the press point, so the drag is
        // reported as starting there.
        if (DistanceFromPress(record, position) > kDragDistance) {
            record.timer.Stop();
            record.action = kDrag;
            record.phase = kDragStarted;
            Report(record, window);
        }
        return;
    }
    if (record.phase == kReleasedPhase) {
        // Measured from the press, not the release: pressed at x 100 and released at 105, a move
        // to 106 ends the wait.
        if (DistanceFromPress(record, position) > kClickDistance) {
            record.timer.Stop();
            record.action = kClick;
            record.phase = kFinished;
            Report(record, window);
        }
        return;
    }
    if (record.action == kDrag) {
        record.phase = kDragging;
    } else {
        record.action = kMove;
    }
    record.currentPosition[0] = position[0];
    record.currentPosition[1] = position[1];
    record.modifiers = modifiers;
    Report(record, window);
}

void OnWheel(tegl::MouseEvent& record, GestureWindow* window, int32_t modifiers, int32_t steps)
{
    // Action and phase stay as the last gesture left them, so the button value marks a wheel
    // report; it changes afterwards because OnMove does not set it.
    record.button = 3;
    record.currentPosition[0] = static_cast<float>(-steps);
    record.pressModifiers = modifiers;
    record.pressTime = static_cast<int32_t>(win::clock());
    Report(record, window);
    record.button = 4;
}

void OnTimer(Timer* timer, bool*)
{
    auto* window = static_cast<GestureWindow*>(timer->context);
    tegl::MouseEvent& record = window->GestureRecord();
    if (record.phase == kPressed) {
        record.phase = kDragStarted;
        record.action = kDrag;
    } else {
        record.phase = kFinished;
        record.action = kClick;
    }
    Report(record, window);
}

void Report(tegl::MouseEvent& record, GestureWindow* window)
{
    // Stored first, so the view's copy already holds this gesture when OnMouse runs.
    window->KeepGesture(record);
    window->OnMouse(record);
}

}  // namespace PointerGesture
}  // namespace tutil
