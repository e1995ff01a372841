// tutil::StartThread and tutil::Sleep: worker threads with an optional start-up handshake.
#pragma once

#include <cstdint>

namespace tutil {

using ThreadFunction = void (*)(void* argument);

// Starts a thread calling function(argument). timeOut 0: true once created, no waiting;
// -1: waits until the thread has begun; otherwise waits at most that many milliseconds.
// False when the thread cannot be created or the wait timed out, and then the function is
// never called.
bool StartThread(ThreadFunction function, void* argument, int32_t timeOut);

void Sleep(uint32_t milliseconds);

}  // namespace tutil
