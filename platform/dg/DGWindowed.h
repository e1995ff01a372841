// The dialog manager's windowed mode, for a person at an X display: every dialog, palette,
// alert and standard dialog is a real window drawn from its items as the dialog pictures draw
// them, redrawn when an item changes, and the pointer and keyboard over it reach its items
// and callback as the host sends them, through the scripted user's actions. The host's loops
// then wait for the person where a script would have run out of actions.
#pragma once

namespace dg {

// Turns the mode on for the rest of the process; false (and off) when the process's windows
// are not on an X display.
bool StartWindowedMode();
bool WindowedModeOn();
// Turns it off: the host's loops answer from the scripted user again (the person's session
// is over), and the windows are no longer drawn.
void StopWindowedMode();

// Draws every open dialog's window that changed, then waits until a message or a timer of
// the UI thread is due (at most a short while, so that idle messages keep coming) and carries
// out what arrived: the person's input becomes scripted user's actions, queued in order; a
// pointer that rested long enough over an item shows its tool tip.
void WaitForPerson();

}  // namespace dg
