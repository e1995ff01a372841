// The stand-in's one time source, shared by `clock` and the thread timers (internal to platform/win).
#pragma once

#include <cstdint>

namespace win {

int64_t NowMilliseconds();  // since the process started; manual time while the manual clock is on
bool ManualClockOn();
void SetManualClockMode(bool on);
void AdvanceManualClockBy(uint32_t milliseconds);

}  // namespace win
