// Test helper: runs the calling thread's message loop, as the UI and view threads do.
#pragma once

#include <functional>

#include "platform/win/WinMessageLoop.h"
#include "platform/win/WinThreads.h"

namespace tsltest {

// Dispatches messages until `done` holds or `limitMs` of real time have passed; true when done.
inline bool PumpUntil(const std::function<bool()>& done, long limitMs = 5000)
{
    const win::clock_t start = win::clock();
    while (!done()) {
        win::MSG msg;
        if (win::PeekMessageW(&msg, nullptr, 0, 0, win::PM_REMOVE)) {
            win::DispatchMessageW(&msg);
        } else {
            if (win::clock() - start > limitMs) return false;
            win::Sleep(1);
        }
    }
    return true;
}

// Dispatches whatever is due now.
inline void PumpPending()
{
    win::MSG msg;
    while (win::PeekMessageW(&msg, nullptr, 0, 0, win::PM_REMOVE)) win::DispatchMessageW(&msg);
}

}  // namespace tsltest
