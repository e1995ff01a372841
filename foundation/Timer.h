// tutil::Timer: a thread timer. It fires in the thread that started it, from that thread's
// message loop, and is used for one tick at a time: a repeating timer re-arms after its
// handler has returned, so ticks come one period after the handler, not after the last tick.
#pragma once

#include <cstdint>

namespace tutil {

class Timer;

// Called on each tick with `*flag` true; clearing it ends a repeating timer.
using TimerHandler = void (*)(Timer* timer, bool* flag);

class Timer {
public:
    // Stores the values only; a running timer keeps running and uses the period from its next re-arm.
    void Setup(TimerHandler handler, void* context, int32_t period, bool repeat);
    bool Start();  // (re)starts; false without a handler or when the system refuses
    void Stop();
    void StopAndNotify();  // when running: stops, then calls the handler once with the flag true

    bool Running() const { return id != 0; }

    uint64_t id = 0;  // system timer id; 0 while stopped
    int32_t period;
    bool repeat;
    void* context;  // the owner's; the timer never reads it
    TimerHandler handler = nullptr;
};

}  // namespace tutil
