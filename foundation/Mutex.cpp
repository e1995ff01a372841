// tutil::Mutex over a heap-allocated critical section, with its owner and depth kept
// beside it so that a hold can be released whole.
#include "foundation/Mutex.h"

#include <atomic>
#include <cstdint>

#include "foundation/Assert.h"
#include "platform/win/WinThreads.h"

namespace tutil {

struct Mutex::State {
    win::CRITICAL_SECTION section;
    std::atomic<uint32_t> owner{0};  // thread id of the holder, 0 while free
    int depth = 0;                   // levels held; changed only by the holder
};

Mutex::Mutex() : state_(std::make_unique<State>()) { win::InitializeCriticalSection(&state_->section); }

Mutex::~Mutex() { win::DeleteCriticalSection(&state_->section); }

void Mutex::Lock()
{
    win::EnterCriticalSection(&state_->section);
    if (state_->depth++ == 0) state_->owner.store(win::GetCurrentThreadId(), std::memory_order_relaxed);
}

bool Mutex::TryLock()
{
    if (!win::TryEnterCriticalSection(&state_->section)) return false;
    if (state_->depth++ == 0) state_->owner.store(win::GetCurrentThreadId(), std::memory_order_relaxed);
    return true;
}

void Mutex::Unlock()
{
    TSL_ASSERT(state_->owner.load(std::memory_order_relaxed) == win::GetCurrentThreadId(),
               "Unlock by a thread that does not hold the mutex");
    if (--state_->depth == 0) state_->owner.store(0, std::memory_order_relaxed);
    win::LeaveCriticalSection(&state_->section);
}

int Mutex::ReleaseHold()
{
    // Only the holder can see its own id here, so the depth read below is its own.
    if (state_->owner.load(std::memory_order_relaxed) != win::GetCurrentThreadId()) return 0;
    const int levels = state_->depth;
    for (int i = 0; i < levels; ++i) Unlock();
    return levels;
}

void Mutex::Retake(int levels)
{
    for (int i = 0; i < levels; ++i) Lock();
}

}  // namespace tutil
