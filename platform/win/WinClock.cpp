// Process clock of the stand-in: a steady clock, or a manual one for timing tests.
#include "platform/win/WinClock.h"

#include <atomic>
#include <chrono>

#include "platform/win/WinMessageLoop.h"

namespace win {

namespace {

const std::chrono::steady_clock::time_point processStart = std::chrono::steady_clock::now();
std::atomic<bool> manualOn{false};
std::atomic<int64_t> manualNow{0};

int64_t SteadyMilliseconds()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - processStart)
        .count();
}

}  // namespace

int64_t NowMilliseconds() { return manualOn.load() ? manualNow.load() : SteadyMilliseconds(); }

bool ManualClockOn() { return manualOn.load(); }

void SetManualClockMode(bool on)
{
    // Manual time starts where real time is, so running timers keep their due times.
    if (on && !manualOn.load()) manualNow.store(SteadyMilliseconds());
    manualOn.store(on);
    WakeAllMessageLoops();
}

void AdvanceManualClockBy(uint32_t milliseconds)
{
    manualNow.fetch_add(milliseconds);
    WakeAllMessageLoops();
}

}  // namespace win
