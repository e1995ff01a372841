// Beep, stood in for: nothing sounds here; the beeps are counted for tests.
#pragma once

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

}  // namespace win
