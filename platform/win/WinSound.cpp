// The stand-in Beep: counted, silent.
#include "platform/win/WinSound.h"

#include <mutex>

namespace win {

namespace {

std::mutex beepLock;  // guards beeps
BeepRecord beeps;

}  // namespace

BOOL Beep(DWORD frequency, DWORD milliseconds)
{
    std::lock_guard<std::mutex> guard(beepLock);
    ++beeps.count;
    beeps.frequency = frequency;
    beeps.milliseconds = milliseconds;
    return TRUE;
}

BeepRecord Beeps()
{
    std::lock_guard<std::mutex> guard(beepLock);
    return beeps;
}

}  // namespace win
