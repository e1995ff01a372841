// The shared free-space allowance of the stand-in's file calls.
#include "platform/win/WinFreeSpace.h"

#include <atomic>
#include <cerrno>
#include <cstdlib>

namespace win {

namespace {

int64_t FreeSpaceFromEnvironment()
{
    const char* given = std::getenv("TSL_FREE_SPACE");
    if (given == nullptr || *given == '\0') return -1;
    char* end = nullptr;
    errno = 0;
    const long long bytes = std::strtoll(given, &end, 10);
    return errno == 0 && *end == '\0' && bytes >= 0 ? bytes : -1;
}

std::atomic<int64_t> freeSpace{FreeSpaceFromEnvironment()};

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
