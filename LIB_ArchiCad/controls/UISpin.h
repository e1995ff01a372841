// archiCad::ui::UISpin: the spin arrows of a number edit. A press steps the edit: a click
// without movement by one step (up in the upper half, down in the lower), a drag by one step
// per unit of vertical movement from the press, repeated every 50 ms until the button is
// released. UI thread only: the repeat timer ticks from the UI thread's message loop.
#pragma once

#include <cstdint>

#include "LIB_ArchiCad/controls/UIControl.h"
#include "foundation/Timer.h"

namespace archiCad::ui {

class UIEdit;

class UISpin : public ControlClass<UISpin, UIControl> {
public:
    static constexpr const char* registeredName = "UISpin";
    static constexpr int32_t repeatPeriod = 50;  // ms

    UISpin();            // a component of its edit's compound control, 12 x 22
    ~UISpin() override;  // a deleted spin gets no further ticks
    void CreateItem(UIPage& page) override;

    // A press on the spin's item starts stepping the edit; the page receives the change
    // messages. A second press restarts it.
    void BeginTracking(UIEdit& edit, UIPage& page);
    // The repeat timer's tick (`keepRunning` preset true).
    static void OnTrackTimer(tutil::Timer* timer, bool* keepRunning);

    UIEdit* stepped = nullptr;  // not owned
    UIPage* page = nullptr;     // not owned; outlives its controls
    bool tracking = false;
    bool movedSincePress = false;
    double step = 0.0;          // display units
    double startValue = 0.0;    // display units
    int32_t pressPosition = 0;  // vertical, on the screen
    int32_t lastPosition = 0;
    uint16_t lastModifiers = 0;
    int32_t pressHeight = 0;  // vertical, in the dialog that holds the spin's tab page
    tutil::Timer repeatTimer;

private:
    // The edit gets start value + `delta` and the page its change message.
    void StepTo(double delta);
};

}  // namespace archiCad::ui
