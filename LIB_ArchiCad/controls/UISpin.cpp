// The spin's item and its press-and-hold stepping.
#include "LIB_ArchiCad/controls/UISpin.h"

#include "LIB_ArchiCad/UIPage.h"
#include "LIB_ArchiCad/controls/UIEdit.h"
#include "platform/dg/DGDialogs.h"
#include "platform/dg/DGItemStates.h"
#include "platform/dg/DGMouse.h"

namespace archiCad::ui {

// Turns a press on the spin into value changes of a number edit. BeginTracking records the edit,
// the page, the mouse position and the start value, then starts a repeating timer; each tick
// compares the mouse with that record and lets StepTo set the edit and notify the page. Releasing
// the button ends the tracking, with a single step if the mouse never moved.
UISpin::UISpin()
{
    isComponentChild = true;
    rectangle[2] = 12;
    rectangle[3] = 22;
}

// The timer holds a plain pointer to this spin as its context, so it must not tick after
// destruction.
UISpin::~UISpin() { repeatTimer.Stop(); }

void UISpin::CreateItem(UIPage&) { itemId = DGAppendDialogItem(DialogId(), DG_ITM_SPIN, 0, 0, -100, -100, 0, 1); }

void UISpin::BeginTracking(UIEdit& edit, UIPage& receiver)
{
    stepped = &edit;
    page = &receiver;
    DGMousePosData mouse;
    DGGetMousePosition(DGGetTabPageParentId(DialogId()), &mouse);
    pressHeight = mouse.vertical;
    DGGetMousePosition(0, &mouse);
    pressPosition = lastPosition = mouse.vertical;
    lastModifiers = mouse.modifiers;

    startValue = 0.0;
    if (const tclass::VarDress* member = edit.GetBinding().PlainVariable()) {
        const bool real =
            member->valueType == tclass::ValueType::Float || member->valueType == tclass::ValueType::Double;
        // Without a plain bound member the start value stays 0.
        startValue = real ? edit.DisplayRealValue() : DGGetItemValLong(edit.DialogId(), edit.itemId);
    }
    step = edit.DefaultStep();
    tracking = true;
    movedSincePress = false;
    repeatTimer.Setup(&UISpin::OnTrackTimer, this, repeatPeriod, true);
    repeatTimer.Start();
}

void UISpin::StepTo(double delta)
{
    stepped->SetDisplayValue(startValue + delta);
    // Sent after the edit has its new value, so that the page's handling finds it there.
    page->DispatchItemMessage(DG_MSG_CHANGE, stepped->itemId, 0);
}

void UISpin::OnTrackTimer(tutil::Timer* timer, bool* keepRunning)
{
    auto* spin = static_cast<UISpin*>(timer->context);
    if (!spin->tracking || !spin->stepped || !spin->page) {
        *keepRunning = false;
        return;
    }
    DGMousePosData mouse;
    DGGetMousePosition(0, &mouse);
    if (mouse.button == 1) {
        const bool still = mouse.vertical == spin->lastPosition;
        // Once the mouse has moved, a changed modifier key alone also gives a new value, because
        // it can alter the step size.
        if (still && (!spin->movedSincePress || mouse.modifiers == spin->lastModifiers)) return;
        spin->lastPosition = mouse.vertical;
        spin->lastModifiers = mouse.modifiers;
        spin->movedSincePress = true;
        // Up (towards smaller positions) raises the value; every value is counted from the
        // start, so that the steps gather no rounding.
        spin->StepTo(spin->stepped->ModifierStep(spin->step) * (spin->pressPosition - mouse.vertical));
        return;
    }
    // Cleared before the last step, so a tick that arrives while the page handles the change stops
    // at the check above.
    spin->tracking = false;
    if (!spin->movedSincePress) {
        const DGRect r = DGGetItemRect(spin->DialogId(), spin->itemId);
        const int32_t half = (r.bottom - r.top) / 2;
        const double one = spin->stepped->ModifierStep(spin->step);
        spin->StepTo(spin->pressHeight > half ? -one : one);
    }
    *keepRunning = false;
}

}  // namespace archiCad::ui
