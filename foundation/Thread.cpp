// Thread start with a handshake: starter and thread share one start record and settle
// atomically whether the thread began in time or was given up on.
#include "foundation/Thread.h"

#include <atomic>

#include "platform/win/WinThreads.h"

namespace tutil {

namespace {

enum StartState : int { kPending, kStarted, kCancelled };

struct StartRecord {
    ThreadFunction function;
    void* argument;
    bool handshake;  // the starter waits for the signal
    std::atomic<int> state{kPending};
    std::atomic<int> users{2};  // starter and thread; the last to leave frees it
};

void Leave(StartRecord* record)
{
    if (record->users.fetch_sub(1) == 1) delete record;
}

unsigned ThreadEntry(void* argument)
{
    auto* record = static_cast<StartRecord*>(argument);
    int expected = kPending;
    const bool go = !record->handshake || record->state.compare_exchange_strong(expected, kStarted);
    if (go) {
        ThreadFunction function = record->function;
        void* functionArgument = record->argument;
        Leave(record);  // the function may run long; the starter need not wait for it
        function(functionArgument);
    } else {
        Leave(record);
    }
    return 0;
}

}  // namespace

bool StartThread(ThreadFunction function, void* argument, int32_t timeOut)
{
    auto* record = new StartRecord{function, argument, timeOut != 0};
    const uintptr_t handle = win::_beginthreadex(nullptr, 0, ThreadEntry, record, 0, nullptr);
    if (handle == 0) {
        delete record;
        return false;
    }
    win::CloseHandle(reinterpret_cast<win::HANDLE>(handle));
    if (timeOut == 0) {
        Leave(record);
        return true;
    }
    const win::clock_t start = win::clock();
    bool started = false;
    for (;;) {
        if (record->state.load() == kStarted) {
            started = true;
            break;
        }
        const long elapsed = (win::clock() - start) * 1000 / win::CLOCK_TICKS_PER_SEC;
        if (timeOut != -1 && elapsed > timeOut) {
            int expected = kPending;
            // The thread may signal at this very moment: whichever exchange wins decides.
            started = !record->state.compare_exchange_strong(expected, kCancelled);
            break;
        }
        win::Sleep(1);
    }
    Leave(record);
    return started;
}

void Sleep(uint32_t milliseconds) { win::Sleep(milliseconds); }

}  // namespace tutil
