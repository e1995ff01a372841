// The stand-in Beep: recorded, silent.
#include "platform/win/WinSound.h"

#include <mutex>

namespace win {

namespace {

std::mutex beepLock;  // guards calls
std::vector<BeepCall> calls;

}  // namespace

BOOL Beep(DWORD frequency, DWORD milliseconds)
{
    std::lock_guard<std::mutex> guard(beepLock);
    calls.push_back(BeepCall{frequency, milliseconds});
    return TRUE;
}

BeepRecord Beeps()
{
    std::lock_guard<std::mutex> guard(beepLock);
    // back() on an empty vector is undefined, so before the first beep the answer is a record of
    // zeros.
    if (calls.empty()) return {};
    return BeepRecord{static_cast<int>(calls.size()), calls.back().frequency, calls.back().milliseconds};
}

std::vector<BeepCall> BeepCalls()
{
    std::lock_guard<std::mutex> guard(beepLock);
    // The copy is made under the lock, so the caller can walk it while other threads go on
    // beeping.
    return calls;
}

}  // namespace win
