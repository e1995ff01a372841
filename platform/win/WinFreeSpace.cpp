// The shared free-space allowance of the stand-in's file calls.
#include "platform/win/WinFreeSpace.h"

#include <atomic>

namespace win {

namespace {

std::atomic<int64_t> freeSpace{-1};

}  // namespace

void SetFreeSpace(int64_t bytes) { freeSpace = bytes; }

size_t ClaimFreeSpace(size_t count)
{
    int64_t left = freeSpace.load();
    for (;;) {
        if (left < 0) return count;
        const size_t allowed = static_cast<uint64_t>(left) < count ? static_cast<size_t>(left) : count;
        if (freeSpace.compare_exchange_weak(left, left - static_cast<int64_t>(allowed))) return allowed;
    }
}

}  // namespace win
