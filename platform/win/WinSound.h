// Beep, stood in for: nothing sounds here; the beeps are recorded for tests.
#pragma once

#include <vector>

#include "platform/win/WinTypes.h"

namespace win {

BOOL Beep(DWORD frequency, DWORD milliseconds);

// Test aid: the beeps so far, and the frequency and length of the last one.
struct BeepRecord {
    int count = 0;
    DWORD frequency = 0;
    DWORD milliseconds = 0;
};
BeepRecord Beeps();

// Test aid: every beep of the process in order.
struct BeepCall {
    DWORD frequency;
    DWORD milliseconds;
};
std::vector<BeepCall> BeepCalls();

}  // namespace win
