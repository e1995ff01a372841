// Test helper: caps the process's address space a little above what it maps now, so that
// any large allocation (the LZMA encoder's state and match finder, over a megabyte) fails
// as it would on a machine out of memory. For death-test children only: the cap stays.
#pragma once

#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define TSL_TEST_SANITIZED_ALLOCATOR 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define TSL_TEST_SANITIZED_ALLOCATOR 1
#endif
#endif

namespace tsltest {

// The sanitizers' allocators reserve their space up front and abort rather than fail, so
// an address-space cap says nothing about the code under them.
#ifdef TSL_TEST_SANITIZED_ALLOCATOR
inline constexpr bool kAllocationsCanFail = false;
#else
inline constexpr bool kAllocationsCanFail = true;
#endif

// Leaves `slack` bytes for the small heap growth of the code around the allocation that
// is meant to fail. Free heap already mapped is not capped: only what the process freed
// at the top of its heap is given back first. False when the present size could not be
// read or the cap not set.
inline bool CapAddressSpace(unsigned long slack = 256u << 10)
{
    malloc_trim(0);
    std::FILE* file = std::fopen("/proc/self/statm", "r");
    if (file == nullptr) return false;
    unsigned long pages = 0;
    const bool read = std::fscanf(file, "%lu", &pages) == 1;
    std::fclose(file);
    if (!read) return false;
    rlimit limit{};
    if (getrlimit(RLIMIT_AS, &limit) != 0) return false;
    limit.rlim_cur = pages * static_cast<unsigned long>(sysconf(_SC_PAGESIZE)) + slack;
    return setrlimit(RLIMIT_AS, &limit) == 0;
}

// Lifts the cap again, up to the hard limit.
inline bool LiftAddressSpaceCap()
{
    rlimit limit{};
    if (getrlimit(RLIMIT_AS, &limit) != 0) return false;
    limit.rlim_cur = limit.rlim_max;
    return setrlimit(RLIMIT_AS, &limit) == 0;
}

}  // namespace tsltest
