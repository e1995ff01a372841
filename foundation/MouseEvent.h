// tegl::MouseEvent: the pointer-gesture record a 3D view window holds and reports.
// Its layout (80 bytes) is copied whole into the view on every report.
#pragma once

#include <cstdint>

#include "foundation/Timer.h"

namespace tegl {

struct MouseEvent {
    int32_t button = 0;  // 0 left, 1 right, 2 middle, 3 wheel (4 after its report)
    int32_t action = 0;  // 0 press, 1 move, 2 drag, 3 released, 4 click, 5 double-click
    int32_t phase = 0;   // 0 drag started, 1 dragging, 2 finished, 3 pressed, 4 released
    tutil::Timer timer;  // runs exactly in phases 3 and 4
    float pressPosition[2] = {0.0f, 0.0f};
    float currentPosition[2] = {0.0f, 0.0f};  // a wheel step keeps -steps in x
    int32_t pressModifiers = 0;
    int32_t modifiers = 0;
    int32_t pressTime = 0;  // C run-time clock at the last press or wheel step

    MouseEvent() { timer.Setup(nullptr, nullptr, 0, false); }
};

}  // namespace tegl
