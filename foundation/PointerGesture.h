// tutil::PointerGesture: turns a view window's button, move and wheel messages into
// gestures (press, drag, drag end, click, double-click, wheel), timed by two one-shot
// thread timers: 300 ms after a press and 140 ms after a release. Everything runs on the
// window's own thread, so the record needs no lock.
#pragma once

#include <cstdint>

#include "foundation/MouseEvent.h"

namespace tutil {

// What the gesture code needs of a view window.
class GestureWindow {
public:
    virtual tegl::MouseEvent& GestureRecord() = 0;
    virtual void KeepGesture(const tegl::MouseEvent& record) = 0;  // the view's copy of the last record
    virtual void OnMouse(const tegl::MouseEvent& record) = 0;      // the window's mouse-event operation

protected:
    ~GestureWindow() = default;
};

namespace PointerGesture {

void OnPress(tegl::MouseEvent& record, GestureWindow* window, int32_t button, int32_t modifiers,
             const float position[2]);
void OnRelease(tegl::MouseEvent& record, GestureWindow* window, int32_t button, int32_t modifiers,
               const float position[2]);
void OnMove(tegl::MouseEvent& record, GestureWindow* window, int32_t modifiers, const float position[2]);
// Called only while the gesture timer is stopped and no drag is under way.
void OnWheel(tegl::MouseEvent& record, GestureWindow* window, int32_t modifiers, int32_t steps);
// The gesture timer's handler; the timer's context is the window.
void OnTimer(Timer* timer, bool* flag);
// Copies the record into the window's view, then hands it to the window.
void Report(tegl::MouseEvent& record, GestureWindow* window);

}  // namespace PointerGesture

}  // namespace tutil
